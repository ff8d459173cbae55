/*
 * Backs a QML singleton that opens a photo browser of generated single-colour photos over the app
 * window and reports how many photos the last one has selected.
 */
#include "PhotoBrowserScreens.h"

#include "PVPhotoBrowser.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/Window.h"

#include <QPointer>
#include <QQmlEngine>
#include <QSet>

namespace kelo {

namespace {

// Acts as the browser's delegate. Picker mode answers thumbnails and selection, and the selection
// is kept in `selected`.
class GeneratedPhotos : public QObject, public PVPhotoBrowserDelegate {
public:
    GeneratedPhotos(int count, bool picker, QObject *parent) : QObject(parent), m_count(count), m_picker(picker) {}
    int answeredOperations() const override
    {
        return m_picker ? ThumbPhotoAtIndex | IsPhotoSelectedAtIndex | PhotoAtIndexSelectedChanged : 0;
    }
    int numberOfPhotosInPhotoBrowser(PVPhotoBrowser *) override { return m_count; }
    PVPhotoPtr photoBrowserPhotoAtIndex(PVPhotoBrowser *, int index) override
    {
        // Every call makes a new 600×800 image, with the hue stepping 47° per index. Index 8 gives
        // 376 mod 360 = 16. Thumbnails are the same images.
        QImage image(600, 800, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((index * 47) % 360, 160, 220));
        return PVPhoto::photoWithImage(image);
    }
    PVPhotoPtr photoBrowserThumbPhotoAtIndex(PVPhotoBrowser *browser, int index) override
    {
        return photoBrowserPhotoAtIndex(browser, index);
    }
    bool photoBrowserIsPhotoSelectedAtIndex(PVPhotoBrowser *, int index) override { return selected.contains(index); }
    void photoBrowserPhotoAtIndexSelectedChanged(PVPhotoBrowser *, int index, bool on) override
    {
        if (on)
            selected.insert(index);
        else
            selected.remove(index);
    }
    QSet<int> selected;

private:
    int m_count;
    bool m_picker;
};

// Becomes null once its browser parent is destroyed, and selectedCount then returns 0.
QPointer<GeneratedPhotos> g_last;

} // namespace

PhotoBrowserScreens *PhotoBrowserScreens::create(QQmlEngine *, QJSEngine *)
{
    return new PhotoBrowserScreens();
}

QObject *PhotoBrowserScreens::showPhotoBrowser(int count, bool picker, bool swipeToDismiss)
{
    Window *window = AppDelegate::sharedWindow();
    // With no window, nothing is created.
    if (!window)
        return nullptr;
    auto *holder = new ViewController();
    // The window's root becomes an empty holder that the browser is presented from.
    window->setRootViewController(holder);
    auto *browser = new PVPhotoBrowser();
    // The delegate is parented to the browser, so the two live together.
    auto *photos = new GeneratedPhotos(count, picker, browser);
    browser->setDelegate(photos, photos);
    browser->displayNavArrows = true;
    browser->displaySelectionButtons = picker;
    browser->setStartOnGrid(picker);
    browser->enableSwipeToDismiss = swipeToDismiss;
    g_last = photos;
    browser->presentFrom(holder, false);
    // This keeps the QML engine from deleting the browser it receives.
    QQmlEngine::setObjectOwnership(browser, QQmlEngine::CppOwnership);
    return browser;
}

int PhotoBrowserScreens::selectedCount() const
{
    return g_last ? int(g_last->selected.size()) : 0;
}

} // namespace kelo
