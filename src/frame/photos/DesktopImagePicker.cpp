#include "DesktopImagePicker.h"

#include "PhotoLibraryViewController.h"
#include "base/Window.h"

#include <QPointer>

namespace kelo {

bool DesktopImagePicker::isSourceTypeAvailable(SourceType source) const
{
    return source == SourceType::PhotoLibrary;
}

void DesktopImagePicker::pick(SourceType source, bool allowsEditing, QObject *context, Completion done)
{
    Q_UNUSED(source); // only the library exists here
    Window *window = Window::keyWindow();
    if (!window) {
        done(Result{});
        return;
    }
    auto *library = new PhotoLibraryViewController;
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    library->setAnswer([guard, guarded, allowsEditing, done = std::move(done)](const QImage &image) {
        if (guarded && !guard)
            return;
        done(picked(image, allowsEditing));
    });
    window->presentViewController(library, true);
}

} // namespace kelo
