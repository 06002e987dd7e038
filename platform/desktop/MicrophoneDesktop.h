#pragma once

#include "platform/Microphone.h"

namespace Platform::Microphone {

// The sessions listed by `pactl list source-outputs` run in the C locale; `exeOf` maps a process
// id to its executable's path (empty when unknown).
QList<CaptureSession> parseSourceOutputs(const QString& pactlText, QString (*exeOf)(qint64 pid));

} // namespace Platform::Microphone
