#include "ViewController.h"

#include <algorithm>

#include "NavigationController.h"
#include "Storyboard.h"
#include "Window.h"
#include "widgets/ViewFeedback.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QMetaProperty>

namespace kelo {

namespace {
Q_LOGGING_CATEGORY(lcHandOver, "kelo.handover")

QString unqualifiedName(const char *name)
{
    const QString full = QString::fromLatin1(name);
    const int at = full.lastIndexOf(QLatin1String("::"));
    return at < 0 ? full : full.mid(at + 2);
}
} // namespace

ViewController::ViewController(QObject *parent) : QObject(parent), m_feedback(new ViewFeedback(this)) {}

ViewController::~ViewController() = default;

void ViewController::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
}

void ViewController::setQmlSource(const QUrl &source)
{
    if (source == m_qmlSource)
        return;
    m_qmlSource = source;
    emit qmlSourceChanged();
}

QString ViewController::className() const
{
    return unqualifiedName(metaObject()->className());
}

bool ViewController::isKindOfClass(const QString &className) const
{
    const QString qualified =
        className.contains(QLatin1String("::")) ? className : QStringLiteral("kelo::") + className;
    for (const QMetaObject *mo = metaObject(); mo; mo = mo->superClass()) {
        if (QLatin1String(mo->className()) == qualified)
            return true;
    }
    return false;
}

bool ViewController::handOver(const char *name, const QVariant &value)
{
    const QMetaObject *meta = metaObject();
    const int index = meta->indexOfProperty(name);
    if (index < 0) {
        qCCritical(lcHandOver, "%s declares no property \"%s\" to be handed", meta->className(), name);
        return false;
    }
    const QMetaProperty property = meta->property(index);
    if (!property.isWritable() || !property.write(this, value)) {
        qCCritical(lcHandOver, "%s cannot take \"%s\" of type %s", meta->className(), name,
                   value.metaType().name() ? value.metaType().name() : "none");
        return false;
    }
    return true;
}

void ViewController::setBackgroundColor(const QColor &color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    emit backgroundColorChanged();
}

void ViewController::setNavigationBarHidden(bool hidden, bool animated)
{
    if (hidden == m_navigationBarHidden && animated == m_navigationBarAnimated)
        return;
    m_navigationBarHidden = hidden;
    m_navigationBarAnimated = animated;
    emit navigationBarHiddenChanged();
}

void ViewController::setNavigationBarStyle(NavigationBarStyle style)
{
    if (style == m_navigationBarStyle)
        return;
    m_navigationBarStyle = style;
    emit navigationBarLookChanged();
}

void ViewController::setNavigationBarAlpha(qreal alpha)
{
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (qFuzzyCompare(alpha, m_navigationBarAlpha))
        return;
    m_navigationBarAlpha = alpha;
    emit navigationBarLookChanged();
}

void ViewController::setPrefersStatusBarHidden(bool hidden)
{
    if (hidden == m_prefersStatusBarHidden)
        return;
    m_prefersStatusBarHidden = hidden;
    emit navigationBarLookChanged();
}

void ViewController::setHidesBottomBarWhenPushed(bool hides)
{
    if (hides == m_hidesBottomBarWhenPushed)
        return;
    m_hidesBottomBarWhenPushed = hides;
    emit hidesBottomBarWhenPushedChanged();
}

void ViewController::loadViewIfNeeded()
{
    if (m_viewLoaded)
        return;
    m_viewLoaded = true;
    viewDidLoad();
    emit viewLoadedChanged();
}

NavigationController *ViewController::navigationController() const
{
    for (ViewController *p = m_parentViewController; p; p = p->parentViewController()) {
        if (auto *nav = qobject_cast<NavigationController *>(p))
            return nav;
    }
    return nullptr;
}

ViewController *ViewController::treeTop() const
{
    const ViewController *top = this;
    while (top->m_parentViewController)
        top = top->m_parentViewController;
    return const_cast<ViewController *>(top);
}

Window *ViewController::window() const
{
    return treeTop()->attachedWindow();
}

void ViewController::addChildViewController(ViewController *child)
{
    if (!child || child == this || child->m_parentViewController == this)
        return;
    child->removeFromParentViewController();
    child->setParent(this);
    child->setParentViewController(this);
}

void ViewController::removeFromParentViewController()
{
    if (!m_parentViewController)
        return;
    ViewController *container = m_parentViewController;
    setParentViewController(nullptr);
    setParent(nullptr);
    container->childViewControllerRemoved(this);
}

bool ViewController::isReleased() const
{
    for (const ViewController *c = this; c; c = c->m_parentViewController)
        if (c->m_released)
            return true;
    return false;
}

void ViewController::setParentViewController(ViewController *parent)
{
    if (m_parentViewController == parent)
        return;
    m_parentViewController = parent;
    emit parentViewControllerChanged();
}

Window *ViewController::attachedWindow() const
{
    return m_attachedWindow.data();
}

void ViewController::setAttachedWindow(Window *window)
{
    m_attachedWindow = window;
}

void ViewController::setNeedsAppearanceUpdate()
{
    if (Window *w = window())
        w->refreshAppearance();
}

void ViewController::setInWindow(bool inWindow)
{
    if (inWindow == m_inWindow)
        return;
    m_inWindow = inWindow;
    if (inWindow) {
        viewWillAppear();
        emit inWindowChanged();
        viewDidAppear();
        emit appeared();
    } else {
        viewWillDisappear();
        emit inWindowChanged();
        viewDidDisappear();
        emit disappeared();
    }
}

