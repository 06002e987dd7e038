#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QVector>

class QPainter;

// The picture of the companions' home: the current room skin painted as a square, and the
// companions at home standing side by side on its floor. The nest, the yard and the family
// portrait draw it; nothing here keeps state.
namespace Desktop {

// One character of the home scene.
struct HomeCharacter
{
    QPixmap frame;
    double scale = 1.0;        // multiplies the room's base character height
    double centerFrac = -1.0;  // horizontal centre as a fraction of the scene; -1 or less: line-up place
    int slotId = -1;           // the companion slot; -1 for an entry of no companion

    // Same picture (by cache key) and the same three numbers.
    bool operator==(const HomeCharacter& other) const;
    bool operator!=(const HomeCharacter& other) const { return !(*this == other); }
};

// The chosen room skin when the user has it; empty otherwise (no home).
QString roomSkinId();
// The bytes of the room's picture file; empty for a painted room, an unknown id or a missing file.
QByteArray roomArtBytes(const QString& skinId);
// Paints the room into `rect`; nothing for an empty or unknown id or missing art.
void paintRoomSkin(QPainter* painter, const QRect& rect, const QString& skinId);
void drawRoomBackground(QPainter* painter, const QRect& rect);
// Scaled to cover `rect` and centred; the overflow is not clipped.
void drawPixmapCover(QPainter* painter, const QRect& rect, const QPixmap& pixmap);
// The room as a side x side picture; null when nothing visible came out.
QPixmap renderRoomPixmap(const QString& skinId, int side);
QPixmap currentRoomPixmap(int side);
// Whether one pixel in sixteen (every fourth of every fourth row) shows (alpha above 8).
bool hasVisiblePixels(const QPixmap& pixmap);

// 0.62 for a plant, else 1.0.
double characterScale(const QString& kind);
// The base character height as a fraction of the scene side: small in a room with a yard.
double homeHeightFraction(const QString& skinId);
// One rectangle per character on a scene of `side`, each standing on the floor line.
QVector<QRect> lineUpCharacters(const QVector<HomeCharacter>& characters, int side, double heightFraction);
// The frames into their line-up rectangles, in list order; null frames are skipped.
void drawHomeCharacters(QPainter* painter, const QVector<HomeCharacter>& characters, int side,
                        double heightFraction);

} // namespace Desktop
