#include "ModelTableViewController.h"

namespace kelo {

ModelTableViewController::ModelTableViewController(QObject *parent) : ModelController(parent) {}

int ModelTableViewController::numberOfRowsInSection(int) const
{
    return 0;
}

} // namespace kelo
