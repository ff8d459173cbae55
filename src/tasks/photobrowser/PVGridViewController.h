#pragma once
// The browser's thumbnail grid: square cells, three a row on a phone in portrait, under the
// navigation bar; in selection mode each cell carries a small selection button. A cell tap opens
// that photo's page. PVGridViewController.qml draws it with a recycling GridView whose delegates
// each hold one PVGridCell.
#include "PVGridCell.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class PVPhotoBrowser;

class PVGridViewController : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PVGridController)
    QML_UNCREATABLE("made by the browser")
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(bool selectionMode READ selectionMode CONSTANT)
    Q_PROPERTY(double contentOffsetY READ contentOffsetY NOTIFY contentOffsetChanged)
    Q_PROPERTY(double contentInsetTop READ contentInsetTop CONSTANT)
public:
    struct LayoutValues {
        double columns, columnsLandscape, margin, marginLandscape, gutter, gutterLandscape;
    };
    static constexpr double kNoOffset = -1e9;

    explicit PVGridViewController(PVPhotoBrowser *browser, QObject *parent = nullptr);
    ~PVGridViewController() override;

    PVPhotoBrowser *browser() const { return m_browser; }
    bool selectionMode() const { return m_selectionMode; }
    void setSelectionMode(bool mode) { m_selectionMode = mode; }
    void setInitialContentOffsetY(double y) { m_initialContentOffsetY = y; }
    int count() const;

    // Layout values of the device; a 480-point phone has its own.
    static LayoutValues layoutValuesForScreenHeight(double screenHeight, bool tablet = false);
    // Item side for a view `width` wide (portrait when width < height).
    Q_INVOKABLE double itemSize(double width, double height) const;
    Q_INVOKABLE double gutter(double width, double height) const;
    Q_INVOKABLE double margin(double width, double height) const;
    Q_INVOKABLE int columns(double width, double height) const;
    double contentInsetTop() const;

    double contentOffsetY() const { return m_contentOffsetY; }
    Q_INVOKABLE void setContentOffsetFromView(double y) { m_contentOffsetY = y; }
    void adjustOffsetsAsRequired();

    // --- cells
    Q_INVOKABLE kelo::PVGridCell *dequeueReusableCell();
    Q_INVOKABLE void configureCell(kelo::PVGridCell *cell, int index);
    Q_INVOKABLE void didEndDisplayingCell(kelo::PVGridCell *cell);
    Q_INVOKABLE void releaseCell(kelo::PVGridCell *cell);
    Q_INVOKABLE void didSelectItem(int index);
    void viewWillDisappear();
    QList<PVGridCell *> liveCells() const;

signals:
    void contentOffsetChanged();

private:
    QPointer<PVPhotoBrowser> m_browser;
    bool m_selectionMode = false;
    double m_initialContentOffsetY = kNoOffset;
    double m_contentOffsetY = 0;
    LayoutValues m_values;
    QList<QPointer<PVGridCell>> m_cells;
};

} // namespace kelo
