#include "BoxShadow.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace kelo {

namespace {

// A Gaussian kernel of standard deviation `sigma`, reaching `reach` pixels each side, summing to 1.
std::vector<float> kernel(qreal sigma, int reach)
{
    std::vector<float> weights(size_t(2 * reach + 1));
    float sum = 0;
    for (int i = -reach; i <= reach; ++i) {
        const float w = float(std::exp(-(i * i) / (2 * sigma * sigma)));
        weights[size_t(i + reach)] = w;
        sum += w;
    }
    for (float &w : weights)
        w /= sum;
    return weights;
}

// Blurs the alpha plane in place, first along rows, then along columns.
void blurAlpha(std::vector<float> &alpha, int width, int height, const std::vector<float> &weights)
{
    const int reach = int(weights.size() / 2);
    std::vector<float> pass(alpha.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            for (int k = -reach; k <= reach; ++k) {
                const int at = x + k;
                if (at >= 0 && at < width)
                    sum += alpha[size_t(y * width + at)] * weights[size_t(k + reach)];
            }
            pass[size_t(y * width + x)] = sum;
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            for (int k = -reach; k <= reach; ++k) {
                const int at = y + k;
                if (at >= 0 && at < height)
                    sum += pass[size_t(at * width + x)] * weights[size_t(k + reach)];
            }
            alpha[size_t(y * width + x)] = sum;
        }
}

} // namespace

BoxShadow::BoxShadow(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setFillColor(Qt::transparent);
}

qreal BoxShadow::extent() const
{
    // Three standard deviations hold all but a trace of the blur.
    return std::ceil(3 * m_blur);
}

void BoxShadow::changed()
{
    update();
    emit shapeChanged();
}

void BoxShadow::setColor(const QColor &color)
{
    if (color != m_color) {
        m_color = color;
        changed();
    }
}

void BoxShadow::setRadius(qreal radius)
{
    if (radius != m_radius) {
        m_radius = radius;
        changed();
    }
}

void BoxShadow::setBlur(qreal blur)
{
    if (blur != m_blur && blur >= 0) {
        m_blur = blur;
        changed();
    }
}

void BoxShadow::setBoxWidth(qreal width)
{
    if (width != m_boxWidth) {
        m_boxWidth = width;
        changed();
    }
}

void BoxShadow::setBoxHeight(qreal height)
{
    if (height != m_boxHeight) {
        m_boxHeight = height;
        changed();
    }
}

QImage BoxShadow::render(QSizeF box, qreal radius, qreal blur, const QColor &color)
{
    const int reach = int(std::ceil(3 * blur));
    const int width = int(std::ceil(box.width())) + 2 * reach;
    const int height = int(std::ceil(box.height())) + 2 * reach;
    if (box.isEmpty() || width <= 0 || height <= 0)
        return {};
    // The box's coverage, antialiased, then blurred as a plane of floats.
    QImage shape(width, height, QImage::Format_Alpha8);
    shape.fill(0);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(reach, reach), box), radius, radius);
        painter.fillPath(path, Qt::black);
    }
    std::vector<float> alpha(size_t(width * height));
    for (int y = 0; y < height; ++y) {
        const uchar *line = shape.constScanLine(y);
        for (int x = 0; x < width; ++x)
            alpha[size_t(y * width + x)] = line[x] / 255.f;
    }
    if (blur > 0)
        blurAlpha(alpha, width, height, kernel(blur, reach));

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float a = alpha[size_t(y * width + x)] * float(color.alphaF());
            line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), qBound(0, int(a * 255 + 0.5f), 255)));
        }
    }
    return image;
}

void BoxShadow::paint(QPainter *painter)
{
    const QImage image = render(QSizeF(m_boxWidth, m_boxHeight), m_radius, m_blur, m_color);
    if (!image.isNull())
        painter->drawImage(QPointF(0, 0), image);
}

} // namespace kelo
