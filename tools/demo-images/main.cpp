// Draws the demo images (logos, banners, start adverts, avatars) listed in a manifest:
// kelo-demo-images MANIFEST.json OUTPUT_DIR
// Each entry: {"path": "/upload/...", "kind": "logo|banner|header|start|avatar", "text", "sub", "color", "w", "h"}.
// An image is drawn the shape of the box a screen shows it in (w × h), since the screens crop it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

// The one family every font in this tool is built from.
const QString Family = QStringLiteral("WenQuanYi Micro Hei");

QFont fontOfPixels(int px, bool bold)
{
    QFont f(Family);
    // Sizes below 6 pixels are raised to 6.
    f.setPixelSize(qMax(6, px));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Largest pixel size (up to maxPx) at which text fits into width.
QFont fitted(const QString &text, int width, int maxPx, bool bold)
{
    // Steps down one pixel at a time from maxPx while the text is wider than width, stopping at 8,
    // so text too long for the box still comes out at 8 px.
    int px = maxPx;
    while (px > 8 && QFontMetrics(fontOfPixels(px, bold)).horizontalAdvance(text) > width)
        --px;
    return fontOfPixels(px, bold);
}

void drawLogo(QPainter &p, const QSize &size, const QColor &color, const QString &text)
{
    const QRectF r(0, 0, size.width(), size.height());
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, color.lighter(118));
    g.setColorAt(1, color.darker(108));
    QPainterPath path;
    path.addRoundedRect(r, size.width() * 0.18, size.height() * 0.18);
    p.fillPath(path, g);
    p.setPen(QColor(255, 255, 255, 60));
    p.setBrush(Qt::NoBrush);
    // A translucent outline circle, radius 0.35 of the width, centred near the top right and
    // partly cut off by the image's edge.
    p.drawEllipse(QPointF(size.width() * 0.85, size.height() * 0.15), size.width() * 0.35, size.width() * 0.35);
    p.setPen(Qt::white);
    // The text gets 80% of the width and at most 36% of the height for one or two characters, 30%
    // for longer ones; a 120×120 logo with two characters allows up to 43 px.
    p.setFont(fitted(text, int(size.width() * 0.8), int(size.height() * (text.size() <= 2 ? 0.36 : 0.3)), true));
    p.drawText(r, Qt::AlignCenter, text);
}

