#include "core/Random.h"

#include "core/Singleton.h"

#include <QRandomGenerator>

namespace Core {

namespace {
Random* g_override = nullptr;
} // namespace

int Random::draw(int lowest, int highest)
{
    if (highest <= lowest)
        return lowest;
    return lowest + int(QRandomGenerator::global()->bounded(quint32(qint64(highest) - lowest + 1)));
}

Random& Random::instance()
{
    return g_override ? *g_override : *Singleton<Random>::lasting();
}

void Random::setInstance(Random* source)
{
    g_override = source;
}

} // namespace Core
