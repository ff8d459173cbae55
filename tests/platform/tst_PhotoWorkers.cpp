// The photo library's own workers (full-screen decodes, thumbnails) end with the application
// object: once it is gone, no thread that decoding started runs on, so the process ends (and the
// leak checker stops it) with none of them running. A census of the process's threads before the
// application object and after it.
#include "photos/PhotoLibrary.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>
#include <cstdio>

namespace {

QSet<QString> runningThreads()
{
    const QStringList ids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(ids.begin(), ids.end());
}

QString threadName(const QString &id)
{
    QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(id));
    return comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll().trimmed()) : QString();
}

// Decodes on both kinds of worker, as the photo screens do, then lets the application object go.
// False when a decode did not come back.
bool decodeOnEveryWorker(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir pictures;
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    if (!picture.save(pictures.filePath(QStringLiteral("p.jpg"))))
        return false;
    kelo::LocalPhotoLibrary library(pictures.path());
    bool thumbnailCame = false;
    library.thumbnail(kelo::PhotoLibrary::urlForRelativePath(QStringLiteral("p.jpg")), QSize(32, 24), &app,
                      [&](const QImage &image) { thumbnailCame = !image.isNull(); });
    QFuture<QImage> decoded = QtConcurrent::run(kelo::PhotoLibrary::decodePool(), [&] {
        return kelo::PhotoLibrary::decodeFullScreen(pictures.filePath(QStringLiteral("p.jpg")));
    });
    return QTest::qWaitFor([&] { return thumbnailCame && decoded.isFinished(); }, 10000) && !decoded.result().isNull();
}

int photoWorkersEndWithTheApplication(int argc, char **argv)
{
    const QSet<QString> before = runningThreads();
    if (!decodeOnEveryWorker(argc, argv)) {
        std::fprintf(stderr, "FAIL!  : the decodes did not come back\n");
        return 1;
    }
    int left = 0;
    for (const QString &id : runningThreads() - before) {
        std::fprintf(stderr, "FAIL!  : thread \"%s\" still runs after the application object went\n",
                     qPrintable(threadName(id)));
        ++left;
    }
    if (left == 0)
        std::printf("PASS   : photoWorkersEndWithTheApplication\n");
    return left == 0 ? 0 : 1;
}

} // namespace

KELO_TEST_REGISTER_MAIN(photoWorkersEndWithTheApplication)
