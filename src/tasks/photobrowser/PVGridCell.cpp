/*
 * Keeps one grid thumbnail's state for its QML item: the photo and index it shows, whether the
 * image, loading ring, failure image or selection button is visible, and the load progress. It
 * listens to the photo progress and loading-ended notifications and acts only when the
 * notification's photo is the one it holds now, so a recycled cell ignores its old photo. The grid
 * controller fills it through setPhoto and the other setters and clears it with prepareForReuse;
 * every change goes out through the single changed signal.
 */
#include "PVGridCell.h"

#include "PVGridViewController.h"
#include "PVPhotoBrowser.h"
#include "base/NotificationCenter.h"

#include <QVariantMap>

namespace kelo {

PVGridCell::PVGridCell(QObject *parent) : QObject(parent)
{
    NotificationCenter *center = NotificationCenter::defaultCenter();
    // Progress is handed to this object's thread by a queued call. The photo check runs there, so
    // any reuse in between is seen, and the value is clamped to 0..1.
    center->addObserver(this, QString::fromLatin1(PVPHOTO_PROGRESS_NOTIFICATION), [this](const QVariant &object) {
        const QVariantMap info = object.toMap();
        QObject *photo = info.value(QStringLiteral("photo")).value<QObject *>();
        const double progress = info.value(QStringLiteral("progress")).toDouble();
        QMetaObject::invokeMethod(this, [this, photo, progress] {
            if (!m_photo || m_photo.data() != photo)
                return;
            m_progress = std::clamp(progress, 0.0, 1.0);
            emit changed();
        }, Qt::QueuedConnection);
    });
    center->addObserver(this, QString::fromLatin1(PVPHOTO_LOADING_DID_END_NOTIFICATION), [this](const QVariant &object) {
        if (!m_photo || m_photo.data() != object.value<QObject *>())
            return;
        // A load that ended without an image shows the failure image; in either case the ring is
        // hidden.
        if (!m_photo->underlyingImage().isNull())
            displayImage();
        else
            showImageFailure();
        hideLoadingIndicator();
    });
}

void PVGridCell::setGridController(PVGridViewController *grid)
{
    m_grid = grid;
    const QString name = grid && grid->browser() ? grid->browser()->customImageSelectedSmallIconName : QString();
    const QString source = name.isEmpty() ? QString() : QStringLiteral("qrc:/qt/qml/Kelo/Tasks/images/") + name + QStringLiteral(".png");
    if (source != m_selectedIconSource) {
        m_selectedIconSource = source;
        emit changed();
    }
}

void PVGridCell::setIndex(int index)
{
    m_index = index;
    emit changed();
}

void PVGridCell::setIsSelected(bool selected)
{
    m_isSelected = selected;
    emit changed();
}

void PVGridCell::setPhoto(PVPhotoPtr photo)
{
    m_photo = std::move(photo);
    m_imageSource.clear();
    m_videoMark = m_photo && m_photo->respondsTo(PVPhoto::Operation::IsVideo) && m_photo->isVideo();
    // A photo that already holds its image only hides the ring, and the grid calls displayImage
    // afterwards. A photo still without an image restarts progress at 0 with the ring up. No photo
    // at all shows the failure image.
    if (m_photo) {
        if (!m_photo->underlyingImage().isNull()) {
            hideLoadingIndicator();
        } else {
            m_progress = 0;
            showLoadingIndicator();
            hideImageFailure();
        }
    } else {
        showImageFailure();
    }
    emit changed();
}

void PVGridCell::displayImage()
{
    m_imageSource = m_photo ? m_photo->imageSource() : QString();
    m_selectionButtonVisible = m_selectionMode;
    m_failureVisible = false;
    m_ringVisible = false;
    emit changed();
}

void PVGridCell::showImageFailure()
{
    // A photo that reports an intended empty image gets no failure image.
    if (!(m_photo && m_photo->respondsTo(PVPhoto::Operation::EmptyImage) && m_photo->emptyImage()))
        m_failureVisible = true;
    m_ringVisible = false;
    m_imageSource.clear();
    emit changed();
}

void PVGridCell::hideImageFailure()
{
    m_failureVisible = false;
    emit changed();
}

void PVGridCell::showLoadingIndicator()
{
    m_ringVisible = true;
    emit changed();
}

void PVGridCell::hideLoadingIndicator()
{
    m_ringVisible = false;
    emit changed();
}

void PVGridCell::prepareForReuse()
{
    m_photo.reset();
    m_grid = nullptr;
    m_imageSource.clear();
    m_progress = 0;
    m_selectionButtonVisible = false;
    m_failureVisible = false;
    m_pressed = false;
    emit changed();
}

void PVGridCell::selectionButtonPressed()
{
    if (!m_selectionMode || !m_grid || !m_grid->browser())
        return;
    setIsSelected(m_grid->browser()->toggleSelection(m_isSelected, m_index));
}

void PVGridCell::setPressed(bool pressed)
{
    m_pressed = pressed;
    emit changed();
}

} // namespace kelo
