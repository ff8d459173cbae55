#pragma once
// The day picker pop-up: three wheels (year, month, day) between a first and a last date, with a
// result callback run on "确认". The selection always stays within the two dates, so no date
// outside them can be confirmed. It shows in the window's pop-up slot (MyDatePickerBox.qml);
// a QML screen may also declare a MyDatePicker view bound to its own state.
#include "base/PopupView.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace kelo {

class MyDatePicker : public PopupView {
    Q_OBJECT
    QML_NAMED_ELEMENT(DatePickerState)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    // Dates as "yyyy-MM-dd" for QML; C++ uses the QDate operations.
    Q_PROPERTY(QString startDate READ startDateText WRITE setStartDateText NOTIFY selectionChanged)
    Q_PROPERTY(QString endDate READ endDateText WRITE setEndDateText NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedDate READ selectedDateText WRITE setSelectedDateText NOTIFY selectionChanged)
    Q_PROPERTY(QStringList yearRows READ yearRows NOTIFY selectionChanged)
    Q_PROPERTY(QStringList monthRows READ monthRows CONSTANT)
    Q_PROPERTY(QStringList dayRows READ dayRows NOTIFY selectionChanged)
    Q_PROPERTY(int yearRow READ yearRow NOTIFY selectionChanged)
    Q_PROPERTY(int monthRow READ monthRow NOTIFY selectionChanged)
    Q_PROPERTY(int dayRow READ dayRow NOTIFY selectionChanged)
public:
    enum Wheel { YearWheel = 0, MonthWheel = 1, DayWheel = 2 };
    Q_ENUM(Wheel)

    explicit MyDatePicker(QObject *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    // Set the bounds before the selection. Without bounds the range is 1970-01-01 to today.
    void setStartDate(const QDate &date);
    void setEndDate(const QDate &date);
    // Stores the date, held within the bounds, and turns the wheels to it.
    void setSelectedDate(const QDate &date);
    QDate startDate() const { return m_start; }
    QDate endDate() const { return m_end; }
    QDate selectedDate() const { return m_selected; }

    void getDatePickerResult(std::function<void(const QDate &)> callback) { m_result = std::move(callback); }

    // Shows the pop-up: in the key window's pop-up slot unless a MyDatePicker view is already bound
    // to this state.
    Q_INVOKABLE void show() override;
    // Called by a MyDatePicker view bound to this state.
    Q_INVOKABLE void attachView() { ++m_views; }
    Q_INVOKABLE void detachView() { m_views = std::max(0, m_views - 1); }
    // The turn of one wheel to a row: the day is lowered to the month's last day when needed and
    // the whole date is then held within the bounds.
    Q_INVOKABLE void selectRow(int wheel, int row);
    // "确认": hands the selected date to the callback, then closes.
    Q_INVOKABLE void confirmBtnAction();
    // A tap outside the box: closes without a result (tapOutside() does the same).
    Q_INVOKABLE void dismissView() { tapOutside(); }

    QString startDateText() const;
    QString endDateText() const;
    QString selectedDateText() const;
    void setStartDateText(const QString &text);
    void setEndDateText(const QString &text);
    void setSelectedDateText(const QString &text);
    int firstYear() const { return m_start.year(); }
    int lastYear() const { return std::max(m_end.year(), m_start.year()); }
    QStringList yearRows() const;
    static QStringList monthRows();
    QStringList dayRows() const;
    int yearRow() const { return m_selected.year() - firstYear(); }
    int monthRow() const { return m_selected.month() - 1; }
    int dayRow() const { return m_selected.day() - 1; }

signals:
    void titleChanged();
    void selectionChanged();
    void confirmed(const QString &date);

private:
    QDate clamped(const QDate &date) const;

    QString m_title;
    QDate m_start;
    QDate m_end;
    QDate m_selected;
    std::function<void(const QDate &)> m_result;
    int m_views = 0;
};

} // namespace kelo
