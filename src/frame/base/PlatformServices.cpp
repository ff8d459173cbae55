#include "PlatformServices.h"

#include "AppContext.h"
#include "photos/DesktopImagePicker.h"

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

ImagePicker *imagePicker()
{
    if (auto *p = AppContext::service<ImagePicker>())
        return p;
    static DesktopImagePicker *desktop = new DesktopImagePicker;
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

void setImagePicker(ImagePicker *picker)
{
    AppContext::setService(serviceName<ImagePicker>(), picker);
}

} // namespace kelo::services
