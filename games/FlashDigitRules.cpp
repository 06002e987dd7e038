#include "games/FlashDigitRules.h"

#include <QRandomGenerator>

namespace FlashDigitRules {

namespace {
constexpr int ShortestFlashMs = 120;
} // namespace

int digitsFor(int levelIndex)
{
    return levelIndex / 3 + 1;
}

int flashMsFor(int levelIndex)
{
    const int ms = (32 - levelIndex) * 25;
    return ms <= ShortestFlashMs ? ShortestFlashMs : ms;
}

QString drawNumber(int digits, QRandomGenerator& random)
{
    QString number(QChar(u'1' + random.bounded(9)));
    for (int i = 1; i < digits; ++i)
        number.append(QChar(u'0' + random.bounded(10)));
    return number;
}

} // namespace FlashDigitRules
