#pragma once
// "邀请好友": four platform buttons (tags 100 to 103: QQ, WeChat chat, WeChat timeline, Sina Weibo)
// share the app's download address (the web site's base + "/v1/api/apk/download?sc=0") with the
// invitation's title and text (share dictionary entries 98 and 99, empty when absent) straight to
// that platform. Common text: entry 99; image: "app_logo". Any other tag shares nothing.
#include "base/ModelTableViewController.h"
#include "share/ShareContent.h"
#include "share/SocialShareService.h"

#include <QUrl>
#include <optional>

namespace kelo {

class InviteFriendsViewController : public ModelTableViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(InviteFriendsController)
  public:
    enum Tag { TagQQ = 100, TagWechatSession = 101, TagWechatTimeline = 102, TagSina = 103 };

    explicit InviteFriendsViewController(QObject *parent = nullptr);

    static QUrl downloadUrl();
    // What a tag shares, or nothing for an unknown tag.
    struct Share {
        SocialShareService::Platform platform;
        ShareContent content; // the platform's own content with the common text and image
    };
    static std::optional<Share> shareFor(int tag);

    Q_INVOKABLE void shareAction(int tag);

    int numberOfSections() const override { return 1; }
    int numberOfRowsInSection(int section) const override { return section == 0 ? 1 : 0; }
};

} // namespace kelo
