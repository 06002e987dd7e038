#include "ui/PanelBackgroundPainter.h"

#include "companion/WallpaperCatalog.h"
#include "core/ConfigManager.h"
#include "core/EnvironmentOverrides.h"
#include "ui/SkinPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

void paintWaves(QPainter& p, const QRect& rect, const WallpaperDef& skin)
{
    const qreal l = rect.left(), r = rect.right(), t = rect.top(), b = rect.bottom();
    const qreal w = rect.width(), h = rect.height();
    int alpha = skin.id == QLatin1String("ink_paper") ? 6 : 14;
    for (int i = 0; i < 3; ++i) {
        const qreal a = (0.03 + 0.01 * i) * h;
        const qreal y0 = t + (0.6 + 0.12 * i) * h;
        QPainterPath path(QPointF(l, y0));
        path.cubicTo(QPointF(l + 0.24 * w, y0 - a), QPointF(l + 0.52 * w, y0 + a),
                     QPointF(l + 0.76 * w, y0 - 0.35 * a));
        path.cubicTo(QPointF(l + 0.88 * w, y0 - 0.1 * a), QPointF(l + 0.95 * w, y0 + 0.25 * a), QPointF(r, y0));
        path.lineTo(r, b);
        path.lineTo(l, b);
        path.closeSubpath();
        p.fillPath(path, withAlpha(skin.accent, alpha));
        alpha += 6;
    }
}

// A fixed scatter, the same on every paint.
void paintDots(QPainter& p, const QRect& rect, const WallpaperDef& skin)
{
    const int s = qMax(rect.width() / 24, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(skin.accent, 26));
    quint32 rowValue = 0;
    for (int y = rect.top() + s / 2; y < rect.bottom(); y += s, rowValue += 19349663u) {
        quint32 columnValue = 0;
        for (int x = rect.left() + s / 2; x < rect.right(); x += s, columnValue += 73856093u) {
            const quint32 v = rowValue ^ columnValue;
            if ((v & 3u) != 0)
                continue;
            const qreal radius = ((v >> 5) & 3u) * 0.45 + 1.0;
            p.drawEllipse(QPointF(x, y), radius, radius);
        }
    }
}

void paintLightBeam(QPainter& p, const QRect& rect, const WallpaperDef& skin)
{
    const qreal l = rect.left(), t = rect.top(), b = rect.bottom(), w = rect.width();
    QPainterPath path(QPointF(l, t));
    path.lineTo(l + 0.58 * w, t);
    path.lineTo(l + 0.26 * w, b);
    path.lineTo(l, b);
    path.closeSubpath();
    QLinearGradient light(QPointF(l, t), QPointF(l + 0.58 * w, t));
    light.setColorAt(0, QColor(255, 255, 255, 46));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(path, light);
    p.fillPath(path, withAlpha(skin.accent, 10));
}

void paintTexture(QPainter& p, const QRect& rect, const WallpaperDef& skin)
{
    if (!skin.accent.isValid())
        return;
    switch (skin.texture) {
    case 1:
        paintWaves(p, rect, skin);
        break;
    case 2:
        paintDots(p, rect, skin);
        break;
    case 3:
        paintLightBeam(p, rect, skin);
        break;
    default:
        break;
    }
}

QColor derivedAccent(const WallpaperDef* skin)
{
    const QPixmap picture = loadSkinPixmap(skin);
    if (picture.isNull())
        return {};
    const QImage small = picture.toImage()
                             .scaled(8, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32);
    qint64 red = 0, green = 0, blue = 0, count = 0;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            const QRgb pixel = small.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
            ++count;
        }
    }
    if (count == 0)
        return {};
    const QColor mean(int(red / count), int(green / count), int(blue / count));
    return QColor::fromHsl(mean.hslHue(), qBound(60, mean.hslSaturation(), 150), 140, 255);
}

} // namespace

const WallpaperDef* currentPanelSkin()
{
    const QString spike = Env::text(Env::WallpaperSpike);
    if (spike.isEmpty())
        return WallpaperCatalog::find(Core::ConfigManager::instance()->read(Core::Keys::wallpaper));
    if (spike == QLatin1String("none") || spike == QLatin1String("off"))
        return nullptr;
    if (spike.startsWith(QLatin1String("file:"))) {
        static WallpaperDef probe;
        probe = pictureWallpaper(QStringLiteral("__probe"), QStringLiteral("__probe"), spike.mid(5));
        return &probe;
    }
    return WallpaperCatalog::find(spike);
}

void paintSkinBackground(QPainter& painter, const QRect& rect, const WallpaperDef* skin)
{
    if (!skin || rect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);

    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, skin->top);
    gradient.setColorAt(1, skin->bottom);
    painter.fillRect(rect, gradient);

    if (skin->picture != 1) {
        paintTexture(painter, rect, *skin);
    } else {
        const QPixmap picture = scaledSkinPixmap(skin, rect.size());
        if (!picture.isNull())
            painter.drawPixmap(rect.topLeft() + skinPictureOffset(picture.size(), rect.size(), skin->focus), picture);
    }

    const QRectF area(rect);
    QRadialGradient vignette(area.center(), 0.72 * qMax(rect.width(), rect.height()));
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1.0, QColor(0, 0, 0, 8));
    painter.fillRect(rect, vignette);
    painter.restore();
}

QColor skinAccentColor(const WallpaperDef* skin)
{
    if (!skin)
        return {};
    if (skin->accent.isValid())
        return skin->accent;
    if (skin->picture != 1)
        return {};
    QColor accent;
    if (cachedSkinAccent(skin->file, &accent))
        return accent;
    accent = derivedAccent(skin);
    storeSkinAccent(skin->file, accent);
    return accent;
}

QColor panelCardColor(const WallpaperDef* skin)
{
    return skin ? QColor(255, 255, 255, 186) : QColor();
}

QColor lightenColor(const QColor& color, double factor)
{
    const double f = qBound(0.0, factor, 1.0);
    auto lift = [f](int c) { return qFloor(c + (255 - c) * f + 0.5); };
    return QColor(lift(color.red()), lift(color.green()), lift(color.blue()), 255);
}

QPixmap wallpaperPreviewPixmap(const WallpaperDef* skin, const QSize& size)
{
    if (!skin || size.width() <= 0 || size.height() <= 0)
        return {};
    return cachedSkinPreview(skin, size, [skin, size] {
        QPixmap preview(size);
        preview.fill(Qt::transparent);
        QPainter painter(&preview);
        const QPixmap scaled = skinPreviewPicture(skin, size);
        if (!scaled.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(skinPictureOffset(scaled.size(), size, skin->focus), scaled);
        } else {
            paintSkinBackground(painter, QRect(QPoint(0, 0), size), skin);
        }
        painter.end();
        return preview;
    });
}
