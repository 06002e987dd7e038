#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>
#include <QtEndian>

#include <cmath>

namespace Test {

// A 16-bit PCM WAV read back as the tests see it: the plain 44-byte header, then the samples.
struct WavFile
{
    bool valid = false;
    qint64 fileBytes = 0;
    int rate = 0;
    int channels = 0;
    int bits = 0;
    QVector<qint16> samples;
};

inline WavFile readWav(const QString& path)
{
    WavFile wav;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return wav;
    const QByteArray bytes = file.readAll();
    wav.fileBytes = bytes.size();
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt " || bytes.mid(36, 4) != "data")
        return wav;
    const auto u32 = [&bytes](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    const auto u16 = [&bytes](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const quint32 dataBytes = u32(40);
    wav.rate = int(u32(24));
    wav.channels = u16(22);
    wav.bits = u16(34);
    const bool consistent = u32(4) == dataBytes + 36 && u32(16) == 16 && u16(20) == 1
                            && u32(28) == quint32(wav.rate * wav.channels * wav.bits / 8)
                            && u16(32) == wav.channels * wav.bits / 8 && dataBytes == quint32(bytes.size() - 44);
    if (!consistent || wav.bits != 16)
        return wav;
    wav.samples.resize(int(dataBytes / 2));
    for (int i = 0; i < wav.samples.size(); ++i)
        wav.samples[i] = qFromLittleEndian<qint16>(bytes.constData() + 44 + 2 * i);
    wav.valid = true;
    return wav;
}

// The strength of one frequency over samples [from, to) (Goertzel), normalised by the window length.
inline double toneStrength(const QVector<qint16>& s, int rate, double hz, int from, int to)
{
    const double w = 2 * M_PI * hz / rate;
    const double c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (int i = from; i < to; ++i) {
        const double s0 = s[i] / 32768.0 + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - c * s1 * s2) / (to - from);
}

} // namespace Test
