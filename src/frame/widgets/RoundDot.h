#pragma once
// A round dot of `color` filling the item, drawn at the item's own size:
//   RoundDot { width: 7.5; height: 7.5; color: "#FA7800" }
// Painted into the item's own texture: the software renderer draws a small rounded Rectangle at a
// fractional size, or scaled, as a square, and a scaled picture of a circle comes out a rounded
// square; a dot that changes size is drawn anew at that size instead.
#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class RoundDot : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit RoundDot(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void colorChanged();

private:
    QColor m_color = Qt::black;
};

} // namespace kelo
