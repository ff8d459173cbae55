#include "DoTaskUploadImagesView.h"

#include "photos/PhotoImageStore.h"

#include <QVariantMap>

namespace kelo {

DoTaskUploadImagesView::DoTaskUploadImagesView(double width, DoTaskUploadViewType type, QObject *parent)
    : QObject(parent), m_width(width), m_type(type)
{
}

DoTaskUploadImagesView::~DoTaskUploadImagesView()
{
    for (const UploadPhotoEntry &entry : std::as_const(m_entries))
        PhotoImageStore::remove(entry.imageSource);
}

void DoTaskUploadImagesView::setImagesArr(const QList<UploadPhotoEntry> &entries)
{
    for (const UploadPhotoEntry &entry : std::as_const(m_entries))
        PhotoImageStore::remove(entry.imageSource);
    m_entries.clear();
    for (UploadPhotoEntry entry : entries) {
        entry.id = m_nextId++;
        entry.imageSource = PhotoImageStore::insert(entry.image);
        m_entries.append(entry);
    }
    reloadData();
}

quint64 DoTaskUploadImagesView::appendEntry(const QUrl &url, const QImage &image)
{
    UploadPhotoEntry entry;
    entry.url = url;
    entry.image = image;
    entry.id = m_nextId++;
    entry.imageSource = PhotoImageStore::insert(image);
    m_entries.append(entry);
    return entry.id;
}

bool DoTaskUploadImagesView::setImageForEntry(quint64 id, const QImage &image)
{
    for (UploadPhotoEntry &entry : m_entries) {
        if (entry.id != id)
            continue;
        PhotoImageStore::remove(entry.imageSource);
        entry.image = image;
        entry.imageSource = PhotoImageStore::insert(image);
        return true;
    }
    return false;
}

bool DoTaskUploadImagesView::isContainUrl(const QUrl &url) const
{
    const QString text = url.toString(QUrl::FullyEncoded);
    for (const UploadPhotoEntry &entry : m_entries)
        if (!entry.url.isEmpty() && entry.url.toString(QUrl::FullyEncoded) == text)
            return true;
    return false;
}

void DoTaskUploadImagesView::deleteUrlWithUrl(const QUrl &url)
{
    const QString text = url.toString(QUrl::FullyEncoded);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (!m_entries.at(i).url.isEmpty() && m_entries.at(i).url.toString(QUrl::FullyEncoded) == text) {
            PhotoImageStore::remove(m_entries.at(i).imageSource);
            m_entries.removeAt(i);
            return;
        }
    }
}

void DoTaskUploadImagesView::deleteCellAction(int tag)
{
    if (!isEditable() || tag < 0 || tag >= m_entries.size())
        return;
    PhotoImageStore::remove(m_entries.at(tag).imageSource);
    m_entries.removeAt(tag);
    resetViewHeight();
    // Tags are the tiles' indexes, so the following tiles' buttons move down by one with them.
    emit reloaded();
}

void DoTaskUploadImagesView::setScreenshots(const QList<QUrl> &urls)
{
    m_shots = urls;
    reloadData();
}

void DoTaskUploadImagesView::reloadData()
{
    resetViewHeight();
    emit reloaded();
}

void DoTaskUploadImagesView::resetViewHeight()
{
    const int n = tileCount();
    const double height = ((n + 2) / 3) * 100;
    if (height != m_height) {
        m_height = height;
        emit heightChanged();
        if (m_resize)
            m_resize();
    }
}

QVariantList DoTaskUploadImagesView::tiles() const
{
    QVariantList out;
    if (isEditable()) {
        for (int i = 0; i < m_entries.size(); ++i)
            out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("photo")},
                                   {QStringLiteral("source"), m_entries.at(i).imageSource},
                                   {QStringLiteral("tag"), i}});
        out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("add")}, {QStringLiteral("tag"), int(m_entries.size())}});
    } else {
        for (int i = 0; i < m_shots.size(); ++i)
            out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("shot")},
                                   {QStringLiteral("source"), m_shots.at(i).toString()},
                                   {QStringLiteral("tag"), i}});
    }
    return out;
}

void DoTaskUploadImagesView::tileTapped(int index)
{
    if (m_tileTap)
        m_tileTap(index);
}

} // namespace kelo