// An advert (a title, its line and the "立即查看" pill), a tall start screen, or with `header` the
// background strip over an express detail: title and line centred in the height, no pill.
void drawBanner(QPainter &p, const QSize &size, const QColor &color, const QString &title, const QString &sub, bool tall,
                bool header = false)
{
    const QRectF r(0, 0, size.width(), size.height());
    // Tall images shade top to bottom, wide ones left to right.
    QLinearGradient g(r.topLeft(), tall ? r.bottomLeft() : r.topRight());
    g.setColorAt(0, color.lighter(125));
    g.setColorAt(1, color.darker(115));
    p.fillRect(r, g);
    // soft circles for depth
    for (int i = 0; i < 6; ++i) {
        const qreal radius = size.width() * (0.12 + 0.05 * i);
        // Multiples of 37 and 61 taken mod 100 spread the six circles over the image in a fixed
        // pattern; i = 1 sits at 37% across and 81% down, with a radius of 17% of the width.
        const QPointF c(size.width() * ((i * 37) % 100) / 100.0, size.height() * ((i * 61 + 20) % 100) / 100.0);
        QRadialGradient rg(c, radius);
        rg.setColorAt(0, QColor(255, 255, 255, 55));
        rg.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(rg);
        p.drawEllipse(c, radius, radius);
    }
    // An 8% margin on each side bounds all title and line text.
    const int margin = int(size.width() * 0.08);
    const QRectF text(margin, 0, size.width() - 2 * margin, size.height());
    p.setPen(Qt::white);
    if (tall) {
        p.setFont(fitted(title, int(text.width()), size.width() / 7, true));
        const int titleH = QFontMetrics(p.font()).height();
        p.drawText(QRectF(text.left(), size.height() * 0.38, text.width(), titleH), Qt::AlignHCenter, title);
        p.setFont(fitted(sub, int(text.width()), size.width() / 18, false));
        p.drawText(QRectF(text.left(), size.height() * 0.38 + titleH * 1.3, text.width(), titleH), Qt::AlignHCenter, sub);
        p.setFont(fontOfPixels(size.width() / 28, false));
        p.setPen(QColor(255, 255, 255, 200));
        p.drawText(QRectF(0, size.height() * 0.88, size.width(), size.height() * 0.1), Qt::AlignHCenter, QStringLiteral("kelo · 青禾兼职"));
        return;
    }
    // The title may take up to a 3.2nd of the height in a header and a 4.4th in an advert; a 300
    // px high advert allows at most 68 px.
    p.setFont(fitted(title, int(text.width()), int(size.height() / (header ? 3.2 : 4.4)), true));
    const int titleH = QFontMetrics(p.font()).height();
    const QFont subFont = fitted(sub, int(text.width()), size.height() / (header ? 7 : 10), false);
    // A header centres the title (1.15 of its height) plus the line vertically; an advert puts the
    // title at 26% of the height.
    const qreal top = header ? (size.height() - titleH * 1.15 - QFontMetrics(subFont).height()) / 2 : size.height() * 0.26;
    p.drawText(QRectF(text.left(), top, text.width(), titleH), Qt::AlignLeft | Qt::AlignVCenter, title);
    if (!sub.isEmpty()) {
        p.setFont(subFont);
        p.drawText(QRectF(text.left(), top + titleH * 1.15, text.width(), titleH), Qt::AlignLeft | Qt::AlignTop, sub);
    }
    if (header)
        return;
    // a small "go" pill
    const QRectF pill(text.left(), size.height() * 0.75, size.height() * 0.55, size.height() * 0.14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    p.setPen(color.darker(120));
    p.setFont(fontOfPixels(int(pill.height() * 0.6), true));
    p.drawText(pill, Qt::AlignCenter, QStringLiteral("立即查看"));
}

void drawAvatar(QPainter &p, const QSize &size, const QColor &color, const QString &text)
{
    const QRectF r(0, 0, size.width(), size.height());
    p.fillRect(r, color.lighter(160));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(size.width() / 2.0, size.height() * 0.38), size.width() * 0.2, size.width() * 0.2);
    // The body ellipse is centred on the bottom edge, so only its upper half shows, as shoulders.
    p.drawEllipse(QPointF(size.width() / 2.0, size.height() * 1.0), size.width() * 0.38, size.width() * 0.32);
    p.setPen(Qt::white);
    p.setFont(fontOfPixels(int(size.width() * 0.2), true));
    p.drawText(QRectF(0, size.height() * 0.28, size.width(), size.height() * 0.2), Qt::AlignCenter, text);
}

} // namespace

int main(int argc, char **argv)
{
    // A QGuiApplication is needed before any QFont or QFontMetrics is used.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kelo-demo-images MANIFEST.json OUTPUT_DIR\n");
        return 2;
    }
    QFile manifest(QString::fromLocal8Bit(argv[1]));
    if (!manifest.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    int written = 0;
    // Unparsable JSON or a non-array top level yields no entries, so nothing is written and the
    // tool still exits 0.
    for (const QJsonValue &v : QJsonDocument::fromJson(manifest.readAll()).array()) {
        const QJsonObject e = v.toObject();
        const QSize size(e.value("w").toInt(), e.value("h").toInt());
        const QColor color(e.value("color").toString());
        const QString kind = e.value("kind").toString();
        // The leading slash is dropped so the path joins under OUTPUT_DIR instead of replacing it.
        const QString path = e.value("path").toString().mid(1);
        // PNGs get an alpha channel and a transparent background (a logo's rounded corners stay
        // see-through); other formats are opaque white.
        QImage image(size, path.endsWith(".png") ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        image.fill(path.endsWith(".png") ? Qt::transparent : Qt::white);
        {
            QPainter p(&image);
            p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
            if (kind == "logo")
                drawLogo(p, size, color, e.value("text").toString());
            else if (kind == "avatar")
                drawAvatar(p, size, color, e.value("text").toString());
            else
                drawBanner(p, size, color, e.value("text").toString(), e.value("sub").toString(),
                           kind == "start" || size.height() > size.width(), kind == "header");
        }
        const QString file = out.filePath(path);
        QDir().mkpath(QFileInfo(file).absolutePath());
        // JPEGs are saved at quality 82, other formats at the default; the first failed save stops
        // the run with exit 1, keeping images already written.
        if (!image.save(file, nullptr, path.endsWith(".jpg") ? 82 : -1)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        ++written;
    }
    std::printf("%d images written to %s\n", written, qPrintable(out.absolutePath()));
    return 0;
}
