#include "ProgressHUD.h"

#include <algorithm>

namespace kelo {

ProgressHUD::ProgressHUD(QObject *parent) : QObject(parent)
{
    m_minShowTimer.setSingleShot(true);
    m_delayTimer.setSingleShot(true);
    connect(&m_minShowTimer, &ClockTimer::timeout, this, [this] {
        if (m_hideWhenAllowed)
            hideNow();
    });
    connect(&m_delayTimer, &ClockTimer::timeout, this, [this] { hide(m_animated); });
}

void ProgressHUD::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit changed();
}

void ProgressHUD::setLabelText(const QString &text)
{
    if (text == m_labelText)
        return;
    m_labelText = text;
    emit changed();
}

void ProgressHUD::setCustomView(const QUrl &source)
{
    if (source == m_customView)
        return;
    m_customView = source;
    emit changed();
}

bool ProgressHUD::customViewIsQml() const
{
    return m_customView.path().endsWith(QLatin1String(".qml"));
}

void ProgressHUD::setMinSize(const QSizeF &size)
{
    if (size == m_minSize)
        return;
    m_minSize = size;
    emit changed();
}

void ProgressHUD::setMinShowTimeMs(int ms)
{
    if (ms == m_minShowTimeMs)
        return;
    m_minShowTimeMs = ms;
    emit changed();
}

void ProgressHUD::show(bool animated)
{
    m_delayTimer.stop();
    m_hideWhenAllowed = false;
    if (!m_shown && m_minShowTimeMs > 0)
        m_minShowTimer.start(m_minShowTimeMs);
    const bool was = m_shown;
    m_shown = true;
    if (!was || animated != m_animated) {
        m_animated = animated;
        emit changed();
    }
}

void ProgressHUD::hide(bool animated)
{
    m_delayTimer.stop();
    if (!m_shown)
        return;
    m_animated = animated;
    // Shown too briefly to be read: it stays until the minimum time is up.
    if (m_minShowTimer.isActive()) {
        m_hideWhenAllowed = true;
        return;
    }
    hideNow();
}

void ProgressHUD::hideAfterDelay(bool animated, int delayMs)
{
    m_animated = animated;
    m_delayTimer.start(std::max(delayMs, 0));
}

void ProgressHUD::hideNow()
{
    m_hideWhenAllowed = false;
    m_minShowTimer.stop();
    if (!m_shown)
        return;
    m_shown = false;
    emit changed();
    emit hidden();
}

} // namespace kelo
