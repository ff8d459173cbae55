#include "EmptyRootFrameViewController.h"

#include "base/Storyboard.h"

namespace kelo {

EmptyRootFrameViewController::EmptyRootFrameViewController(QObject *parent) : ViewController(parent)
{
    setTitle(QStringLiteral("青禾兼职"));
    setBackgroundColor(QColor(240, 240, 240));
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Frame"), QStringLiteral("EmptyRootFrameViewController")));
}

} // namespace kelo