Storyboard &ViewController::storyboard() const
{
    return Storyboard::main();
}

ViewController *ViewController::pushStoryboardScreen(const QString &identifier, const QString &title,
                                                     const std::function<void(ViewController *)> &configure,
                                                     bool animated)
{
    NavigationController *nav = navigationController();
    if (!nav) {
        qWarning().noquote() << "kelo:" << className() << "has no navigation stack to push" << identifier;
        return nullptr;
    }
    ViewController *controller = storyboard().instantiateViewControllerWithIdentifier(identifier);
    if (!controller) {
        makeToast(notYetAvailableText());
        return nullptr;
    }
    if (!title.isNull())
        controller->setTitle(title);
    if (configure)
        configure(controller);
    nav->pushViewController(controller, animated);
    return controller;
}

void ViewController::presentViewController(ViewController *controller, bool animated)
{
    if (!controller)
        return;
    // A screen already let go of (its own late answer, such as an album listed after back) shows
    // nothing over whatever the student went on to.
    if (isReleased()) {
        controller->deleteLater();
        return;
    }
    Window *w = window();
    if (!w)
        w = Window::keyWindow();
    if (!w) {
        qWarning().noquote() << "kelo: no window to present" << controller->className();
        controller->deleteLater();
        return;
    }
    w->presentViewController(controller, animated, this);
}

void ViewController::setModalPresentationStyle(ModalPresentationStyle style)
{
    if (style == m_modalPresentationStyle)
        return;
    m_modalPresentationStyle = style;
    emit modalPresentationStyleChanged();
}

ViewController *ViewController::presentingViewController() const
{
    return treeTop()->m_presentingViewController;
}

void ViewController::dismissViewControllerAnimated(bool animated)
{
    ViewController *top = treeTop();
    Window *w = top->attachedWindow();
    if (!w)
        return;
    const QList<ViewController *> presented = w->presentedViewControllers();
    if (presented.contains(top))
        w->dismissPresentedViewController(top, animated);
    else if (!presented.isEmpty())
        w->dismissPresentedViewController(presented.constFirst(), animated);
}

void ViewController::makeToast(const QString &message)
{
    if (m_toastsOnWindow && !m_inWindow) {
        ViewFeedback::window()->makeToast(message);
        return;
    }
    m_feedback->makeToast(message);
}

void ViewController::makeProgress(const QString &text)
{
    m_feedback->makeProgress(text);
}

void ViewController::hiddenProgress()
{
    m_feedback->hiddenProgress();
}

void ViewController::endEditing()
{
    emit editingEnded();
}

Window *ViewController::alertWindow(const QString &title, const QString &message) const
{
    Window *w = window();
    if (!w)
        w = Window::keyWindow();
    if (!w)
        qWarning().noquote() << "kelo: no window for the alert" << title << message;
    return w;
}

AlertView *ViewController::showAlert(const QString &title, const QString &message,
                                     const QStringList &buttonTitles, int tag, AlertView::Handler handler,
                                     int cancelButtonIndex)
{
    Window *w = alertWindow(title, message);
    if (!w)
        return nullptr;
    auto *alert = new AlertView(title, message, buttonTitles, cancelButtonIndex, AlertView::Alert);
    alert->setTag(tag);
    if (handler) {
        QPointer<ViewController> self(this);
        alert->setHandler([self, handler = std::move(handler)](int index) {
            if (self)
                handler(index);
        });
    } else {
        alert->setDelegate(this, this);
    }
    w->showAlert(alert);
    return alert;
}

AlertView *ViewController::showTextAlert(const QString &title, const QString &message,
                                         const QString &placeholder, const QStringList &buttonTitles,
                                         int tag, AlertView::TextHandler handler, int cancelButtonIndex)
{
    Window *w = alertWindow(title, message);
    if (!w)
        return nullptr;
    auto *alert =
        new AlertView(title, message, buttonTitles, cancelButtonIndex, AlertView::PlainTextInput);
    alert->setTag(tag);
    alert->setPlaceholder(placeholder);
    if (handler) {
        QPointer<ViewController> self(this);
        alert->setTextHandler([self, handler = std::move(handler)](int index, const QString &text) {
            if (self)
                handler(index, text);
        });
    } else {
        alert->setDelegate(this, this);
    }
    w->showAlert(alert);
    return alert;
}

AlertView *ViewController::showActionSheet(const QString &title, const QStringList &buttonTitles,
                                           const QString &cancelTitle, int tag, AlertView::Handler handler)
{
    Window *w = window();
    if (!w)
        w = Window::keyWindow();
    if (!w)
        return nullptr;
    QStringList titles = buttonTitles;
    int cancelIndex = -1;
    if (!cancelTitle.isEmpty()) {
        cancelIndex = int(titles.size());
        titles.append(cancelTitle);
    }
    auto *sheet = new AlertView(title, QString(), titles, cancelIndex, AlertView::ActionSheet);
    sheet->setTag(tag);
    if (handler) {
        QPointer<ViewController> self(this);
        sheet->setHandler([self, handler = std::move(handler)](int index) {
            if (self)
                handler(index);
        });
    } else {
        sheet->setDelegate(this, this);
    }
    w->showAlert(sheet);
    return sheet;
}

void ViewController::alertViewClickedButtonAtIndex(AlertView *, int) {}

} // namespace kelo
