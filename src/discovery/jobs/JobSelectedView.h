#pragma once
// The drop-down panel of the jobs tab: a dimmed overlay under the three filter buttons holding a
// 290-wide white panel with the all entry, the ticked rows of one filter kind and "确认". The host
// fills it for the button tapped (setSelectedArr, setItemArr, setSelectedAllBtnTitle, in that
// order), hears every change through the result callback and "确认" through the confirm callback;
// a tap beside the panel only closes it. The panel works on its own copy of the host's selection
// and hands a copy out at each change, so neither side edits the other's list.
// JobSelectedView.qml lays it out (C++ name in QML: JobSelectedState).
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace kelo {

class JobSelectedView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(JobSelectedState)
    Q_PROPERTY(QVariantList itemArr READ itemArr NOTIFY itemArrChanged)
    Q_PROPERTY(QVariantList selectedArr READ selectedArr NOTIFY selectedArrChanged)
    Q_PROPERTY(QString selectedAllBtnTitle READ selectedAllBtnTitle NOTIFY selectedAllBtnTitleChanged)
    Q_PROPERTY(bool allSelected READ isAllSelected NOTIFY selectedArrChanged)
    Q_PROPERTY(int tag READ tag WRITE setTag NOTIFY tagChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
    // The overlay's height (from 40 under the host's top to the tab bar), given by the view.
    Q_PROPERTY(qreal overlayHeight READ overlayHeight WRITE setOverlayHeight NOTIFY geometryChanged)
    Q_PROPERTY(qreal tableHeight READ tableHeight NOTIFY geometryChanged)
    Q_PROPERTY(qreal panelHeight READ panelHeight NOTIFY geometryChanged)
public:
    static constexpr qreal kOverlayTop = 40;     // under the filter buttons
    static constexpr qreal kPanelWidth = 290;
    static constexpr qreal kAllEntryHeight = 40;
    static constexpr qreal kRowHeight = 40;
    static constexpr qreal kFootHeight = 55;
    static constexpr qreal kOverlayOpacity = 0.6;

    explicit JobSelectedView(QObject *parent = nullptr);

    // --- filled by the host each time a filter button is tapped
    Q_INVOKABLE void setSelectedArr(const QVariantList &selected);
    Q_INVOKABLE void setItemArr(const QVariantList &items);
    Q_INVOKABLE void setSelectedAllBtnTitle(const QString &title);
    int tag() const { return m_tag; }
    void setTag(int tag);

    // --- callbacks: every change (a row or the all entry), and "确认"
    void getJobSelectedResult(std::function<void(const QVariantList &selected)> result);
    void confirmAction(std::function<void()> confirm);

    // --- showing
    Q_INVOKABLE void showFromView();
    Q_INVOKABLE void dismissView();

    // --- taps
    Q_INVOKABLE void confirmBtnAction();
    Q_INVOKABLE void selectAllBtnAction();
    Q_INVOKABLE void didSelectRowAtIndex(int index);
    Q_INVOKABLE bool isSelectedAt(int index) const;

    QVariantList itemArr() const { return m_itemArr; }
    QVariantList selectedArr() const { return m_selectedArr; }
    QString selectedAllBtnTitle() const { return m_selectedAllBtnTitle; }
    // Ticked when every entry of the list is in the selection, compared by content (an empty list
    // counts as all chosen), the same test that makes the host send "".
    bool isAllSelected() const;
    bool isShown() const { return m_shown; }

    qreal overlayHeight() const { return m_overlayHeight; }
    void setOverlayHeight(qreal height);
    // min(40 × rows, overlay − 40 − 40 − 55); the panel adds the all entry and "确认".
    qreal tableHeight() const;
    qreal panelHeight() const { return tableHeight() + kAllEntryHeight + kFootHeight; }
    static qreal tableHeightFor(int rows, qreal overlayHeight);

signals:
    void itemArrChanged();
    void selectedArrChanged();
    void selectedAllBtnTitleChanged();
    void tagChanged();
    void shownChanged();
    void geometryChanged();
    // After the confirm callback, before the panel closes.
    void confirmed();

private:
    void report();
    void setShown(bool shown);

    QVariantList m_itemArr;
    QVariantList m_selectedArr;
    QString m_selectedAllBtnTitle;
    int m_tag = 0;
    bool m_shown = false;
    qreal m_overlayHeight = 0;
    std::function<void(const QVariantList &)> m_result;
    std::function<void()> m_confirm;
};

} // namespace kelo
