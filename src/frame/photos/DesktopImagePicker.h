#pragma once
// The image picker of this machine: the library is PhotoLibraryViewController presented over the
// key window; the camera, when the setting KELO_CAMERA is "on", is a picture-file dialog
// (CameraPopup) whose file counts as the photo taken. Without it there is no camera.
#include "photos/ImagePicker.h"

#include <QStringList>

namespace kelo {

class DesktopImagePicker : public ImagePicker {
    Q_OBJECT
public:
    using ImagePicker::ImagePicker;
    bool isSourceTypeAvailable(SourceType source) const override;
    void pick(SourceType source, bool allowsEditing, QObject *context, Completion done) override;

    // KELO_CAMERA=on (any case).
    static bool cameraSetting();

    // Looks for the QML modules the camera's dialog is made of in `importPaths` (an engine's) and
    // keeps the answer: without one of them there is no camera, whatever the setting. Returns the
    // modules not found. The app asks at start-up with its own engine; until anyone asks, the
    // first camera question looks in a plain engine's paths.
    static QStringList findCameraModules(const QStringList &importPaths);
};

} // namespace kelo
