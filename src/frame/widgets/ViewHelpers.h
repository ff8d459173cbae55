#pragma once
// The text and view helpers for QML (`ViewHelpers.md5(text)`, `ViewHelpers.getSizeWithFont(...)`),
// and the window's feedback so the app's root can render toasts that outlive a screen.
#include "ViewFeedback.h"

#include <QFont>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class ViewHelpers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(kelo::ViewFeedback *windowFeedback READ windowFeedback CONSTANT)
    // The width of a 0.5-point line or border: half a point rounded to whole device pixels, and at
    // least one, so that either renderer draws it whole (a fraction of a pixel is dropped or loses an
    // edge where it is drawn without smoothing).
    Q_PROPERTY(qreal hairline READ hairline CONSTANT)
public:
    explicit ViewHelpers(QObject *parent = nullptr);

    static QString fontFamily();
    static ViewFeedback *windowFeedback();
    static qreal hairline();

    Q_INVOKABLE static QString changeToStringToMd5String(const QString &text);
    Q_INVOKABLE static QSizeF getSizeWithFont(const QString &text, const QFont &font);
    Q_INVOKABLE static QSizeF getWrappedSizeWithFont(const QString &text, const QFont &font, qreal width);
    Q_INVOKABLE static QFont appFont(qreal pixelSize, bool bold = false);
    Q_INVOKABLE static QString addUnderline(const QString &text);
    // Toast geometry for the renderer (see ViewFeedback).
    Q_INVOKABLE static kelo::ToastLayout toastLayout(const QString &message, const QString &title,
                                                     QSizeF imageSize, qreal hostWidth);
    Q_INVOKABLE static QPointF toastCenter(const QVariant &position, QSizeF hostSize, qreal toastHeight);
    // An image of this module by name ("load_fail" -> qrc:/qt/qml/Kelo/Frame/images/load_fail.svg).
    Q_INVOKABLE static QUrl frameImage(const QString &name);
    // Makes owner the QObject parent of object, so that object is deleted with owner. For items Qt
    // Quick makes from a component with only a parent item (a SwipeDelegate's swipe.right item),
    // which would otherwise outlive the control that shows them.
    Q_INVOKABLE static void setOwner(QObject *object, QObject *owner);
};

} // namespace kelo
