#include "ViewHelpers.h"

#include "MyStringCategory.h"

#include <QGuiApplication>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace kelo {

ViewHelpers::ViewHelpers(QObject *parent) : QObject(parent) {}

QString ViewHelpers::fontFamily() { return appFontFamily(); }

ViewFeedback *ViewHelpers::windowFeedback()
{
    ViewFeedback *feedback = ViewFeedback::window();
    QQmlEngine::setObjectOwnership(feedback, QQmlEngine::CppOwnership);
    return feedback;
}

qreal ViewHelpers::hairline()
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    return std::max(1.0, std::round(0.5 * ratio)) / ratio;
}

QString ViewHelpers::changeToStringToMd5String(const QString &text)
{
    return MyStringCategory::changeToStringToMd5String(text);
}

QSizeF ViewHelpers::getSizeWithFont(const QString &text, const QFont &font)
{
    return MyStringCategory::getSizeWithFont(text, font);
}

QSizeF ViewHelpers::getWrappedSizeWithFont(const QString &text, const QFont &font, qreal width)
{
    return MyStringCategory::getSizeWithFont(text, font, width);
}

QFont ViewHelpers::appFont(qreal pixelSize, bool bold) { return kelo::appFont(pixelSize, bold); }

QString ViewHelpers::addUnderline(const QString &text) { return MyStringCategory::addUnderline(text); }

ToastLayout ViewHelpers::toastLayout(const QString &message, const QString &title, QSizeF imageSize,
                                     qreal hostWidth)
{
    return ViewFeedback::viewForMessage(message, title, imageSize, hostWidth);
}

QPointF ViewHelpers::toastCenter(const QVariant &position, QSizeF hostSize, qreal toastHeight)
{
    return ViewFeedback::centerPointForPosition(position, hostSize, toastHeight);
}

QUrl ViewHelpers::frameImage(const QString &name)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Kelo/Frame/images/%1.svg").arg(name));
}

void ViewHelpers::setOwner(QObject *object, QObject *owner)
{
    if (object && owner && object != owner && object->thread() == owner->thread())
        object->setParent(owner);
}

} // namespace kelo
