#pragma once
// The platform stand-ins the screens use, read from the app context (main() or a test puts them
// there) with the desktop implementation as the default.
#include "services/AppQuit.h"
#include "services/Dialler.h"
#include "services/LinkOpener.h"
#include "photos/ImagePicker.h"

namespace kelo::services {

Dialler *dialler();
LinkOpener *linkOpener();
AppQuit *appQuit();
// The camera and photo library picker (the desktop one: a pictures folder; a file dialog as camera).
ImagePicker *imagePicker();

// Puts a stand-in into the app context (nullptr goes back to the desktop one). Not owned.
void setDialler(Dialler *dialler);
void setLinkOpener(LinkOpener *opener);
void setAppQuit(AppQuit *quit);
void setImagePicker(ImagePicker *picker);

} // namespace kelo::services
