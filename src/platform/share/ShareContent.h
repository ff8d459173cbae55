#pragma once
// What one share carries to one platform: a link, a title, a text and an image (an app image name
// such as "app_logo", or an image address). The share panel and the direct share both take it.
// A screen sets what each platform gets and a common text and image; a platform's own field wins,
// the common one fills what it leaves empty.
#include <QString>
#include <QUrl>

namespace kelo {

struct ShareContent {
    QUrl link;
    QString title;
    QString text;
    QString image;

    bool operator==(const ShareContent &) const = default;

    // This platform's content with the common text and image where it has none.
    ShareContent withCommon(const ShareContent &common) const
    {
        ShareContent merged = *this;
        if (merged.link.isEmpty())
            merged.link = common.link;
        if (merged.title.isEmpty())
            merged.title = common.title;
        if (merged.text.isEmpty())
            merged.text = common.text;
        if (merged.image.isEmpty())
            merged.image = common.image;
        return merged;
    }
};

} // namespace kelo
