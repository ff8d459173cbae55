#pragma once
// What a tab shows while its own screen is not built: an empty page with the tab's title. It stands
// for a tab from which the side menu can be opened, so it switches the menu's pan on as it appears.
#include "base/ViewController.h"

namespace kelo {

class TabPlaceholderViewController : public ViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(TabPlaceholderController)
    QML_UNCREATABLE("the tab bar makes its placeholders")
public:
    explicit TabPlaceholderViewController(const QString &title, QObject *parent = nullptr);

    // Opens the side menu (the bar button of the tab pages).
    Q_INVOKABLE void extendKQSideMenu();

protected:
    void viewWillAppear() override;
};

} // namespace kelo
