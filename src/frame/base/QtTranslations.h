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

// Makes localeFor(the system's locale) the default, for the dates and sizes Qt formats. Cheap: the
// start calls it.
void useAppLocale();

// useAppLocale(), and loads Qt's catalogs for that locale onto the application object, with the
// few texts of Qt's dialogs that its catalogs leave in English. Called as one of Qt's dialogs is
// made, so the start does not pay for catalogs most runs never read. Once per application object;
// later calls do nothing.
void install();

} // namespace kelo::qttranslations
