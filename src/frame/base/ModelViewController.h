#pragma once
// The base of screens built on a free view, usually with one list (QML: ModelTableView, which has
// the base look: page grey, grey separators, no separators below the last row).
// Besides the shared operations it carries the link router dealWithUrl.
#include "ModelController.h"

#include <functional>

namespace kelo {

class ModelViewController : public ModelController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens are made in C++")
  public:
    explicit ModelViewController(QObject *parent = nullptr);

    // Opens the screen or page that a link names. The router is installed by the module that
    // builds it; until then a link shows notYetAvailableText().
    using LinkRouter = std::function<void(ModelViewController *screen, const QString &link)>;
    static void setLinkRouter(LinkRouter router);
    Q_INVOKABLE void dealWithUrl(const QString &link);
};

} // namespace kelo
