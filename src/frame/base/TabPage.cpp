#include "TabPage.h"

#include "ViewController.h"

namespace kelo {

SideMenuHost *SideMenuHost::of(const ViewController *screen)
{
    for (ViewController *p = screen ? screen->parentViewController() : nullptr; p; p = p->parentViewController())
        if (auto *host = dynamic_cast<SideMenuHost *>(p))
            return host;
    return nullptr;
}

} // namespace kelo
