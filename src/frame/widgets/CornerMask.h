#pragma once
// Rounds the corners of what lies under it: paints `color` over the item's area outside a rounded
// rectangle of `radius`, so a square picture under it looks rounded on a background of that colour.
//   Rectangle { RemoteImage { anchors.fill: parent } CornerMask { anchors.fill: parent; radius: 5; color: "white" } }
// Painted into the item's own texture rather than drawn as a path node, which the software renderer
// lets paint past the clip of the list it scrolls in.
#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class CornerMask : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
public:
    explicit CornerMask(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

    void paint(QPainter *painter) override;

signals:
    void colorChanged();
    void radiusChanged();

private:
    QColor m_color = Qt::white;
    qreal m_radius = 0;
};

} // namespace kelo
