#include "effects/WavWriter.h"

#include "core/FileIo.h"

#include <QtEndian>

#include <algorithm>

namespace Desktop {

namespace {
void appendLe(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}
} // namespace

QByteArray wavHeader(quint32 dataBytes, int sampleRate)
{
    QByteArray h;
    h.reserve(kWavHeaderBytes);
    h.append("RIFF");
    appendLe(h, dataBytes + 36, 4);
    h.append("WAVEfmt ");
    appendLe(h, 16, 4);
    appendLe(h, 1, 2);                         // PCM
    appendLe(h, 1, 2);                         // one channel
    appendLe(h, quint32(sampleRate), 4);
    appendLe(h, quint32(sampleRate) * 2, 4);   // bytes per second
    appendLe(h, 2, 2);                         // bytes per frame
    appendLe(h, 16, 2);                        // bits per sample
    h.append("data");
    appendLe(h, dataBytes, 4);
    return h;
}

bool writeWavSamples(const QString& path, const double* samples, qint64 count, int sampleRate)
{
    QByteArray pcm(int(count * 2), Qt::Uninitialized);
    char* out = pcm.data();
    for (qint64 i = 0; i < count; ++i) {
        const double clamped = std::clamp(samples[i], -1.0, 1.0);
        qToLittleEndian(qint16(clamped * 32767.0), out + 2 * i);
    }
    return Core::FileIo::writePartsAtomic(path, QByteArrayList{wavHeader(quint32(pcm.size()), sampleRate), pcm},
                                          kMaxWavBytes);
}

bool writeWavPcm(const QString& path, const QByteArray& pcm)
{
    return Core::FileIo::writePartsAtomic(path, QByteArrayList{wavHeader(quint32(pcm.size())), pcm}, kMaxWavBytes);
}

bool isRiffWave(const QByteArray& bytes)
{
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE";
}

} // namespace Desktop
