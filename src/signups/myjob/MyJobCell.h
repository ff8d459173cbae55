#pragma once
// The logic of one sign-up card (MyJobCell.qml lays it out): the job row's own helpers
// (identifier, badges, red packet, logo fallback, time text) plus what only a sign-up shows — the
// sign-up time, the status in its colour and the info line of pay, area and dates at 11 pt.
// Express rows get their badges and red packet; every other row the plain "MyCollectionCell".
#include "JobNomalCell.h"
#include "records/ZRMyJobResponse.h"

#include <QColor>
#include <QString>

namespace kelo {

struct MyJobCellData {
    Q_GADGET
    Q_PROPERTY(QString identifier MEMBER identifier)
    Q_PROPERTY(int jobType MEMBER jobType)
    Q_PROPERTY(int awardType MEMBER awardType)
    Q_PROPERTY(int kind MEMBER kind)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString logoUrl MEMBER logoUrl)
    Q_PROPERTY(QString fallbackLogoUrl MEMBER fallbackLogoUrl)
    Q_PROPERTY(QString redPacketText MEMBER redPacketText)
    Q_PROPERTY(qreal redPacketWidth MEMBER redPacketWidth)
    Q_PROPERTY(QString reportTimeText MEMBER reportTimeText)
    Q_PROPERTY(QString statusText MEMBER statusText)
    Q_PROPERTY(QColor statusColor MEMBER statusColor)
    Q_PROPERTY(QString timeText MEMBER timeText)
    Q_PROPERTY(QString areaText MEMBER areaText)
    Q_PROPERTY(QString infoText MEMBER infoText)
    Q_PROPERTY(bool hasEliteBadge MEMBER hasEliteBadge)
    Q_PROPERTY(bool hasRecommendBadge MEMBER hasRecommendBadge)
public:
    QString identifier;
    int jobType = JobSpecialNone;
    int awardType = JobAwardNone;
    int kind = 0;
    QString name;
    QString logoUrl;
    QString fallbackLogoUrl;
    QString redPacketText; // "" without a red packet
    qreal redPacketWidth = 0;
    QString reportTimeText; // "MM月dd日 HH:mm"
    QString statusText;     // "" for a row of another kind
    QColor statusColor;
    QString timeText;
    QString areaText;
    QString infoText; // rich text: pay, area, time, each after its icon
    bool hasEliteBadge = false;
    bool hasRecommendBadge = false;

    bool operator==(const MyJobCellData &) const = default;
};

class MyJobCell {
public:
    static constexpr qreal kRowHeight = 110;
    static constexpr qreal kSectionGap = 10;

    static QColor baseGrey() { return QColor(133, 133, 133); }
    // The status colour of a sign-up by its kind; any other kind keeps the base grey.
    static QColor statusColor(int kind, int status);
    // Dictionary 9 for part-time rows, 10 for express rows, "" for any other kind.
    static QString statusText(int kind, int status);

    static JobRowInput inputFor(const ZRMyJobInfo &info);
    static JobRowForm formFor(const ZRMyJobInfo &info);
    static MyJobCellData fill(const ZRMyJobInfo &info, qint64 nowTime);
};

} // namespace kelo
