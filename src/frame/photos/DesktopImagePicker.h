#pragma once
// The image picker of this machine: no camera; the library is PhotoLibraryViewController presented
// over the key window.
#include "photos/ImagePicker.h"

namespace kelo {

class DesktopImagePicker : public ImagePicker {
    Q_OBJECT
  public:
    using ImagePicker::ImagePicker;
    bool isSourceTypeAvailable(SourceType source) const override;
    void pick(SourceType source, bool allowsEditing, QObject *context, Completion done) override;
};

} // namespace kelo
