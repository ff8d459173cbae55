#include "MyLoadingView.h"

namespace kelo {

QString MyLoadingView::noDataText() { return QStringLiteral("vez，没有你想要的数据哦！"); }
QString MyLoadingView::failedText() { return QStringLiteral("vez，你的网络不给力哦！"); }
QString MyLoadingView::reloadText() { return QStringLiteral("点击重新加载"); }

MyLoadingView::MyLoadingView(QObject *parent) : QObject(parent) {}

int MyLoadingView::look() const
{
    if (m_status == LoadingStatusLoading || m_status == LoadingStatusNoData)
        return m_status;
    return LoadingStatusFailed;
}

QString MyLoadingView::imageName() const
{
    switch (look()) {
    case LoadingStatusLoading:
        return {};
    case LoadingStatusNoData:
        return QStringLiteral("load_nodata");
    default:
        return QStringLiteral("load_fail");
    }
}

void MyLoadingView::showNew(int status, std::function<void()> action, bool hasAction)
{
    m_shown = true;
    m_status = status;
    m_reloadAction = std::move(action);
    m_hasReloadAction = hasAction;
    m_topInsert = 0;
    ++m_showSerial;
    m_loadedText = look() == LoadingStatusNoData ? noDataText()
                   : look() == LoadingStatusFailed ? failedText()
                                                   : QString();
    m_reloadTitle = reloadText();
    emit changed();
}

void MyLoadingView::showWithLoadingStatus(int status) { showNew(status, {}, false); }

void MyLoadingView::showHandleReloadAction(std::function<void()> action)
{
    const bool hasAction = static_cast<bool>(action);
    showNew(LoadingStatusFailed, std::move(action), hasAction);
}

void MyLoadingView::showHandleReload() { showNew(LoadingStatusFailed, {}, true); }

void MyLoadingView::hidden()
{
    if (!m_shown)
        return;
    m_shown = false;
    m_reloadAction = nullptr;
    m_hasReloadAction = false;
    emit changed();
}

void MyLoadingView::reloadBtnAction()
{
    if (!reloadButtonVisible())
        return;
    // The callback may hide or replace this overlay; keep it alive while it runs.
    const std::function<void()> action = m_reloadAction;
    if (action)
        action();
    emit reloadRequested();
}

void MyLoadingView::setTopInsert(qreal amount)
{
    if (amount == 0)
        return;
    m_topInsert += amount;
    emit changed();
}

void MyLoadingView::setLoadedText(const QString &text)
{
    if (m_loadedText == text)
        return;
    m_loadedText = text;
    emit changed();
}

void MyLoadingView::setReloadTitle(const QString &title)
{
    if (m_reloadTitle == title)
        return;
    m_reloadTitle = title;
    emit changed();
}

} // namespace kelo
