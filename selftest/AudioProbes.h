#pragma once

#include <QByteArray>
#include <QString>

class QAudioFormat;

// The WAV file a sound name stands for: a name is looked up in the program's sound folders, a path
// (holding a folder separator) is taken as it is; ".wav" is added when missing.
QString spikeResolveSoundFile(const QString& nameOrPath);
// The bytes after the first "data" tag of a file, as many as the tag states or up to the end.
QByteArray spikeReadWavData(const QString& path);
// How long `bytes` of samples play in `format`; 0 for a format without sample bytes.
double spikePcmSeconds(qint64 bytes, const QAudioFormat& format);
