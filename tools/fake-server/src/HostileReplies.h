#pragma once
// Replies of a hostile server, each just under the app's 8 MB reply cap, for tests that the app
// keeps its own caps on texts, lists and route points whatever the server sends. Each install
// puts its reply on its path with setReply() (clearReply() takes it away again).
//   HugeResume      resume: texts of megabytes (the name too), a job-type id list of 400,000 ids
//                   and a key the app does not know holding a list of 300,000 texts;
//   HugeDictionary  dict/sync: the job-type dictionary with the ordinary entry {1, "传单派发"}
//                   beside a 2-million-character name and a name one character wider than its
//                   column, a table whose name is 5 million characters long, and an ordinary
//                   pay-unit dictionary {1, "元/天"};
//   HugeHotItems    hotsk/typeone: 20,000 hot items whose names and links are 100 characters long
//                   and one whose name is 2 million characters long.
// The antipodal job is the job detail a test serves, moved to the other side of the globe from
// the student (antipodalJob), so walking and driving plans span half the earth.
#include <QJsonObject>
#include <QString>

namespace kelo::fake {

class FakeServer;

namespace hostile {

enum class Reply { HugeResume, HugeDictionary, HugeHotItems };

inline constexpr qsizetype HugeTextLength = 2'000'000;
inline const QString OrdinaryJobType = QStringLiteral("传单派发");
inline const QString OrdinaryPayUnit = QStringLiteral("元/天");

void install(FakeServer &server, Reply reply);

// `detail` (a job detail's data) with lat/lon at the antipode of (lat, lon).
QJsonObject antipodalJob(QJsonObject detail, double lat, double lon);

} // namespace hostile
} // namespace kelo::fake
