#pragma once
// The image picker of this machine: the library is PhotoLibraryViewController presented over the
// key window; the camera, when the setting KELO_CAMERA is "on", is a picture-file dialog
// (CameraPopup) whose file counts as the photo taken. Without it there is no camera.
#include "photos/ImagePicker.h"

namespace kelo {

class DesktopImagePicker : public ImagePicker {
    Q_OBJECT
  public:
    using ImagePicker::ImagePicker;
    bool isSourceTypeAvailable(SourceType source) const override;
    void pick(SourceType source, bool allowsEditing, QObject *context, Completion done) override;

    // KELO_CAMERA=on (any case).
    static bool cameraSetting();
};

} // namespace kelo
