#include "games/SchulteRound.h"

#include <QRandomGenerator>

#include <utility>

namespace SchulteRound {

QVector<int> shuffledNumbers(int count, QRandomGenerator& rng)
{
    QVector<int> numbers(count);
    for (int i = 0; i < count; ++i)
        numbers[i] = i + 1;
    for (int i = count - 1; i >= 1; --i)
        std::swap(numbers[i], numbers[rng.bounded(i + 1)]);
    return numbers;
}

QString seconds(int ms)
{
    return QString::number(ms / 1000.0, 'f', 1);
}

} // namespace SchulteRound
