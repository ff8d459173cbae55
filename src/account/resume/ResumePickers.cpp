/*
 * Builds the three résumé pickers on PopupView, each loading its own QML box from the Kelo.Account
 * module and dimming the window behind it. Each picker keeps its choice locally and changes it
 * only through the invokable methods its box calls. On a pick or a confirm it closes itself first
 * and then passes the result to the callback set through its get… method. With no callback set, a
 * pick still closes the box.
 */
#include "ResumePickers.h"

#include "base/Storyboard.h"

#include <algorithm>

namespace kelo {

namespace {
// Resolves a box name, read as Latin-1, to its QML screen URL inside the Kelo.Account module.
QUrl boxUrl(const char *name)
{
    return qmlScreenUrl(QStringLiteral("Kelo.Account"), QString::fromLatin1(name));
}
} // namespace

MySelectedView::MySelectedView(const QString &title, const QVariantList &items, int selectedIndex, QObject *parent)
    : PopupView(boxUrl("MySelectedViewBox"), parent), m_title(title), m_items(items), m_selected(selectedIndex)
{
    setDimAlpha(0.6);
}

qreal MySelectedView::listHeight() const
{
    // Example: 5 items give 200; in a 180-high window that is min(200, max(40, 140)) = 140. An
    // unset or zero window height keeps all 200.
    const qreal rows = qreal(m_items.size()) * kRowHeight;
    if (m_windowHeight <= 0)
        return rows;
    return std::min(rows, std::max<qreal>(kRowHeight, m_windowHeight - kTitleHeight));
}

void MySelectedView::selectItem(int index)
{
    // An index out of range is ignored and the box stays open.
    if (index < 0 || index >= m_items.size())
        return;
    // An item that is not a map gives an empty map to the callback.
    const QVariantMap item = m_items.at(index).toMap();
    close();
    if (m_result)
        m_result(item);
}

SelectJobTypeView::SelectJobTypeView(const QString &title, const QVariantList &items, const QStringList &selected,
                                     QObject *parent)
    : PopupView(boxUrl("SelectJobTypeViewBox"), parent), m_title(title), m_items(items), m_selectedIds(selected)
{
    setDimAlpha(0.6);
}

void SelectJobTypeView::toggleItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    const QString id = m_items.at(index).toMap().value(QStringLiteral("id")).toString();
    // removeOne fails for an id not yet chosen, so that id is appended at the end. Items sharing
    // one id share one toggle, and an item without "id" toggles the empty string.
    if (!m_selectedIds.removeOne(id))
        m_selectedIds.append(id);
    emit selectionChanged();
}

void SelectJobTypeView::confirmBtnAction()
{
    const QStringList result = m_selectedIds; // a copy: later toggles never reach the caller
    close();
    if (m_result)
        m_result(result);
}

SelectedJobTimeView::SelectedJobTimeView(const QString &title, QObject *parent)
    : PopupView(boxUrl("SelectedJobTimeViewBox"), parent), m_title(title)
{
    setDimAlpha(0.6);
    // Every slot starts selected, so slots a short or missing string never reaches stay on.
    m_on.fill(true);
}

void SelectedJobTimeView::setSelectedStr(const QString &text)
{
    if (text.isEmpty())
        return;
    // n counts values across all groups, not per day. Group lengths are not checked: "0|0" clears
    // slots 0 and 1. A piece that is not a number, or is empty, reads as 0 and clears its slot.
    // Values after the 21st are skipped.
    int n = 0;
    for (const QString &group : text.split(QLatin1Char('|')))
        for (const QString &value : group.split(QLatin1Char(','))) {
            if (n >= 21)
                break;
            const int v = value.trimmed().toInt();
            if (v == 0)
                m_on[size_t(n)] = false;
            else if (v == 1)
                m_on[size_t(n)] = true;
            ++n;
        }
    emit selectionChanged();
}

QString SelectedJobTimeView::freeTimeText() const
{
    QStringList days;
    // Always 7 groups of 3 taken from slot 3d + p, e.g. all on gives "1,1,1|1,1,1|…" with 7
    // groups.
    for (int d = 0; d < 7; ++d) {
        QStringList periods;
        for (int p = 0; p < 3; ++p)
            periods << (m_on[size_t(3 * d + p)] ? QStringLiteral("1") : QStringLiteral("0"));
        days << periods.join(QLatin1Char(','));
    }
    return days.join(QLatin1Char('|'));
}

void SelectedJobTimeView::toggleTag(int tag)
{
    // Tags 100 to 120 map to slots 0 to 20; tag 104 is weekday 1, period 1.
    if (tag < 100 || tag >= 121)
        return;
    m_on[size_t(tag - 100)] = !m_on[size_t(tag - 100)];
    emit selectionChanged();
}

void SelectedJobTimeView::confirmBtnAction()
{
    const QString text = freeTimeText();
    close();
    if (m_result)
        m_result(text);
}

} // namespace kelo
