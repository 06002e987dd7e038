#pragma once

#include <QString>
#include <QVector>

class QRandomGenerator;

// The widget-free parts of a Schulte round.
namespace SchulteRound {

// 1..count in a Fisher-Yates order drawn from `rng`.
QVector<int> shuffledNumbers(int count, QRandomGenerator& rng);
// Milliseconds as seconds with one decimal: 12345 -> "12.3".
QString seconds(int ms);

} // namespace SchulteRound
