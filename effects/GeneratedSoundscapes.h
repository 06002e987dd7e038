#pragma once

#include <QString>

// The built-in soundscapes (rain, waves, fire, forest), synthesised from seeded noise into seamless
// 90-second loops and kept as WAV files in the data folder, made on first use.
namespace Desktop::GeneratedSoundscapes {

constexpr int kBufferSamples = 2028600;  // 92 s generated
constexpr int kLoopSamples = 1984500;    // 90 s kept
constexpr int kSeamSamples = 44100;      // 2 s cross-fade at the seam
constexpr qint64 kMinUsableBytes = 1000; // a smaller file counts as missing

// The cached file of generator `name` (data folder/ambience/<name>_v2.wav), made when missing or too
// small; empty when it cannot be made.
QString generatedFile(const QString& name);

// Runs generator `name`, finishes the loop and writes it to `path`.
bool generate(const QString& name, const QString& path);

} // namespace Desktop::GeneratedSoundscapes
