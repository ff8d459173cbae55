#include "AppQuit.h"

#include <QCoreApplication>

namespace kelo {

void DesktopAppQuit::quit(int status)
{
    QCoreApplication::exit(status);
}

} // namespace kelo
