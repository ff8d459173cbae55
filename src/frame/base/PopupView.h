#pragma once
// A pop-up over the whole window (the date picker, the résumé pickers): a dimmed layer with the
// pop-up's own content on it. The window keeps it in its pop-up slot while shown; WindowView draws
// the slot under the alerts. A tap on the dimmed layer closes it without a result. Tests drive it
// through Window::popups() and tapOutside() without any window shown.
//
// The window does not own a pop-up: give it a parent (the screen that shows it), so that it goes
// with that screen.
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class PopupView : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // The QML file of the content: it fills the window, gets this object as its property `popup`
    // and places its own box (taps that reach past the box close the pop-up).
    Q_PROPERTY(QUrl contentSource READ contentSource CONSTANT)
    Q_PROPERTY(qreal dimAlpha READ dimAlpha CONSTANT)
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
  public:
    static constexpr qreal kDefaultDimAlpha = 0.6;

    explicit PopupView(const QUrl &contentSource, QObject *parent = nullptr);

    QUrl contentSource() const { return m_contentSource; }
    qreal dimAlpha() const { return m_dimAlpha; }
    void setDimAlpha(qreal alpha) { m_dimAlpha = alpha; }
    bool isShown() const { return m_shown; }

    // Into the key window's pop-up slot (over the screens, under the alerts). Without a window the
    // pop-up is only marked shown.
    Q_INVOKABLE virtual void show();
    // Closes it (the content has its result).
    Q_INVOKABLE void close();
    // A tap on the dimmed layer: closes without a result.
    Q_INVOKABLE virtual void tapOutside();

  signals:
    void shownChanged();
    // Closed by a tap outside, without a result.
    void dismissed();

  protected:
    void setShown(bool shown);

  private:
    friend class Window;
    QUrl m_contentSource;
    qreal m_dimAlpha = kDefaultDimAlpha;
    bool m_shown = false;
};

} // namespace kelo
