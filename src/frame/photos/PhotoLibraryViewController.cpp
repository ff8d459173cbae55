#include "PhotoLibraryViewController.h"

#include "base/Storyboard.h"
#include "photos/PhotoLibrary.h"

namespace kelo {

PhotoLibraryViewController::PhotoLibraryViewController(QObject *parent) : ViewController(parent)
{
    setTitle(QStringLiteral("照片"));
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Frame"), QStringLiteral("PhotoLibraryViewController")));
}

void PhotoLibraryViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_loading = true;
    emit photosChanged();
    PhotoLibrary *library = PhotoLibrary::current();
    const auto finished = [this](const QList<QUrl> &assets) {
        m_assets = assets;
        m_photos.clear();
        // The grid draws the files of the pictures folder; another library shows its addresses.
        auto *local = qobject_cast<LocalPhotoLibrary *>(PhotoLibrary::current());
        for (const QUrl &asset : assets) {
            const QString path = local ? local->pathForUrl(asset) : QString();
            m_photos.append(path.isEmpty() ? asset : QUrl::fromLocalFile(path));
        }
        m_loading = false;
        emit photosChanged();
    };
    library->enumerateAssets(this, finished, [finished] { finished({}); });
}

void PhotoLibraryViewController::selectPhotoAtIndex(int index)
{
    if (index < 0 || index >= m_assets.size())
        return;
    PhotoLibrary::current()->assetForUrl(
        m_assets.at(index), this,
        [this](bool found, const QImage &image) {
            if (!found || image.isNull()) {
                makeToast(QStringLiteral("无法读取这张图片"));
                return;
            }
            finish(image);
        },
        [this] { makeToast(QStringLiteral("无法读取这张图片")); });
}

void PhotoLibraryViewController::cancelAction()
{
    finish(QImage());
}

void PhotoLibraryViewController::finish(const QImage &image)
{
    Answer answer = std::exchange(m_answer, {});
    dismissViewControllerAnimated(true);
    if (answer)
        answer(image);
}

} // namespace kelo
