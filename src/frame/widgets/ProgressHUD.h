#pragma once
// The progress overlay in its full form, as the photo browser drives it: a box of at least
// minSize with a spinner, a text alone or a custom view (an image or a QML file), shown and hidden
// animated or not, kept up for at least minShowTimeMs once shown, and hidden after a delay.
// ViewFeedback::progressHUD() gives each host view one (made on first use); ProgressHUDView.qml
// draws it. makeProgress / hiddenProgress stay the everyday form (ProgressOverlay.qml).
// Its timers run on the screen clock.
#include "base/ScreenClock.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class ProgressHUD : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a host view's feedback makes it")
    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
    Q_PROPERTY(bool animated READ isAnimated NOTIFY changed)
    Q_PROPERTY(Mode mode READ mode NOTIFY changed)
    Q_PROPERTY(QString labelText READ labelText NOTIFY changed)
    Q_PROPERTY(QUrl customView READ customView NOTIFY changed)
    Q_PROPERTY(bool customViewIsQml READ customViewIsQml NOTIFY changed)
    Q_PROPERTY(QSizeF minSize READ minSize NOTIFY changed)
    Q_PROPERTY(int minShowTimeMs READ minShowTimeMs NOTIFY changed)
  public:
    enum Mode { Indeterminate, Text, CustomView };
    Q_ENUM(Mode)

    explicit ProgressHUD(QObject *parent = nullptr);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QString labelText() const { return m_labelText; }
    void setLabelText(const QString &text);
    // The custom view: an image, or a QML file (".qml") loaded into the box.
    QUrl customView() const { return m_customView; }
    void setCustomView(const QUrl &source);
    bool customViewIsQml() const;
    QSizeF minSize() const { return m_minSize; }
    void setMinSize(const QSizeF &size);
    int minShowTimeMs() const { return m_minShowTimeMs; }
    void setMinShowTimeMs(int ms);

    bool isShown() const { return m_shown; }
    bool isAnimated() const { return m_animated; }

    // Shows it (again); a pending delayed hide is dropped.
    Q_INVOKABLE void show(bool animated = true);
    // Hides it, at once or, within the minimum show time, when that time is up.
    Q_INVOKABLE void hide(bool animated = true);
    Q_INVOKABLE void hideAfterDelay(bool animated, int delayMs);

  signals:
    void changed();
    // It went out of sight (the renderer's fade may still run).
    void hidden();

  private:
    void hideNow();

    Mode m_mode = Indeterminate;
    QString m_labelText;
    QUrl m_customView;
    QSizeF m_minSize;
    int m_minShowTimeMs = 0;
    bool m_shown = false;
    bool m_animated = true;
    bool m_hideWhenAllowed = false;
    ClockTimer m_minShowTimer;
    ClockTimer m_delayTimer;
};

} // namespace kelo
