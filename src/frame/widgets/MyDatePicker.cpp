#include "MyDatePicker.h"

#include <algorithm>

namespace kelo {

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const char *const kBoxQml = "qrc:/qt/qml/Kelo/Frame/widgets/MyDatePickerBox.qml";
} // namespace

MyDatePicker::MyDatePicker(QObject *parent)
    : PopupView(QUrl(QString::fromLatin1(kBoxQml)), parent), m_start(1970, 1, 1), m_end(QDate::currentDate()), m_selected(QDate::currentDate())
{
}

void MyDatePicker::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

QDate MyDatePicker::clamped(const QDate &date) const
{
    if (!date.isValid())
        return m_start;
    if (date < m_start)
        return m_start;
    // A last date before the first one leaves only the first.
    if (date > m_end)
        return std::max(m_end, m_start);
    return date;
}

void MyDatePicker::setStartDate(const QDate &date)
{
    if (!date.isValid())
        return;
    m_start = date;
    m_selected = clamped(m_selected);
    emit selectionChanged();
}

void MyDatePicker::setEndDate(const QDate &date)
{
    if (!date.isValid())
        return;
    m_end = date;
    m_selected = clamped(m_selected);
    emit selectionChanged();
}

void MyDatePicker::setSelectedDate(const QDate &date)
{
    if (!date.isValid())
        return;
    m_selected = clamped(date);
    emit selectionChanged();
}

void MyDatePicker::selectRow(int wheel, int row)
{
    int year = m_selected.year();
    int month = m_selected.month();
    int day = m_selected.day();
    switch (wheel) {
    case YearWheel:
        year = firstYear() + std::clamp(row, 0, lastYear() - firstYear());
        break;
    case MonthWheel:
        month = std::clamp(row, 0, 11) + 1;
        break;
    case DayWheel:
        day = row + 1;
        break;
    default:
        return;
    }
    // 31 January turned to February becomes the month's last day.
    day = std::clamp(day, 1, QDate(year, month, 1).daysInMonth());
    setSelectedDate(QDate(year, month, day));
}

void MyDatePicker::show()
{
    if (isShown())
        return;
    // A view declared in QML shows this state itself.
    if (m_views > 0)
        setShown(true);
    else
        PopupView::show();
}

void MyDatePicker::confirmBtnAction()
{
    const QDate chosen = m_selected;
    if (m_result)
        m_result(chosen);
    emit confirmed(chosen.toString(kDateFormat));
    close();
}

QString MyDatePicker::startDateText() const { return m_start.toString(kDateFormat); }
QString MyDatePicker::endDateText() const { return m_end.toString(kDateFormat); }
QString MyDatePicker::selectedDateText() const { return m_selected.toString(kDateFormat); }
void MyDatePicker::setStartDateText(const QString &text) { setStartDate(QDate::fromString(text, kDateFormat)); }
void MyDatePicker::setEndDateText(const QString &text) { setEndDate(QDate::fromString(text, kDateFormat)); }
void MyDatePicker::setSelectedDateText(const QString &text)
{
    setSelectedDate(QDate::fromString(text, kDateFormat));
}

QStringList MyDatePicker::yearRows() const
{
    QStringList rows;
    for (int y = firstYear(); y <= lastYear(); ++y)
        rows.append(QStringLiteral("%1年").arg(y));
    return rows;
}

QStringList MyDatePicker::monthRows()
{
    QStringList rows;
    for (int m = 1; m <= 12; ++m)
        rows.append(QStringLiteral("%1月").arg(m, 2, 10, QLatin1Char('0')));
    return rows;
}

QStringList MyDatePicker::dayRows() const
{
    QStringList rows;
    for (int d = 1; d <= m_selected.daysInMonth(); ++d)
        rows.append(QStringLiteral("%1日").arg(d, 2, 10, QLatin1Char('0')));
    return rows;
}

} // namespace kelo
