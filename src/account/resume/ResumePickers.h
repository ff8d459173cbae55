#pragma once
// The résumé's pop-up pickers, shown in the window's pop-up slot over a 0.6 dim (a tap on the dim
// closes them without a result): a one-of list, the job-type grid and the week grid of free times.
#include "base/PopupView.h"

#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <functional>

namespace kelo {

// One pick from a list of {"name", "id"} items; the pick closes it at once.
class MySelectedView : public PopupView {
    Q_OBJECT
    QML_NAMED_ELEMENT(SelectedListState)
    QML_UNCREATABLE("made by the résumé editor")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QVariantList items READ items CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex CONSTANT)
    Q_PROPERTY(qreal listHeight READ listHeight CONSTANT)
  public:
    static constexpr int kRowHeight = 40;
    static constexpr int kTitleHeight = 40;

    MySelectedView(const QString &title, const QVariantList &items, int selectedIndex, QObject *parent = nullptr);
    QString title() const { return m_title; }
    QVariantList items() const { return m_items; }
    // -1 or out of range marks nothing.
    int selectedIndex() const { return m_selected >= 0 && m_selected < m_items.size() ? m_selected : -1; }
    // The rows' height, capped so the box fits the window (the list scrolls inside).
    qreal listHeight() const;
    qreal boxHeight() const { return kTitleHeight + listHeight(); }
    void setWindowHeight(qreal h) { m_windowHeight = h; }
    void getSelectedResult(std::function<void(const QVariantMap &)> callback) { m_result = std::move(callback); }
    Q_INVOKABLE void selectItem(int index);

  private:
    QString m_title;
    QVariantList m_items;
    int m_selected = -1;
    qreal m_windowHeight = 0;
    std::function<void(const QVariantMap &)> m_result;
};

// Several job types, kept in the order they were chosen.
class SelectJobTypeView : public PopupView {
    Q_OBJECT
    QML_NAMED_ELEMENT(JobTypePickerState)
    QML_UNCREATABLE("made by the résumé editor")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QVariantList items READ items CONSTANT)
    Q_PROPERTY(QStringList selectedIds READ selectedIds NOTIFY selectionChanged)
  public:
    SelectJobTypeView(const QString &title, const QVariantList &items, const QStringList &selected,
                      QObject *parent = nullptr);
    QString title() const { return m_title; }
    QVariantList items() const { return m_items; }
    QStringList selectedIds() const { return m_selectedIds; }
    void getSelectedTypes(std::function<void(const QStringList &)> callback) { m_result = std::move(callback); }
    Q_INVOKABLE void toggleItem(int index);
    Q_INVOKABLE void confirmBtnAction();

  signals:
    void selectionChanged();

  private:
    QString m_title;
    QVariantList m_items;
    QStringList m_selectedIds;
    std::function<void(const QStringList &)> m_result;
};

// The week grid: 21 toggles, the button of weekday d and period p tagged 100 + 3d + p.
class SelectedJobTimeView : public PopupView {
    Q_OBJECT
    QML_NAMED_ELEMENT(JobTimePickerState)
    QML_UNCREATABLE("made by the résumé editor")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QList<bool> selections READ selections NOTIFY selectionChanged)
  public:
    explicit SelectedJobTimeView(const QString &title, QObject *parent = nullptr);
    QString title() const { return m_title; }
    QList<bool> selections() const { return QList<bool>(m_on.begin(), m_on.end()); }
    bool isSelected(int tag) const { return tag >= 100 && tag < 121 && m_on[size_t(tag - 100)]; }
    // The n-th value overall sets the button tagged 100 + n: 0 clears, 1 selects, others leave it.
    void setSelectedStr(const QString &text);
    // Monday first, morning to evening; "," inside a day, "|" between days.
    QString freeTimeText() const;
    void getSelectedTime(std::function<void(const QString &)> callback) { m_result = std::move(callback); }
    Q_INVOKABLE void toggleTag(int tag);
    Q_INVOKABLE void confirmBtnAction();

  signals:
    void selectionChanged();

  private:
    QString m_title;
    std::array<bool, 21> m_on;
    std::function<void(const QString &)> m_result;
};

} // namespace kelo
