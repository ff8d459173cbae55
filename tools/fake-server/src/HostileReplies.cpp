/*
 * Builds oversized JSON replies and installs them on a FakeServer path, and moves a job detail's
 * coordinates to the antipode. Each huge* builder makes the data part, envelope() wraps it in the
 * reply fields, and install() hands the result to setReply() for the path that belongs to the
 * chosen Reply. Every reply is built fresh on each install call, so the multi-megabyte strings
 * exist only while they are being handed over.
 */
#include "HostileReplies.h"

#include "FakeServer.h"

#include <QJsonArray>

namespace kelo::fake::hostile {

namespace {

// A QString of `length` copies of `c`; the character sets what the filler looks like, for example
// digits for fields such as height and qq.
QString filler(qsizetype length, QChar c = u'x')
{
    return QString(length, c);
}

// "6,6,6,...": `count` ids joined by commas.
QString idText(int count)
{
    // Two characters per id is enough room, since the text needs 2 * count - 1: count 3 gives
    // "6,6,6", five characters; count 0 gives an empty text.
    QString text;
    text.reserve(qsizetype(count) * 2);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += u',';
        text += u'6';
    }
    return text;
}

// Wraps `data` in the reply fields code 200, an empty codeInfo and dataId 0, the same for every
// hostile reply.
QJsonObject envelope(const QJsonValue &data)
{
    return QJsonObject{{QStringLiteral("code"), 200}, {QStringLiteral("codeInfo"), QString()},
                       {QStringLiteral("data"), data}, {QStringLiteral("dataId"), 0}};
}

// The 300,000-entry list goes under "tags", beside the ordinary small fields (id, sex, cityId,
// grade), so only the long texts and lists are out of bounds.
QJsonObject hugeResume()
{
    QJsonArray unknown;
    for (int i = 0; i < 300'000; ++i)
        unknown.append(QStringLiteral("x"));
    // With 400,000 ids, jobtypeids is 799,999 characters long.
    return QJsonObject{{QStringLiteral("id"), 10001},
                       {QStringLiteral("name"), filler(500'000, u'李')},
                       {QStringLiteral("sex"), 2},
                       {QStringLiteral("height"), filler(100'000, u'9')},
                       {QStringLiteral("birthday"), QStringLiteral("2001-05-20")},
                       {QStringLiteral("qq"), filler(100'000, u'1')},
                       {QStringLiteral("jobtypeids"), idText(400'000)},
                       {QStringLiteral("freeTimes"), filler(200'000, u'1')},
                       {QStringLiteral("city"), filler(100'000)},
                       {QStringLiteral("cityId"), 126},
                       {QStringLiteral("school"), filler(100'000)},
                       {QStringLiteral("schoolId"), 1},
                       {QStringLiteral("grade"), 3},
                       {QStringLiteral("major"), filler(100'000)},
                       {QStringLiteral("experience"), filler(1'000'000)},
                       {QStringLiteral("description"), filler(HugeTextLength)},
                       {QStringLiteral("tags"), unknown}};
}

QJsonArray hugeDictionary()
{
    // One dictionary row, {id, name}.
    const auto entry = [](int id, const QString &name) {
        return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
    };
    const QJsonObject jobTypes{{QStringLiteral("tableName"), QStringLiteral("v1jobtype")},
                               {QStringLiteral("tableVer"), 2},
                               {QStringLiteral("versions"),
                                QJsonArray{entry(1, OrdinaryJobType), entry(2, filler(HugeTextLength)),
                                           entry(3, filler(101))}}};
    // The huge-named table sits between the two ordinary tables in the returned array.
    const QJsonObject hugeTable{{QStringLiteral("tableName"), filler(5'000'000)},
                                {QStringLiteral("tableVer"), 1},
                                {QStringLiteral("versions"), QJsonArray{entry(1, QStringLiteral("x"))}}};
    const QJsonObject payUnits{{QStringLiteral("tableName"), QStringLiteral("v1jobpayunit")},
                               {QStringLiteral("tableVer"), 3},
                               {QStringLiteral("versions"), QJsonArray{entry(1, OrdinaryPayUnit)}}};
    return QJsonArray{jobTypes, hugeTable, payUnits};
}

QJsonArray hugeHotItems()
{
    QJsonArray items;
    // The 2-million-character item comes first, ahead of the 20,000 ordinary-sized ones.
    items.append(QJsonObject{{QStringLiteral("name"), filler(HugeTextLength)}, {QStringLiteral("clickUrl"), QString()}});
    for (int i = 0; i < 20'000; ++i)
        items.append(QJsonObject{{QStringLiteral("name"), filler(100)},
                                 {QStringLiteral("clickUrl"), QStringLiteral("https://www.kelo.cn/") + filler(80)}});
    return items;
}

} // namespace

void install(FakeServer &server, Reply reply)
{
    // Each case sets one path and returns; a Reply value outside the three cases installs nothing.
    switch (reply) {
    case Reply::HugeResume:
        server.setReply(QStringLiteral("resume"), envelope(hugeResume()));
        return;
    case Reply::HugeDictionary:
        server.setReply(QStringLiteral("dict/sync"), envelope(hugeDictionary()));
        return;
    case Reply::HugeHotItems:
        server.setReply(QStringLiteral("hotsk/typeone"), envelope(hugeHotItems()));
        return;
    }
}

// `detail` is taken by value, so the caller's object keeps its coordinates.
QJsonObject antipodalJob(QJsonObject detail, double lat, double lon)
{
    detail.insert(QStringLiteral("lat"), -lat);
    // Shifting by 180 toward zero keeps the longitude within -180..180: lon 117.2 gives -62.8, lon
    // -30 gives 150, and lon 0 gives 180. For example, (31.8, 117.2) becomes (-31.8, -62.8).
    detail.insert(QStringLiteral("lon"), lon > 0 ? lon - 180 : lon + 180);
    return detail;
}

} // namespace kelo::fake::hostile
