#pragma once

#include <QString>

class QRandomGenerator;

// The flash-digit game's rounds: the number grows one digit every three levels and the flash gets
// 25 ms shorter per level. `levelIndex` counts the levels passed (0 on the first level).
namespace FlashDigitRules {

int digitsFor(int levelIndex);
int flashMsFor(int levelIndex);
// `digits` decimal digits, the first never 0.
QString drawNumber(int digits, QRandomGenerator& random);

} // namespace FlashDigitRules
