#pragma once
// The roll call's name grid: one chip per member (60 x 30, JobTypeCell), the called ones white on
// blue. A tap calls or uncalls a member; the selection keeps the order of the taps, so a member
// tapped off and on again moves to its end. RollCallNameView.qml draws it.
#include "records/ZRRollCallResponse.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class RollCallNameView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(RollCallNameState)
    QML_UNCREATABLE("made by the roll call")
    // One entry per member, in display order: {name, isRoll}.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)
public:
    using QObject::QObject;

    // Shows the members and selects exactly the called ones (isRoll 1), in list order. A member
    // listed twice (same id and type) shows once.
    void setItemArr(const QList<ZRRollCallStuInfo> &items);
    QList<ZRRollCallStuInfo> itemArr() const { return m_itemArr; }
    QList<ZRRollCallStuInfo> selectedArr() const { return m_selectedArr; }

    // A tap on the chip at that index.
    Q_INVOKABLE void didSelectItemAtIndex(int index);

    QVariantList chips() const;

signals:
    void chipsChanged();

private:
    QList<ZRRollCallStuInfo> m_itemArr;
    QList<ZRRollCallStuInfo> m_selectedArr;
};

} // namespace kelo
