#pragma once
// A red dashed outline with rounded corners (radius 5, dash 5, gap 3, width 1) for a label:
//   Text { DottedlineBorder { anchors.fill: parent } }
// Painted into the item's own texture rather than drawn as a path node: the software renderer
// lets a path node paint past the clip of the card it sits in (over the bar when the card scrolls
// under it), while a painted texture keeps to every clip, rotated or not, on either renderer.
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class DottedlineBorder : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit DottedlineBorder(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;
};

} // namespace kelo
