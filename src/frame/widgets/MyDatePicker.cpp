#include "MyDatePicker.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>

namespace kelo {

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
constexpr int kCloseFadeMs = 300;
const char *const kPopupQml = "qrc:/qt/qml/Kelo/Frame/widgets/MyDatePicker.qml";

QQuickWindow *currentQuickWindow()
{
    if (auto *focused = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow()))
        return focused;
    for (QWindow *w : QGuiApplication::topLevelWindows())
        if (auto *quick = qobject_cast<QQuickWindow *>(w); quick && quick->isVisible())
            return quick;
    return nullptr;
}
} // namespace

MyDatePicker::MyDatePicker(QObject *parent)
    : QObject(parent), m_start(1970, 1, 1), m_end(QDate::currentDate()), m_selected(QDate::currentDate())
{
}

MyDatePicker::~MyDatePicker()
{
    // The pop-up reads this state: it goes first.
    delete m_popup.data();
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
    if (m_shown)
        return;
    m_shown = true;
    emit shownChanged();
    if (m_views > 0)
        return;
    QQuickWindow *window = currentQuickWindow();
    QQmlEngine *engine = window ? qmlEngine(window) : nullptr;
    if (!window || !engine)
        return;
    QQmlComponent component(engine, QUrl(QString::fromLatin1(kPopupQml)));
    QObject *object = component.createWithInitialProperties({{QStringLiteral("picker"), QVariant::fromValue(this)}});
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        qWarning("MyDatePicker: %s", qPrintable(component.errorString()));
        delete object;
        return;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    // Owned by the window's content as well, so it never outlives the window and its engine.
    item->setParent(window->contentItem());
    item->setParentItem(window->contentItem());
    m_popup = item;
}

void MyDatePicker::close()
{
    if (m_popup) {
        // The pop-up fades out on `shown` turning false, then goes.
        QQuickItem *popup = m_popup;
        m_popup = nullptr;
        QTimer::singleShot(kCloseFadeMs, popup, &QObject::deleteLater);
    }
    if (m_shown) {
        m_shown = false;
        emit shownChanged();
    }
}

void MyDatePicker::confirmBtnAction()
{
    const QDate chosen = m_selected;
    if (m_result)
        m_result(chosen);
    emit confirmed(chosen.toString(kDateFormat));
    close();
}

void MyDatePicker::dismissView()
{
    close();
    emit dismissed();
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
