#include "DesktopImagePicker.h"

#include "CameraPopup.h"
#include "PhotoLibraryViewController.h"
#include "base/Window.h"

#include <QFileInfo>
#include <QPointer>
#include <QQmlEngine>

#include <optional>

namespace kelo {

namespace {

// Where the platform has no file dialog of its own (offscreen, a bare X server), Qt Quick's
// FileDialog is Qt's own, written in QML with these modules. Qt 6.4 makes no dialog when one is
// missing and then crashes as the dialog opens, so without them the app has no camera.
const char *const kCameraModules[] = {"QtQuick.Dialogs", "QtQuick.Dialogs.quickimpl", "Qt.labs.folderlistmodel",
                                      "QtQuick.Controls", "QtQuick.Layouts"};

std::optional<bool> &cameraModulesFound()
{
    static std::optional<bool> found;
    return found;
}

bool moduleIn(const QString &module, const QStringList &importPaths)
{
    const QString relative = QString(module).replace(QLatin1Char('.'), QLatin1Char('/')) + QStringLiteral("/qmldir");
    for (const QString &path : importPaths) {
        // Import paths may be resource URLs ("qrc:/qt/qml").
        const QString folder = path.startsWith(QLatin1String("qrc:")) ? path.mid(3) : path;
        if (QFileInfo::exists(folder + QLatin1Char('/') + relative))
            return true;
    }
    return false;
}

} // namespace

bool DesktopImagePicker::cameraSetting()
{
    return qEnvironmentVariable("KELO_CAMERA").compare(QLatin1String("on"), Qt::CaseInsensitive) == 0;
}

QStringList DesktopImagePicker::findCameraModules(const QStringList &importPaths)
{
    QStringList missing;
    for (const char *module : kCameraModules)
        if (!moduleIn(QString::fromLatin1(module), importPaths))
            missing << QString::fromLatin1(module);
    cameraModulesFound() = missing.isEmpty();
    return missing;
}

bool DesktopImagePicker::isSourceTypeAvailable(SourceType source) const
{
    if (source == SourceType::PhotoLibrary)
        return true;
    if (!cameraSetting())
        return false;
    if (!cameraModulesFound().has_value()) {
        QQmlEngine plain;
        findCameraModules(plain.importPathList());
    }
    return *cameraModulesFound();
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
