#include "RefreshControlState.h"

namespace kelo {

RefreshControlState::RefreshControlState(QObject *parent) : QObject(parent) {}

void RefreshControlState::setState(int state)
{
    if (state == m_state)
        return;
    applyState(state);
}

void RefreshControlState::applyState(int state)
{
    m_state = state;
    emit stateChanged();
    if (state == Refreshing) {
        ++m_refreshingCount;
        // Copy: the action may replace itself or end refreshing right away.
        const std::function<void()> action = m_action;
        if (action)
            action();
        emit refreshingStarted();
    }
}

void RefreshControlState::beginRefreshing()
{
    if (!m_attached)
        return;
    setState(Refreshing);
}

void RefreshControlState::endRefreshing() { setState(Idle); }

void RefreshControlState::setAnimating(bool animating)
{
    if (m_animating == animating)
        return;
    m_animating = animating;
    emit animatingChanged();
}

void RefreshControlState::setAttached(bool attached)
{
    if (m_attached == attached)
        return;
    m_attached = attached;
    if (!attached) {
        setAnimating(false);
        if (m_state != Idle) {
            m_state = Idle;
            emit stateChanged();
        }
    }
    emit attachedChanged();
}

RefreshHeaderState::RefreshHeaderState(QObject *parent) : RefreshControlState(parent)
{
    connect(this, &RefreshControlState::refreshingStarted, this, &RefreshHeaderState::refreshRequested);
}

RefreshHeaderState::RefreshHeaderState(QObject *parent, std::function<void()> refreshingAction)
    : RefreshHeaderState(parent)
{
    setRefreshingAction(std::move(refreshingAction));
}

void RefreshHeaderState::setState(int state)
{
    if (state == this->state())
        return;
    // Start the dots before the refreshing action runs, so an action that ends at once stops them.
    if (state == Pulling || state == Refreshing || state == WillRefresh)
        setAnimating(true);
    else if (state == Idle)
        setAnimating(false);
    applyState(state);
}

void RefreshHeaderState::endRefreshing()
{
    setAnimating(false);
    RefreshControlState::endRefreshing();
}

RefreshFooterState::RefreshFooterState(QObject *parent) : RefreshControlState(parent)
{
    connect(this, &RefreshControlState::refreshingStarted, this, &RefreshFooterState::loadMoreRequested);
}

RefreshFooterState::RefreshFooterState(QObject *parent, std::function<void()> refreshingAction)
    : RefreshFooterState(parent)
{
    setRefreshingAction(std::move(refreshingAction));
}

void RefreshFooterState::setState(int state)
{
    if (state == this->state())
        return;
    if (state == Refreshing)
        setAnimating(true);
    applyState(state);
}

void RefreshFooterState::endRefreshing()
{
    setAnimating(false);
    RefreshControlState::endRefreshing();
}

void RefreshFooterState::endRefreshingWithNoMoreData()
{
    setAnimating(false);
    setState(NoMoreData);
}

void RefreshFooterState::resetNoMoreData()
{
    if (state() == NoMoreData)
        setState(Idle);
}

} // namespace kelo
