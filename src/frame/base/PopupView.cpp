#include "PopupView.h"

#include "Window.h"

namespace kelo {

PopupView::PopupView(const QUrl &contentSource, QObject *parent)
    : QObject(parent), m_contentSource(contentSource)
{
}

void PopupView::show()
{
    if (m_shown)
        return;
    if (Window *window = Window::keyWindow())
        window->showPopup(this);
    else
        setShown(true);
}

void PopupView::close()
{
    setShown(false);
}

void PopupView::tapOutside()
{
    if (!m_shown)
        return;
    close();
    emit dismissed();
}

void PopupView::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

} // namespace kelo
