#pragma once
// The base of form and static-table screens (login, registration, the account screens). Its table
// answers 0 sections and 0 rows unless the screen says otherwise, so a screen that answers nothing
// shows an empty table.
#include "ModelController.h"

namespace kelo {

class ModelTableViewController : public ModelController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens are made in C++")
  public:
    explicit ModelTableViewController(QObject *parent = nullptr);

    Q_INVOKABLE virtual int numberOfSections() const { return 0; }
    Q_INVOKABLE virtual int numberOfRowsInSection(int section) const;
};

} // namespace kelo
