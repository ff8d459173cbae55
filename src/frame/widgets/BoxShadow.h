#pragma once
// The soft shadow of a rounded box: the box's shape in `color`, blurred by `blur` points (a
// Gaussian of that standard deviation) and spread past the box by `extent`. Lay it under the box,
// moved by the shadow's offset:
//   BoxShadow { x: box.x + 2 - extent; y: box.y + 2 - extent; boxWidth: box.width; boxHeight: box.height; radius: 5; blur: 2 }
// Painted into the item's own texture, so every scene-graph backend (the software one included)
// draws it the same.
#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class BoxShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY shapeChanged)
    Q_PROPERTY(qreal boxWidth READ boxWidth WRITE setBoxWidth NOTIFY shapeChanged)
    Q_PROPERTY(qreal boxHeight READ boxHeight WRITE setBoxHeight NOTIFY shapeChanged)
    // How far the blur reaches past the box on each side.
    Q_PROPERTY(qreal extent READ extent NOTIFY shapeChanged)
public:
    explicit BoxShadow(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    qreal blur() const { return m_blur; }
    void setBlur(qreal blur);
    qreal boxWidth() const { return m_boxWidth; }
    void setBoxWidth(qreal width);
    qreal boxHeight() const { return m_boxHeight; }
    void setBoxHeight(qreal height);
    qreal extent() const;

    void paint(QPainter *painter) override;

    // The shadow's picture: a box of that size in `color`, blurred, with `extent` around it.
    static QImage render(QSizeF box, qreal radius, qreal blur, const QColor &color);

signals:
    void shapeChanged();

private:
    void changed();

    QColor m_color = QColor(0, 0, 0, 204);
    qreal m_radius = 0;
    qreal m_blur = 0;
    qreal m_boxWidth = 0;
    qreal m_boxHeight = 0;
};

} // namespace kelo
