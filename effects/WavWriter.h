#pragma once

#include <QByteArray>
#include <QString>

// Writes the sound files the program makes itself: 16-bit PCM, mono, little-endian, behind the
// plain 44-byte RIFF header. Files are replaced atomically, so a writer stopped half-way leaves
// the old file (or none) under the final name, never a short one.
namespace Desktop {

constexpr int kWavSampleRate = 22050;
constexpr int kWavHeaderBytes = 44;
// The players read the whole file that the header's 32-bit sizes describe, and no more.
constexpr qint64 kMaxWavBytes = qint64(0xffffffffu) + 8;

// The header of a file holding `dataBytes` bytes of samples.
QByteArray wavHeader(quint32 dataBytes, int sampleRate = kWavSampleRate);

// Samples nominally in -1..1, clamped, scaled by 32767 and truncated toward zero.
bool writeWavSamples(const QString& path, const double* samples, qint64 count, int sampleRate = kWavSampleRate);

// PCM bytes that already hold 16-bit mono samples.
bool writeWavPcm(const QString& path, const QByteArray& pcm);

// True when `bytes` begin as a wave file does: "RIFF", the chunk size, "WAVE".
bool isRiffWave(const QByteArray& bytes);

} // namespace Desktop
