#pragma once
// What one share hands one platform: the page it leads to, a title, a text and an image. Every
// screen that shares (job and express-job details, sign-ups, tasks, the invitation) fills these.
#include <QString>

namespace kelo {

struct ShareContent {
    QString url;   // the page the share leads to
    QString title;
    QString text;
    QString image; // an image address, or an image name of the app (e.g. "app_logo")
    bool operator==(const ShareContent &) const = default;
};

} // namespace kelo
