#include "ItemTree.h"

#include <QQuickItem>
#include <algorithm>

namespace kelo::itemtree {

bool isWebView(const QQuickItem *item)
{
    return item && item->inherits("QQuickWebEngineView");
}

QList<QQuickItem *> childItemsToWalk(QQuickItem *item)
{
    if (!item || isWebView(item))
        return {};
    return item->childItems();
}

QQuickItem *webViewOfPageItem(QQuickItem *view, const QObject *object)
{
    if (!object || !isWebView(view))
        return nullptr;
    const QList<QQuickItem *> page = view->childItems();
    return std::find(page.cbegin(), page.cend(), object) != page.cend() ? view : nullptr;
}

} // namespace kelo::itemtree
