#pragma once
// What the root frame shows until the real one (side bar and tabs) is registered as
// "RootViewController": the app's title bar over an empty page.
#include "base/ViewController.h"

namespace kelo {

class EmptyRootFrameViewController : public ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by openRootFrame")
public:
    explicit EmptyRootFrameViewController(QObject *parent = nullptr);
};

} // namespace kelo
