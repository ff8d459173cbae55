#pragma once
// Pictures folders and delegates for the photo tests.
#include "photobrowser/PVPhoto.h"
#include "photobrowser/PVPhotoBrowser.h"
#include "photobrowser/PVPhotoBrowserDelegate.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace kelo::test {

// Writes a w x h image file; `secondsAgo` sets its modification time.
inline QString writePicture(const QString &path, int w, int h, qint64 secondsAgo = 0, const char *format = "JPEG")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(40 + (w % 200), 120, 200));
    image.save(path, format);
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime);
    return path;
}

inline QByteArray jpegBytes(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// A small JPEG whose header claims w x h (the frame header rewritten): Qt reads it as a picture of
// that size whose missing data is grey, so a camera-sized file costs a few hundred bytes.
inline QByteArray jpegClaiming(int w, int h)
{
    QByteArray bytes = jpegBytes(16, 16);
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    if (frame < 0)
        return {};
    bytes[frame + 5] = char(h >> 8);
    bytes[frame + 6] = char(h & 0xFF);
    bytes[frame + 7] = char(w >> 8);
    bytes[frame + 8] = char(w & 0xFF);
    return bytes;
}

inline QString writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// A PNG of w x h in one colour: small on disk however many pixels it has.
inline QString writeLargePng(const QString &path, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(0);
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, "PNG");
    return path;
}

// Photos made from images in memory; records every delegate call it answers.
class ImagesDelegate : public QObject, public PVPhotoBrowserDelegate {
public:
    explicit ImagesDelegate(int count, int answered = 0, QSize size = QSize(640, 960))
        : m_count(count), m_answered(answered), m_size(size)
    {
    }
    int answeredOperations() const override { return m_answered; }
    int numberOfPhotosInPhotoBrowser(PVPhotoBrowser *) override { return m_count; }
    PVPhotoPtr photoBrowserPhotoAtIndex(PVPhotoBrowser *, int index) override
    {
        if (index < 0 || index >= m_count)
            return {};
        QImage image(m_size, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((index * 37) % 360, 200, 200));
        auto photo = slowIndexes.contains(index) ? PVPhoto::photoWithURL(QUrl(QStringLiteral("http://127.0.0.1:9/never.jpg")))
                                                 : PVPhoto::photoWithImage(image);
        if (!captions.isEmpty())
            photo->setCaption(captions.value(index));
        return photo;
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
    void photoBrowserDidFinishModalPresentation(PVPhotoBrowser *) override { ++finished; }
    void photoBrowserOverMaxSelectedCount(PVPhotoBrowser *browser) override { overMaxFrom.append(browser); }
    void photoBrowserDidDisplayPhotoAtIndex(PVPhotoBrowser *, int index) override { displayed.append(index); }

    int m_count;
    int m_answered;
    QSize m_size;
    QSet<int> selected;
    QSet<int> slowIndexes;
    QStringList captions;
    int finished = 0;
    QList<PVPhotoBrowser *> overMaxFrom;
    QList<int> displayed;
};

} // namespace kelo::test
