#include "platform/PetWindowFlags.h"

#include "platform/Backends.h"

#include <QHash>
#include <QObject>
#include <QWidget>

namespace Platform {

namespace {
// The simulated desktop blends alpha itself and records the styles asked for; GUI thread only.
class PetWindowSim final : public PetWindowBackend
{
public:
    bool composites() override { return true; }
    void applyEffectStyles(QWidget* window, quint32 styles) override
    {
        const auto key = reinterpret_cast<quintptr>(window);
        if (!applied.contains(key))
            QObject::connect(window, &QObject::destroyed, [this, key] { applied.remove(key); });
        applied[key].append(styles);
    }

    QHash<quintptr, QList<quint32>> applied;
};

PetWindowSim& sim()
{
    static PetWindowSim backend;
    return backend;
}
} // namespace

PetWindowBackend& simPetWindow()
{
    return sim();
}

QList<quint32> simEffectWindowStyles(const QWidget* window)
{
    return sim().applied.value(reinterpret_cast<quintptr>(window));
}

} // namespace Platform
