#pragma once
// The row of my tasks (80 high), laid out by MyTaskCell.qml: the logo, the name with the reward,
// the completed count and the student's status of the task in its own colour.
#include "records/ZRMyTaskResponse.h"

#include <QColor>
#include <QString>

namespace kelo {

struct MyTaskCellData {
    Q_GADGET
    Q_PROPERTY(QString logoUrl MEMBER logoUrl)
    Q_PROPERTY(QString nameText MEMBER nameText)
    Q_PROPERTY(QString detailText MEMBER detailText)
    Q_PROPERTY(QString statusText MEMBER statusText)
    Q_PROPERTY(QColor statusColor MEMBER statusColor)
public:
    QString logoUrl;
    QString nameText;   // rich text: name 14 black, "  %.2f" 18 accent, "元" 10 grey
    QString detailText; // rich text: "kzrw_rs" and " 已完成N"
    QString statusText; // "" for a status the app does not know
    QColor statusColor;
    bool operator==(const MyTaskCellData &) const = default;
};

class MyTaskCell {
public:
    static constexpr qreal kRowHeight = 80;

    static MyTaskCellData fill(const ZRMyTaskInfo &task);
    // The colour of a TaskRegiStatus: text and border of the status label.
    static QColor getStatusColorWithStatus(int status);
};

} // namespace kelo
