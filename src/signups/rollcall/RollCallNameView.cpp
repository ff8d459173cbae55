#include "RollCallNameView.h"

#include <QSet>
#include <QVariantMap>

namespace kelo {

namespace {
bool sameMember(const ZRRollCallStuInfo &a, const ZRRollCallStuInfo &b)
{
    return a.id == b.id && a.type == b.type;
}
} // namespace

void RollCallNameView::setItemArr(const QList<ZRRollCallStuInfo> &items)
{
    m_itemArr.clear();
    m_selectedArr.clear();
    QSet<QPair<int, int>> seen;
    for (const ZRRollCallStuInfo &member : items) {
        if (seen.contains({member.id, member.type}))
            continue; // listed as called and as not called: shown once, as first listed
        seen.insert({member.id, member.type});
        m_itemArr.append(member);
        if (member.isRoll == 1)
            m_selectedArr.append(member);
    }
    emit chipsChanged();
}

void RollCallNameView::didSelectItemAtIndex(int index)
{
    if (index < 0 || index >= m_itemArr.size())
        return;
    ZRRollCallStuInfo &member = m_itemArr[index];
    if (member.isRoll == 1) {
        member.isRoll = 0;
        m_selectedArr.removeIf([&](const ZRRollCallStuInfo &m) { return sameMember(m, member); });
    } else {
        member.isRoll = 1;
        m_selectedArr.append(member);
    }
    emit chipsChanged();
}

QVariantList RollCallNameView::chips() const
{
    QVariantList list;
    for (const ZRRollCallStuInfo &member : m_itemArr)
        list.append(QVariantMap{{QStringLiteral("name"), member.name}, {QStringLiteral("isRoll"), member.isRoll == 1}});
    return list;
}

} // namespace kelo
