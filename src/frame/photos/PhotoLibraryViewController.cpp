#include "PhotoLibraryViewController.h"

#include "base/Storyboard.h"

#include <QDirIterator>
#include <QFutureWatcher>
#include <QImageReader>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace kelo {

PhotoLibraryViewController::PhotoLibraryViewController(QObject *parent)
    : ViewController(parent), m_folder(picturesFolder())
{
    setTitle(QStringLiteral("照片"));
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Frame"), QStringLiteral("PhotoLibraryViewController")));
}

QString PhotoLibraryViewController::picturesFolder()
{
    const QString configured = qEnvironmentVariable("KELO_PICTURES_DIR");
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QStringList PhotoLibraryViewController::listPictures(const QString &folder)
{
    QStringList files;
    if (folder.isEmpty())
        return files;
    QDirIterator it(folder, {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
                             QStringLiteral("*.JPG"), QStringLiteral("*.JPEG"), QStringLiteral("*.PNG")},
                    QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    std::sort(files.begin(), files.end());
    return files;
}

void PhotoLibraryViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_loading = true;
    emit photosChanged();
    auto *watcher = new QFutureWatcher<QStringList>(this);
    connect(watcher, &QFutureWatcher<QStringList>::finished, this, [this, watcher] {
        m_photos.clear();
        for (const QString &file : watcher->result())
            m_photos.append(QUrl::fromLocalFile(file));
        m_loading = false;
        emit photosChanged();
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(&PhotoLibraryViewController::listPictures, m_folder));
}

void PhotoLibraryViewController::selectPhotoAtIndex(int index)
{
    if (index < 0 || index >= m_photos.size())
        return;
    QImageReader reader(m_photos.at(index).toLocalFile());
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        makeToast(QStringLiteral("无法读取这张图片"));
        return;
    }
    finish(image);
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
