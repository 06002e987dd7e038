#include "pets/PetPlacement.h"

#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "pets/PetHousehold.h"
#include "pets/PetMotion.h"
#include "pets/PetView.h"
#include "platform/DesktopPresence.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace Desktop {

namespace {
constexpr int SaveDelayMs = 800;

// The work area of the screen under the window's centre, else of the primary screen.
QRect workAreaFor(const QRect& frame)
{
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint keptInside(const QPoint& topLeft, const QSize& size, const QRect& area)
{
    if (area.isEmpty())
        return topLeft;
    const int x = std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - size.height()));
    return {x, y};
}
} // namespace

PetPlacement::PetPlacement(PetView& view, PetHousehold& household, PetMotion& motion, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_household(household)
    , m_motion(motion)
{
    if (m_view.careSlot() >= 0) {
        m_saveTimer = new QTimer(this);
        m_saveTimer->setSingleShot(true);
        m_saveTimer->setInterval(SaveDelayMs);
        connect(m_saveTimer, &QTimer::timeout, this, &PetPlacement::save);
    }
    connect(&m_motion, &PetMotion::moved, this, [this] { m_tripMoved = true; });
    connect(&m_motion, &PetMotion::settled, this, &PetPlacement::saveTripEnd);
}

void PetPlacement::setHint(const QPoint& hint)
{
    m_hint = hint;
    m_hintSet = true;
}

void PetPlacement::shown()
{
    if (!m_firstShow)
        return;
    m_firstShow = false;
    placeOnFirstShow();
}

void PetPlacement::placeOnFirstShow()
{
    QWidget* window = m_view.petWindow();
    const int slot = m_view.careSlot();
    bool saved = false;
    QPoint target;
    if (slot >= 0) {
        target = m_household.slotPos(slot, &saved);
        saved = saved && QGuiApplication::screenAt(target);
    }
    if (!saved && m_hintSet) {
        target = m_hint;
    } else if (!saved) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        if (!primary)
            return;
        const QRect area = primary->availableGeometry();
        target = QPoint(area.right() - window->width(), area.bottom() - window->height());
    }
    // A pet lives inside the work area: a saved spot from a larger screen or an older size is
    // pulled back in rather than left hanging over the edge.
    window->move(keptInside(target, window->size(), workAreaFor(QRect(target, window->size()))));
}

void PetPlacement::moveByUser(const QPoint& topLeft)
{
    m_view.petWindow()->move(topLeft);
    if (m_saveTimer)
        m_saveTimer->start();
}

bool PetPlacement::saveWaiting() const
{
    return m_saveTimer && m_saveTimer->isActive();
}

void PetPlacement::save()
{
    const int slot = m_view.careSlot();
    if (slot < 0 || !m_saveTimer)
        return;
    m_saveTimer->stop();
    m_tripMoved = false;
    if (m_view.holdsSlot())
        m_household.saveSlotPos(slot, m_view.petWindow()->pos());
}

void PetPlacement::savePending()
{
    if (saveWaiting() || m_tripMoved || m_motion.isRunning())
        save();
}

// The first placement stays unsaved, and a wander's legs or a cat-wand chase are one outing: the
// disk hears of the place the pet settles at, not of every stop on the way.
void PetPlacement::saveTripEnd()
{
    if (m_tripMoved && !m_motion.isRunning() && !m_motion.isWandering() && !m_view.catWandActive())
        save();
}

bool PetPlacement::isForegroundFullscreen()
{
    return Platform::isFullscreenForeground();
}

void PetPlacement::fullscreenCheck()
{
    if (m_view.outOnTrip())
        return;
    QWidget* window = m_view.petWindow();
    // With the setting off nothing may stay hidden for it: a pet hidden before the switch comes back.
    const bool fullscreen = Core::ConfigManager::instance()->read(Core::Keys::autoHideOnFullscreen) && isForegroundFullscreen();
    if (fullscreen) {
        if (window->isVisible() && !m_view.hiddenForFullscreen()) {
            logInfo(LogCategory::Widget, QStringLiteral("fullscreen: auto-hide"));
            m_view.setHiddenForFullscreen(true);
            window->hide();
        }
    } else if (m_view.hiddenForFullscreen()) {
        logInfo(LogCategory::Widget, QStringLiteral("fullscreen: restore"));
        m_view.setHiddenForFullscreen(false);
        window->show();
    }
}

} // namespace Desktop
