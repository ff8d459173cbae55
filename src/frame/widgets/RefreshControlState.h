#pragma once
// State of a list's pull-to-refresh header or load-more footer. The owning controller makes one
// with the action to run when it starts refreshing and ends it when its load is in;
// MyRefreshHeader.qml / MyRefreshFooter.qml attach it to a ListView and drive the gestures.
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace kelo {

class RefreshControlState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("use RefreshHeaderState or RefreshFooterState")
    Q_PROPERTY(int state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY stateChanged)
    // Whether the pulsing dots run.
    Q_PROPERTY(bool animating READ isAnimating NOTIFY animatingChanged)
    // Whether the list carries this control; taking it off (the "set none" case) hides it, stops it
    // reacting to gestures and leaves it idle, as a newly attached one is.
    Q_PROPERTY(bool attached READ isAttached WRITE setAttached NOTIFY attachedChanged)
public:
    enum State { Idle = 1, Pulling = 2, Refreshing = 3, WillRefresh = 4, NoMoreData = 5 };
    Q_ENUM(State)

    explicit RefreshControlState(QObject *parent = nullptr);

    // The action the control runs each time it enters Refreshing (from the gesture or beginRefreshing).
    void setRefreshingAction(std::function<void()> action) { m_action = std::move(action); }

    int state() const { return m_state; }
    // A state equal to the current one changes and starts nothing.
    Q_INVOKABLE virtual void setState(int state);
    Q_INVOKABLE void beginRefreshing();
    Q_INVOKABLE virtual void endRefreshing();
    Q_INVOKABLE bool isRefreshing() const { return m_state == Refreshing || m_state == WillRefresh; }
    bool isAnimating() const { return m_animating; }
    bool isAttached() const { return m_attached; }
    void setAttached(bool attached);

    // How many times the control has entered Refreshing (tests read it).
    int refreshingCount() const { return m_refreshingCount; }

signals:
    void stateChanged();
    void animatingChanged();
    void attachedChanged();
    // Asks the owner to load: page 1 for the header, the next page for the footer.
    void refreshingStarted();

protected:
    void setAnimating(bool animating);
    // Hands the state over and, on entering Refreshing, runs the action.
    void applyState(int state);

private:
    int m_state = Idle;
    bool m_animating = false;
    bool m_attached = true;
    int m_refreshingCount = 0;
    std::function<void()> m_action;
};

// The header: dots start with pulling and keep running through refreshing; no text at all.
class RefreshHeaderState : public RefreshControlState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal height READ height CONSTANT)
public:
    explicit RefreshHeaderState(QObject *parent = nullptr);
    RefreshHeaderState(QObject *parent, std::function<void()> refreshingAction);
    static constexpr qreal height() { return 44; }
    // Pulling this far past the top and letting go starts refreshing.
    static constexpr qreal pullThreshold() { return 44; }

    void setState(int state) override;
    void endRefreshing() override;

signals:
    void refreshRequested();
};

// The footer: loads by itself when the end of the list comes into view; "vez已没有更多数据"
// between two line pieces once the last page is in.
class RefreshFooterState : public RefreshControlState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool noMoreDataShown READ noMoreDataShown NOTIFY stateChanged)
    Q_PROPERTY(QString noMoreDataText READ noMoreDataText CONSTANT)
    Q_PROPERTY(qreal height READ height CONSTANT)
public:
    explicit RefreshFooterState(QObject *parent = nullptr);
    RefreshFooterState(QObject *parent, std::function<void()> refreshingAction);
    static QString noMoreDataText() { return QStringLiteral("vez已没有更多数据"); }
    static constexpr qreal height() { return 49; }

    void setState(int state) override;
    void endRefreshing() override;
    Q_INVOKABLE void endRefreshingWithNoMoreData();
    // Back to idle after a reload of page 1.
    Q_INVOKABLE void resetNoMoreData();
    // The text and the line show in the no-more-data state only.
    bool noMoreDataShown() const { return state() == NoMoreData; }

signals:
    void loadMoreRequested();
};

} // namespace kelo
