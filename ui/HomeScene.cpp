#include "ui/HomeScene.h"

#include "companion/RoomSkinCatalog.h"
#include "content/GalleryStore.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/OutsideInput.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace Desktop {

namespace {
const QString GalleryPrefix = QStringLiteral("gallery:");
constexpr double PlantScale = 0.62;
constexpr double YardHeightFraction = 0.13;
constexpr double RoomHeightFraction = 0.6;

QPixmap decoded(const QByteArray& bytes)
{
    return bytes.isEmpty() ? QPixmap() : QPixmap::fromImage(Core::OutsideInput::decodePicture(bytes));
}

void paintGreyRoom(QPainter* painter, const QRect& rect)
{
    QLinearGradient wall(rect.topLeft(), rect.bottomLeft());
    wall.setColorAt(0.0, QColor(0xEF, 0xEE, 0xE9));
    wall.setColorAt(1.0, QColor(0xD6, 0xD3, 0xCB));
    painter->setPen(Qt::NoPen);
    painter->fillRect(rect, wall);
    const double cx = rect.center().x();
    const double fy = rect.bottom() - rect.height() / 4;
    painter->setBrush(QColor(0xB9, 0xC1, 0xA0));
    painter->drawEllipse(QPointF(cx, fy), rect.width() * 0.44, rect.height() * 0.12);
    painter->setBrush(QColor(0xA7, 0xB0, 0x8A));
    painter->drawEllipse(QPointF(cx - rect.width() * 0.2, fy), rect.width() * 0.12, rect.height() * 0.05);
}
} // namespace

bool HomeCharacter::operator==(const HomeCharacter& other) const
{
    return frame.cacheKey() == other.frame.cacheKey() && scale == other.scale && centerFrac == other.centerFrac
           && slotId == other.slotId;
}

QString roomSkinId()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QString id = config->read(Core::Keys::skinBackground);
    return !id.isEmpty() && config->hasSkin(id) ? id : QString();
}

QByteArray roomArtBytes(const QString& skinId)
{
    const RoomSkin* skin = RoomSkinCatalog::find(skinId);
    if (!skin || skin->plain || skin->image.isEmpty())
        return {};
    // The relative path comes from the built-in catalogue; the program's folder and the two above
    // it cover an installed build, a build tree and a source checkout.
    const QString rel = skin->image;
    const QString app = QCoreApplication::applicationDirPath();
    const QString candidates[] = {rel,
                                  app + QLatin1Char('/') + rel,
                                  app + QStringLiteral("/../") + rel,
                                  app + QStringLiteral("/../../") + rel,
                                  QDir::cleanPath(app + QStringLiteral("/../") + rel),
                                  QDir::cleanPath(app + QStringLiteral("/../../") + rel)};
    for (const QString& path : candidates) {
        const Core::FileIo::ReadResult read = Core::FileIo::readFile(path);
        if (read.ok() && !read.data.isEmpty())
            return read.data;
    }
    return {};
}

void paintRoomSkin(QPainter* painter, const QRect& rect, const QString& skinId)
{
    if (skinId.isEmpty())
        return;
    if (skinId.startsWith(GalleryPrefix)) {
        drawPixmapCover(painter, rect, decoded(Core::GalleryStore::instance()->readImage(skinId.mid(GalleryPrefix.size()), true)));
        return;
    }
    const RoomSkin* skin = RoomSkinCatalog::find(skinId);
    if (!skin)
        return;
    if (skin->plain) {
        paintGreyRoom(painter, rect);
        return;
    }
    drawPixmapCover(painter, rect, decoded(roomArtBytes(skinId)));
}

void drawRoomBackground(QPainter* painter, const QRect& rect)
{
    paintRoomSkin(painter, rect, roomSkinId());
}

void drawPixmapCover(QPainter* painter, const QRect& rect, const QPixmap& pixmap)
{
    if (pixmap.isNull() || rect.isEmpty())
        return;
    const QPixmap scaled = pixmap.scaled(rect.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter->setPen(Qt::NoPen);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(rect.left() - (scaled.width() - rect.width()) / 2,
                        rect.top() - (scaled.height() - rect.height()) / 2, scaled);
}

bool hasVisiblePixels(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return false;
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); y += 4) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 4) {
            if (qAlpha(row[x]) > 8)
                return true;
        }
    }
    return false;
}

QPixmap renderRoomPixmap(const QString& skinId, int side)
{
    if (side < 1 || skinId.isEmpty())
        return {};
    QPixmap room(side, side);
    room.fill(Qt::transparent);
    QPainter painter(&room);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    paintRoomSkin(&painter, QRect(0, 0, side, side), skinId);
    painter.end();
    return hasVisiblePixels(room) ? room : QPixmap();
}

QPixmap currentRoomPixmap(int side)
{
    return renderRoomPixmap(roomSkinId(), side);
}

double characterScale(const QString& kind)
{
    return kind == QLatin1String("plant") ? PlantScale : 1.0;
}

double homeHeightFraction(const QString& skinId)
{
    return RoomSkinCatalog::hasYard(skinId) ? YardHeightFraction : RoomHeightFraction;
}

QVector<QRect> lineUpCharacters(const QVector<HomeCharacter>& characters, int side, double heightFraction)
{
    const int n = characters.size();
    if (n == 0 || side < 1)
        return {};
    const int gap = int(side * 0.02);
    const int floorLine = int(side * 0.66);
    const int avail = side - int(side * 0.04);
    const auto heightOf = [](const HomeCharacter& c, int base) { return std::max(1, int(c.scale * base)); };
    const auto widthOf = [&heightOf](const HomeCharacter& c, int base) {
        return std::max(1, int(qint64(c.frame.width()) * heightOf(c, base) / std::max(1, c.frame.height())));
    };
    const auto rowWidth = [&](int base) {
        qint64 total = qint64(n - 1) * gap;
        for (const HomeCharacter& c : characters)
            total += widthOf(c, base);
        return total;
    };
    int base = int(side * heightFraction);
    const qint64 total = rowWidth(base);
    if (total > avail)
        base = std::max(int(side * 0.1), int(qint64(avail) * base / std::max<qint64>(1, total)));
    qint64 x = (side - rowWidth(base)) / 2;
    QVector<QRect> rects;
    rects.reserve(n);
    for (const HomeCharacter& c : characters) {
        const int w = widthOf(c, base);
        const int h = heightOf(c, base);
        int left = int(x);
        if (c.centerFrac > -1.0) {
            const int centred = int(side * c.centerFrac) - w / 2;
            left = std::max(0, std::min(centred, std::max(0, side - w)));
        }
        rects.append(QRect(left, floorLine - h, w, h));
        x += w + gap;
    }
    return rects;
}

void drawHomeCharacters(QPainter* painter, const QVector<HomeCharacter>& characters, int side,
                        double heightFraction)
{
    const QVector<QRect> rects = lineUpCharacters(characters, side, heightFraction);
    for (int i = 0; i < rects.size(); ++i) {
        if (!characters[i].frame.isNull())
            painter->drawPixmap(rects[i], characters[i].frame);
    }
}

} // namespace Desktop
