/*
 * Lays out the browser's thumbnail grid and manages its cells. Layout values are picked once from
 * the screen's longer side. Item size, gutter and margin follow the view's orientation, and the
 * scroll offset starts above the content inset. Cells come from dequeueReusableCell, are filled by
 * configureCell, emptied by didEndDisplayingCell and dropped by releaseCell. The controller tracks
 * them with weak pointers and deletes any survivors when it is destroyed. The photo count,
 * selection state and images come from the browser.
 */
#include "PVGridViewController.h"

#include <QSignalBlocker>

#include "PVPhotoBrowser.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace kelo {

PVGridViewController::PVGridViewController(PVPhotoBrowser *browser, QObject *parent)
    : QObject(parent), m_browser(browser)
{
    // The longer side is used as the screen height, so landscape gets the same values; without a
    // browser a height of 667 is assumed.
    const double screenHeight = browser ? std::max(browser->viewSize().height(), browser->viewSize().width()) : 667;
    m_values = layoutValuesForScreenHeight(screenHeight);
    m_contentOffsetY = -contentInsetTop();
}

PVGridViewController::~PVGridViewController()
{
    for (const QPointer<PVGridCell> &cell : std::as_const(m_cells))
        delete cell.data();
}

PVGridViewController::LayoutValues PVGridViewController::layoutValuesForScreenHeight(double screenHeight, bool tablet)
{
    // Field order is columns, landscape columns, margin, landscape margin, gutter, landscape
    // gutter; a 480-point phone gets 4 landscape columns and a landscape margin of 1.
    if (tablet)
        return {6, 8, 1, 1, 2, 2};
    if (std::abs(screenHeight - 480) < 0.5)
        return {3, 4, 0, 1, 1, 2};
    return {3, 5, 0, 0, 1, 2};
}

int PVGridViewController::count() const
{
    return m_browser ? m_browser->numberOfPhotos() : 0;
}

int PVGridViewController::columns(double width, double height) const
{
    return int(width < height ? m_values.columns : m_values.columnsLandscape);
}

double PVGridViewController::gutter(double width, double height) const
{
    return width < height ? m_values.gutter : m_values.gutterLandscape;
}

double PVGridViewController::margin(double width, double height) const
{
    return width < height ? m_values.margin : m_values.marginLandscape;
}

double PVGridViewController::itemSize(double width, double height) const
{
    const int cols = columns(width, height);
    if (cols <= 0 || width <= 0)
        return 0;
    // Worked: a 375-wide portrait view with 3 columns, gutter 1 and margin 0 gives floor((375 - 2
    // - 0) / 3) = 124.
    return std::floor((width - gutter(width, height) * (cols - 1) - 2 * margin(width, height)) / cols);
}

double PVGridViewController::contentInsetTop() const
{
    const double navigationBarBottom = m_browser ? m_browser->navigationBarBottom() : 64;
    const QSizeF view = m_browser ? m_browser->viewSize() : QSizeF(375, 667);
    return navigationBarBottom + gutter(view.width(), view.height());
}

void PVGridViewController::adjustOffsetsAsRequired()
{
    // An initial offset, when one was set, replaces the current one before the current photo's row
    // is checked.
    if (m_initialContentOffsetY != kNoOffset)
        m_contentOffsetY = m_initialContentOffsetY;
    const int n = count();
    if (n > 0 && m_browser) {
        const QSizeF view = m_browser->viewSize();
        const double item = itemSize(view.width(), view.height());
        const double gap = gutter(view.width(), view.height());
        const int cols = std::max(1, columns(view.width(), view.height()));
        // Example: with 124-point items, gutter 1 and current index 7 in 3 columns, the row is 2
        // and the item spans 250 to 374.
        const int row = std::clamp(m_browser->currentIndex(), 0, n - 1) / cols;
        const double top = margin(view.width(), view.height()) + row * (item + gap);
        const double bottom = top + item;
        // Not among the visible items: scrolled in by the least amount, as a collection view does
        // without a preferred position.
        const bool visible = bottom > m_contentOffsetY && top < m_contentOffsetY + view.height();
        if (!visible) {
            // Scrolling up also leaves room for the inset under the navigation bar; scrolling down
            // lines the item's bottom up with the view's bottom.
            if (top < m_contentOffsetY)
                m_contentOffsetY = top - contentInsetTop();
            else
                m_contentOffsetY = bottom - view.height();
        }
    }
    emit contentOffsetChanged();
}

PVGridCell *PVGridViewController::dequeueReusableCell()
{
    auto *cell = new PVGridCell(this);
    m_cells.append(cell);
    return cell;
}

void PVGridViewController::configureCell(PVGridCell *cell, int index)
{
    if (!cell || !m_browser)
        return;
    PVPhotoPtr photo = m_browser->thumbPhotoAtIndex(index);
    // Set only when the photo has no size yet: twice the item side, for example 248 pixels for a
    // 124-point item.
    if (photo && !photo->thumbnailPixelSize().isValid()) {
        // Decoded at the cell's pixel size, not as a full-screen image.
        const QSizeF view = m_browser->viewSize();
        const int side = int(std::ceil(itemSize(view.width(), view.height()) * 2));
        photo->setThumbnailPixelSize(QSize(side, side));
    }
    {
        // One change notice for the whole set-up: the cell's item re-reads everything on each.
        const QSignalBlocker quiet(cell);
        cell->setGridController(this);
        cell->setSelectionMode(m_selectionMode);
        cell->setIsSelected(m_browser->photoIsSelectedAtIndex(index));
        cell->setIndex(index);
        cell->setPhoto(photo);
        // displayImage is called only when the browser already has an image; otherwise the cell
        // waits for the loading-ended notification.
        if (!m_browser->imageForPhoto(photo).isNull())
            cell->displayImage();
    }
    emit cell->changed();
}

void PVGridViewController::didEndDisplayingCell(PVGridCell *cell)
{
    if (!cell)
        return;
    // A thumbnail that leaves the screen lets go of its image, so the grid's memory does not grow
    // with the album; the library's bounded thumbnail cache makes coming back cheap.
    if (PVPhotoPtr photo = cell->photo()) {
        photo->cancelAnyLoading();
        photo->unloadUnderlyingImage();
    }
    cell->prepareForReuse();
}

void PVGridViewController::releaseCell(PVGridCell *cell)
{
    if (!cell)
        return;
    m_cells.removeAll(cell);
    // The cell is taken out of the list so the destructor's sweep does not delete it a second
    // time.
    cell->deleteLater();
}

void PVGridViewController::didSelectItem(int index)
{
    if (!m_browser)
        return;
    // Opens the tapped photo's page: the browser moves to that index and the grid is hidden.
    m_browser->setCurrentPhotoIndex(index);
    m_browser->hideGrid();
}

void PVGridViewController::viewWillDisappear()
{
    // Only loading is cancelled here; cells keep their photos.
    for (const QPointer<PVGridCell> &cell : std::as_const(m_cells))
        if (cell && cell->photo())
            cell->photo()->cancelAnyLoading();
}

QList<PVGridCell *> PVGridViewController::liveCells() const
{
    QList<PVGridCell *> out;
    for (const QPointer<PVGridCell> &cell : m_cells)
        if (cell)
            out.append(cell);
    return out;
}

} // namespace kelo
