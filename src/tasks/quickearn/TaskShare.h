#pragma once
// The share of a quick-earn task, the same from the task detail and the photo submission: the task's
// page on the API host, the title and lead of share entries 4 and 5, and the five platforms.
#include "share/SharePanel.h"

#include <QString>

namespace kelo {

class ViewController;

namespace TaskShare {

// "<API base>/wechat/#/microjobDetail/share/<taskId>".
QString link(int taskId);
// What each platform gets: QQ, Qzone and WeChat chat the link and the title; the timeline the
// title "title\ntext"; Sina Weibo its own text and the share image of entry 3.
ShareRequest request(int taskId, const QString &name, double postMoney);
// Opens the share panel over `host`.
void present(ViewController *host, int taskId, const QString &name, double postMoney);

} // namespace TaskShare
} // namespace kelo
