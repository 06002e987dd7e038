#pragma once

#include "effects/FireworkPreset.h"

#include <QByteArray>
#include <QSize>
#include <QVector>

#include <optional>

// The timing and sizing rules of the firework walks (the walks themselves are early walks).
namespace SelfTest {

// The registered preset of `id`, or none after logging the known ids under `category`.
std::optional<Desktop::FireworkPreset> lookUpFireworkPreset(const QString& id, const QString& category);

// The 24 tile times of a preset's contact strip, 0 to its duration.
QVector<int> fireworkStripTimes(int durationMs);
// The strip tiles also saved whole.
inline constexpr int FireworkKeyTiles[] = {1, 5, 12, 20};
// A local show's canvas, else the primary screen's full size.
QSize fireworkCanvas(bool local);
// The frames walk's step in ms and widest saved frame, from their raw variable values.
int fireworkFramesStep(const QByteArray& raw);
int fireworkFramesWidth(const QByteArray& raw);
// The live walk's screen grabs, in ms after it ran; it quits at the duration plus LiveQuitAfterMs.
QVector<int> fireworkLiveGrabDelays(int durationMs);
inline constexpr int FireworkLiveQuitAfterMs = 1200;

} // namespace SelfTest
