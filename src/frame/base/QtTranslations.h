#pragma once
// Qt's own texts (the buttons and labels of its dialogs, such as the camera's file dialog) in the
// app's language. The app's texts are Chinese whatever the device is set to, so Qt's are too: in
// the device's Chinese, traditional or simplified, and in simplified Chinese, as the app's own
// texts are, when the device speaks another language. Dates and sizes Qt formats follow the same
// locale.
#include <QLocale>

namespace kelo::qttranslations {

// The locale Qt's texts take on a device set to `device`.
QLocale localeFor(const QLocale &device);

// Loads Qt's catalogs for localeFor(the system's locale) onto the application object, with the
// few texts of Qt's dialogs that its catalogs leave in English, and makes that locale the default.
// Once per application object; later calls do nothing.
void install();

} // namespace kelo::qttranslations
