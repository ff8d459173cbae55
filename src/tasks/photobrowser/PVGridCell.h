#pragma once
// One thumbnail of the grid: the image (aspect fill), a video mark, the loading ring, the failure
// image, and in selection mode a small selection button that acts on touch-down and shows once
// the thumbnail is there.
#include "PVPhoto.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class PVGridViewController;

class PVGridCell : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PVGridCellModel)
    QML_UNCREATABLE("made by the grid")
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(QString imageSource READ imageSource NOTIFY changed)
    Q_PROPERTY(bool ringVisible READ ringVisible NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(bool failureVisible READ failureVisible NOTIFY changed)
    Q_PROPERTY(bool videoMarkVisible READ videoMarkVisible NOTIFY changed)
    Q_PROPERTY(bool selectionButtonVisible READ selectionButtonVisible NOTIFY changed)
    Q_PROPERTY(bool isSelected READ isSelected NOTIFY changed)
    Q_PROPERTY(double imageAlpha READ imageAlpha NOTIFY changed)
    // The selected button's image when the browser names its own (customImageSelectedSmallIconName),
    // else empty for the bundle's.
    Q_PROPERTY(QString selectedIconSource READ selectedIconSource NOTIFY changed)
public:
    explicit PVGridCell(QObject *parent = nullptr);

    PVGridViewController *gridController() const { return m_grid; }
    void setGridController(PVGridViewController *grid);
    QString selectedIconSource() const { return m_selectedIconSource; }
    int index() const { return m_index; }
    void setIndex(int index);
    PVPhotoPtr photo() const { return m_photo; }
    void setPhoto(PVPhotoPtr photo);
    bool selectionMode() const { return m_selectionMode; }
    void setSelectionMode(bool mode) { m_selectionMode = mode; }
    bool isSelected() const { return m_isSelected; }
    void setIsSelected(bool selected);

    void displayImage();
    void showImageFailure();
    void hideImageFailure();
    void showLoadingIndicator();
    void hideLoadingIndicator();
    void prepareForReuse();

    QString imageSource() const { return m_imageSource; }
    bool ringVisible() const { return m_ringVisible; }
    double progress() const { return m_progress; }
    bool failureVisible() const { return m_failureVisible; }
    bool videoMarkVisible() const { return m_videoMark; }
    bool selectionButtonVisible() const { return m_selectionButtonVisible; }
    double imageAlpha() const { return m_pressed ? 0.6 : 1.0; }

    // The selection button went down.
    Q_INVOKABLE void selectionButtonPressed();
    Q_INVOKABLE void setPressed(bool pressed);

signals:
    void changed();

private:
    QPointer<PVGridViewController> m_grid;
    int m_index = -1;
    PVPhotoPtr m_photo;
    bool m_selectionMode = false;
    bool m_isSelected = false;
    QString m_imageSource;
    QString m_selectedIconSource;
    bool m_ringVisible = false;
    double m_progress = 0;
    bool m_failureVisible = false;
    bool m_videoMark = false;
    bool m_selectionButtonVisible = false;
    bool m_pressed = false;
};

} // namespace kelo
