#pragma once
// Walks of a window's item tree. The items inside a web view (the page's) are the web engine's own,
// built without C++ type information: the undefined-behaviour sanitizer cannot check a call on one
// (nor a cast to it), and nothing of ours is inside a page. So walks stop at the view, which stands
// for its page, and a page's item is recognised by its address alone.
#include <QList>

class QObject;
class QQuickItem;

namespace kelo::itemtree {

bool isWebView(const QQuickItem *item);
// The item's child items; none below a web view.
QList<QQuickItem *> childItemsToWalk(QQuickItem *item);
// `view` when `object` is one of the items of that web view's page, else null; no call is made on
// `object`.
QQuickItem *webViewOfPageItem(QQuickItem *view, const QObject *object);

} // namespace kelo::itemtree
