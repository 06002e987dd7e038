#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Checks for everything that comes from outside (server, LAN peers, packages, user files):
// ids, paths confined to their folder, and pictures whose size is known before they are decoded.
namespace Core::OutsideInput {

// [A-Za-z0-9_.-]+, not starting with ".", at most 128 characters.
bool isValidId(const QString& id);

// A bare file name: not empty, no "/" or "\\", not ".." and not starting with ".".
bool isPlainFileName(const QString& name);

// A character that changes how a name shows without showing itself: a control character (a line
// break among them) or a bidirectional embedding, override or isolate, which reorders what follows.
bool isHiddenCharacter(QChar c);

// Why a name from outside would not show as what it is, or empty when it would.
QString hiddenCharacterReason(const QString& name);

// The canonical path of `name` inside `folder`, or empty when the name is absolute, holds "..",
// or resolves (links followed) outside the folder. The file need not exist yet.
QString confinedPath(const QString& folder, const QString& name);

// True when `path` (existing) lies inside `folder` after canonicalisation.
bool isInside(const QString& folder, const QString& path);

constexpr int kMaxPictureSide = 8192;
constexpr qint64 kMaxPicturePixels = 50'000'000;

// Reads a picture's size from its header without decoding; invalid size when unknown.
QSize pictureSize(const QByteArray& bytes);

// Decodes a picture only when its header says it fits both limits; a null image otherwise.
QImage decodePicture(const QByteArray& bytes, int maxSide = kMaxPictureSide,
                     qint64 maxPixels = kMaxPicturePixels);

// The most of a picture file that loadPicture reads; the program's own pictures are written within it.
constexpr qint64 kMaxPictureFileBytes = 32 * 1024 * 1024;

// Reads (capped) and decodes a picture file under the same limits.
QImage loadPicture(const QString& path, qint64 maxBytes = kMaxPictureFileBytes, int maxSide = kMaxPictureSide,
                   qint64 maxPixels = kMaxPicturePixels);

// The same checks and limits, decoding straight at a size that fits `bound` (aspect kept, each side at
// least one pixel) where the format can, so a large photo never lands in memory at full size. A
// picture already inside the bound decodes as it is. The file's own size goes to `pictureSize`.
QImage loadPictureScaled(const QString& path, const QSize& bound, QSize* pictureSize = nullptr,
                         qint64 maxBytes = 64 * 1024 * 1024);

// Text from outside, made safe to show in a rich-text-capable widget.
QString plainText(const QString& text);

} // namespace Core::OutsideInput
