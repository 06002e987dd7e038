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
    void setInputShape(QWidget* window, const QRegion& shape) override
    {
        const auto key = reinterpret_cast<quintptr>(window);
        if (!inputShapes.contains(key))
            QObject::connect(window, &QObject::destroyed, [this, key] { inputShapes.remove(key); });
        inputShapes.insert(key, shape);
    }
    bool moveWindow(QWidget* window, const QPoint& topLeft) override
    {
        if (!deferMoves) {
            window->move(topLeft);
            return true;
        }
        // Reported in the order asked, unless the window was moved otherwise since (a drag, or the
        // toolkit's own move): that move came after them.
        const auto key = reinterpret_cast<quintptr>(window);
        if (!deferred.contains(key))
            QObject::connect(window, &QObject::destroyed, [this, key] { deferred.remove(key); });
        Deferred& moves = deferred[key];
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
    const auto key = reinterpret_cast<quintptr>(window);
    if (!sim().desktopPositions.contains(key))
        QObject::connect(window, &QObject::destroyed, [key] { sim().desktopPositions.remove(key); });
    sim().desktopPositions.insert(key, topLeft);
}

QList<quint32> simEffectWindowStyles(const QWidget* window)
{
    return sim().applied.value(reinterpret_cast<quintptr>(window));
}

} // namespace Platform
