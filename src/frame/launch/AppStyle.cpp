#include "AppStyle.h"

#include <QJSEngine>

namespace kelo {

AppStyle::AppStyle(QObject *parent) : QObject(parent) {}

AppStyle *AppStyle::instance()
{
    static AppStyle *style = new AppStyle;
    return style;
}

AppStyle *AppStyle::create(QQmlEngine *, QJSEngine *)
{
    AppStyle *style = instance();
    QJSEngine::setObjectOwnership(style, QJSEngine::CppOwnership);
    return style;
}

void AppStyle::apply()
{
    if (m_applied)
        return;
    m_applied = true;
    emit changed();
}

} // namespace kelo
