#pragma once

#include "animation/PetNames.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Desktop {
class CharacterArt;
class PetConfig;
} // namespace Desktop

// The resting frames a nest shows, each exactly the canvas size, standing bottom-centred.
struct RestFrames
{
    QVector<QImage> frames;
    QSize canvas;
    int fps = 0;
    QString action;
    QString source;
    int count = 0;
};

// Walking (or running) frames both ways, brought to one size with the character's still picture.
struct GaitFrames
{
    QVector<QImage> right;
    QVector<QImage> left;
    QImage still;
    QSize size;
    int fps = 0;
    bool walking = false;
    QString action;
    QString source;
    int count = 0;
};

// Frames of a character for the places that show it outside its own pet window (portrait, home
// scene, nest, yard). Each call reads the character's configuration afresh; decoded pictures come
// from the shared sheet cache, so a character already on screen is not decoded again.
namespace SpriteSheetLoader {

QImage loadStillFrame(const QString& characterId, int frameIndex);
RestFrames loadRestFrames(const QString& characterId, const QSize& canvas);
GaitFrames loadGaitFrames(const QString& characterId, const QImage& still);

// The same from a configuration already loaded.
QImage loadStillFrame(const Desktop::PetConfig& config, int frameIndex);
RestFrames loadRestFrames(const Desktop::PetConfig& config, const QSize& canvas);
GaitFrames loadGaitFrames(const Desktop::PetConfig& config, const QImage& still);

// The folders a character's art files are looked for in, in order (the pet window uses them too).
QStringList searchRoots(const Desktop::PetConfig& config);

bool loadActionFrames(const Desktop::PetConfig& config, Desktop::PetAction action, QList<QImage>* out,
                      int* fps = nullptr, QString* source = nullptr);
// One idle_breath frame from the art; by id, the roster's picture when the art has none.
QImage loadIdleFrame(const Desktop::PetConfig& config, int frameIndex);
QImage loadIdleFrame(const QString& characterId, int frameIndex);
// The picture cut to its visible pixels; null when it has none or is a plain opaque rectangle.
QImage trimmedStill(const QImage& picture, const QString& characterId);

// The union of the pixels with alpha 9 or more over all images; null when there is none.
QRect contentRect(const QList<QImage>& images);
// Shrunk (never enlarged) into the canvas, centred, standing on its bottom edge.
QImage fitBottom(const QImage& image, const QSize& canvas);
// Scaled to the size's height, centred across its width, mirrored when asked.
QImage fitHeight(const QImage& image, const QSize& size, bool mirror);

} // namespace SpriteSheetLoader
