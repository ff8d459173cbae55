#include "AlertView.h"

namespace kelo {

AlertView::AlertView(const QString &title, const QString &message, const QStringList &buttonTitles,
                     int cancelButtonIndex, Style style, QObject *parent)
    : QObject(parent), m_title(title), m_message(message), m_buttonTitles(buttonTitles),
      m_cancelButtonIndex(cancelButtonIndex), m_style(style)
{
}

void AlertView::setDelegate(AlertViewDelegate *delegate, QObject *guard)
{
    m_delegate = delegate;
    m_delegateGuard = guard;
}

void AlertView::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

void AlertView::setTextHandler(TextHandler handler)
{
    if (!handler) {
        m_handler = nullptr;
        return;
    }
    m_handler = [this, handler = std::move(handler)](int index) { handler(index, m_text); };
}

void AlertView::clickButtonAtIndex(int buttonIndex)
{
    if (m_answered)
        return;
    m_answered = true;
    // Close first: the answer may show the next alert, which must then be the one on top.
    emit dismissed(buttonIndex);
    if (buttonIndex >= 0 && buttonIndex < m_buttonTitles.size()) {
        if (m_handler)
            m_handler(buttonIndex);
        else if (m_delegate && !m_delegateGuard.isNull())
            m_delegate->alertViewClickedButtonAtIndex(this, buttonIndex);
    }
    deleteLater();
}

} // namespace kelo
