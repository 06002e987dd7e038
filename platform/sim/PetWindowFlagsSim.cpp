#include "platform/PetWindowFlags.h"

#include "platform/Backends.h"

#include <QHash>
#include <QObject>
#include <QWidget>

namespace Platform {

namespace {
// The entry of `window` in `table`, made on first use and dropped with the window.
template <typename Value>
Value& entryOf(QHash<quintptr, Value>& table, const QWidget* window)
{
    const auto key = reinterpret_cast<quintptr>(window);
    if (!table.contains(key))
        QObject::connect(window, &QObject::destroyed, [&table, key] { table.remove(key); });
    return table[key];
}

// The simulated desktop blends alpha itself and records the styles asked for; GUI thread only.
class PetWindowSim final : public PetWindowBackend
{
public:
    bool composites() override { return true; }
    void applyEffectStyles(QWidget* window, quint32 styles) override { entryOf(applied, window).append(styles); }
    void setInputShape(QWidget* window, const QRegion& shape) override { entryOf(inputShapes, window) = shape; }
    bool moveWindow(QWidget* window, const QPoint& topLeft) override
    {
        if (const auto told = desktopPositions.find(reinterpret_cast<quintptr>(window)); told != desktopPositions.end())
            *told = topLeft + (window->geometry().topLeft() - window->pos());
        if (!deferMoves) {
            window->move(topLeft);
            return true;
        }
        // Reported in the order asked, unless the window was moved otherwise since (a drag, or the
        // toolkit's own move): that move came after them.
        const auto key = reinterpret_cast<quintptr>(window);
        Deferred& moves = entryOf(deferred, window);
        if (moves.pending++ == 0)
            moves.reported = window->pos();
        QMetaObject::invokeMethod(
            window,
            [this, window, key, topLeft] {
                Deferred& moves = deferred[key];
                --moves.pending;
                if (window->pos() != moves.reported)
                    return;
                window->move(topLeft);
                moves.reported = topLeft;
            },
            Qt::QueuedConnection);
        return false;
    }
    void inputShapeReset(QWidget* window) override { inputShapes.remove(reinterpret_cast<quintptr>(window)); }
    // No window manager to teach.
    void keepWindowManners() override {}
    std::optional<QPoint> desktopPosition(QWidget* window) override
    {
        const auto found = desktopPositions.constFind(reinterpret_cast<quintptr>(window));
        if (found == desktopPositions.constEnd())
            return std::nullopt;
        return *found;
    }

    QHash<quintptr, QList<quint32>> applied;
    QHash<quintptr, QRegion> inputShapes;
    QHash<quintptr, QPoint> desktopPositions;
    bool deferMoves = false;
    struct Deferred
    {
        QPoint reported;
        int pending = 0;
    };
    QHash<quintptr, Deferred> deferred;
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

std::optional<QRegion> simInputShape(const QWidget* window)
{
    const auto found = sim().inputShapes.constFind(reinterpret_cast<quintptr>(window));
    if (found == sim().inputShapes.constEnd())
        return std::nullopt;
    return *found;
}

void simDeferMoves(bool defer)
{
    sim().deferMoves = defer;
}

void simSetDesktopPosition(const QWidget* window, const QPoint& topLeft)
{
    entryOf(sim().desktopPositions, window) = topLeft;
}

QList<quint32> simEffectWindowStyles(const QWidget* window)
{
    return sim().applied.value(reinterpret_cast<quintptr>(window));
}

} // namespace Platform
