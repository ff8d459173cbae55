#pragma once
// Passing feedback of one host view (a screen, or the window): toasts and the blocking progress
// overlay. Controllers call the operations; Toast.qml / ProgressOverlay.qml render the state.
// Everything is observable without a window, so tests read the recorded requests directly.
#include "base/BuildPace.h"
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("widgets/ProgressHUD.h")

namespace kelo {

class ProgressHUD;

// Geometry of a toast box, in the box's own coordinates (points).
struct ToastLayout {
    Q_GADGET
    Q_PROPERTY(QRectF box MEMBER box)
    Q_PROPERTY(QRectF titleRect MEMBER titleRect)
    Q_PROPERTY(QRectF messageRect MEMBER messageRect)
    Q_PROPERTY(QRectF imageRect MEMBER imageRect)
    Q_PROPERTY(bool valid MEMBER valid)
public:
    QRectF box;         // origin (0, 0)
    QRectF titleRect;   // empty when there is no title
    QRectF messageRect; // empty when there is no message
    QRectF imageRect;   // empty when there is no image
    bool valid = false; // false when neither message, title nor image was given
    bool operator==(const ToastLayout &) const = default;
};

class ViewFeedback : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The latest toast; toastSerial grows by one per toast, so two equal texts still show twice.
    Q_PROPERTY(QString toastText READ toastText NOTIFY toastShown)
    Q_PROPERTY(int toastSerial READ toastSerial NOTIFY toastShown)
    Q_PROPERTY(bool progressVisible READ progressVisible NOTIFY progressChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
    // The full progress overlay of this host, once made (null before).
    Q_PROPERTY(kelo::ProgressHUD *hud READ existingProgressHUD NOTIFY progressHUDMade)
    // Timings of a toast, in milliseconds, for the renderer.
    Q_PROPERTY(int toastSlideMs READ toastSlideMs CONSTANT)
    Q_PROPERTY(int toastFadeInMs READ toastFadeInMs CONSTANT)
    Q_PROPERTY(int toastFadeOutMs READ toastFadeOutMs CONSTANT)
    // A toast stays its asked time times this: in the slower sanitizer build it is still there when
    // the walk looks for it.
    Q_PROPERTY(int toastHoldScale READ toastHoldScale CONSTANT)
    Q_PROPERTY(int progressFadeMs READ progressFadeMs CONSTANT)
public:
    // One toast as asked for.
    struct Toast {
        QString message;
        QString title;
        double durationSec = 0.5;
        QVariant position; // "top" / "center" / "bottom" (any case) or a QPointF
        int serial = 0;
    };

    explicit ViewFeedback(QObject *parent = nullptr);

    // The window's feedback: toasts shown here outlive the screen that asked for them.
    static ViewFeedback *window();

    // A message for 0.5 s in the centre. Toasts are not queued: two at once overlap.
    Q_INVOKABLE void makeToast(const QString &message);
    Q_INVOKABLE void makeToast(const QString &message, double durationSec, const QVariant &position,
                               const QString &title = QString());
    // Shows the blocking progress overlay with the text. While one is shown, the text is replaced:
    // overlays never stack, so the one hiddenProgress always removes what the user sees.
    Q_INVOKABLE void makeProgress(const QString &text);
    // Hides the progress overlay; with none shown nothing happens.
    Q_INVOKABLE void hiddenProgress();
    // The full progress overlay of this host (photo browser), made on first use.
    ProgressHUD *progressHUD();
    ProgressHUD *existingProgressHUD() const { return m_hud; }

    QString toastText() const;
    int toastSerial() const { return m_toasts.isEmpty() ? 0 : m_toasts.constLast().serial; }
    bool progressVisible() const { return m_progressVisible; }
    QString progressText() const { return m_progressText; }

    // What was asked for, in order (tests and the screenshot walk read these).
    const QList<Toast> &toastRequests() const { return m_toasts; }
    QStringList toastMessages() const;
    Toast lastToast() const;
    // One toast for the renderer: message, title, durationMs, position ({} when unknown).
    Q_INVOKABLE QVariantMap toastInfo(int serial) const;
    QStringList progressRequests() const { return m_progressRequests; }
    int progressHides() const { return m_progressHides; }
    void clearRecord();

    static constexpr int toastSlideMs() { return 500; }
    static constexpr int toastFadeInMs() { return 200; }
    static constexpr int toastFadeOutMs() { return 200; }
    static constexpr int toastHoldScale() { return kBuildPace; }
    static constexpr int progressFadeMs() { return 200; }

    // Toast geometry: the box for a message, a title and an image of imageSize (an empty size
    // means no image) inside a host hostWidth wide. Texts wrap at 0.8 x host width less the image.
    Q_INVOKABLE static kelo::ToastLayout viewForMessage(const QString &message, const QString &title,
                                                         QSizeF imageSize, qreal hostWidth);
    // Where the toast's centre goes in a host of hostSize; unknown texts and values mean "bottom".
    Q_INVOKABLE static QPointF centerPointForPosition(const QVariant &position, QSizeF hostSize,
                                                      qreal toastHeight);

signals:
    void toastShown(const QString &message, int serial);
    void progressChanged();
    void progressHUDMade();

private:
    QList<Toast> m_toasts;
    int m_nextSerial = 1;
    bool m_progressVisible = false;
    QString m_progressText;
    QStringList m_progressRequests;
    int m_progressHides = 0;
    ProgressHUD *m_hud = nullptr;
};

} // namespace kelo
