#include "DesktopImagePicker.h"

#include "CameraPopup.h"
#include "PhotoLibraryViewController.h"
#include "base/Window.h"

#include <QPointer>

namespace kelo {

bool DesktopImagePicker::cameraSetting()
{
    return qEnvironmentVariable("KELO_CAMERA").compare(QLatin1String("on"), Qt::CaseInsensitive) == 0;
}

bool DesktopImagePicker::isSourceTypeAvailable(SourceType source) const
{
    return source == SourceType::PhotoLibrary || cameraSetting();
}

void DesktopImagePicker::pick(SourceType source, bool allowsEditing, QObject *context, Completion done)
{
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    auto answer = [guard, guarded, allowsEditing, done = std::move(done)](const QImage &image, bool failed = false) {
        if (guarded && !guard)
            return;
        done(failed ? failure() : picked(image, allowsEditing));
    };

    if (source == SourceType::Camera && isSourceTypeAvailable(source)) {
        // Parented to the caller, so the dialog goes with the screen that asked for it.
        auto *camera = new CameraPopup(std::move(answer), context);
        camera->show();
        return;
    }
    Window *window = Window::keyWindow();
    if (!window) {
        answer(QImage());
        return;
    }
    auto *library = new PhotoLibraryViewController;
    library->setAnswer(std::move(answer));
    window->presentViewController(library, true);
}

} // namespace kelo
