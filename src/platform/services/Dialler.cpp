#include "Dialler.h"

#include <QDesktopServices>

namespace kelo {

bool DesktopDialler::dial(const QUrl &telUrl)
{
    return QDesktopServices::openUrl(telUrl);
}

} // namespace kelo
