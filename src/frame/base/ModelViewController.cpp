#include "ModelViewController.h"

#include "Storyboard.h"

namespace kelo {

namespace {
ModelViewController::LinkRouter &linkRouter()
{
    static ModelViewController::LinkRouter router;
    return router;
}
} // namespace

ModelViewController::ModelViewController(QObject *parent) : ModelController(parent) {}

void ModelViewController::setLinkRouter(LinkRouter router)
{
    linkRouter() = std::move(router);
}

void ModelViewController::dealWithUrl(const QString &link)
{
    if (const LinkRouter &router = linkRouter()) {
        router(this, link);
        return;
    }
    makeToast(notYetAvailableText());
}

} // namespace kelo
