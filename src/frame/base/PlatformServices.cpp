#include "PlatformServices.h"

#include "AppContext.h"

namespace kelo::services {

namespace {
template <class T> QString serviceName()
{
    return QString::fromLatin1(T::staticMetaObject.className());
}
} // namespace

Dialler *dialler()
{
    if (auto *d = AppContext::service<Dialler>())
        return d;
    static DesktopDialler *desktop = new DesktopDialler;
    return desktop;
}

LinkOpener *linkOpener()
{
    if (auto *o = AppContext::service<LinkOpener>())
        return o;
    static DesktopLinkOpener *desktop = new DesktopLinkOpener;
    return desktop;
}

AppQuit *appQuit()
{
    if (auto *q = AppContext::service<AppQuit>())
        return q;
    static DesktopAppQuit *desktop = new DesktopAppQuit;
    return desktop;
}

void setDialler(Dialler *dialler)
{
    AppContext::setService(serviceName<Dialler>(), dialler);
}
void setLinkOpener(LinkOpener *opener)
{
    AppContext::setService(serviceName<LinkOpener>(), opener);
}
void setAppQuit(AppQuit *quit)
{
    AppContext::setService(serviceName<AppQuit>(), quit);
}

} // namespace kelo::services
