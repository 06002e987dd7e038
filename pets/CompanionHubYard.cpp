#include "pets/CompanionHub.h"

#include "companion/RoomSkinCatalog.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Random.h"
#include "pets/NestWidget.h"

#include <QSet>
#include <QTimer>

#include <algorithm>

namespace Desktop {

namespace {
constexpr int TickMs = 40;
constexpr int LongestStepMs = 200;
constexpr double WalkPxPerSecond = 45.5;
constexpr double RunPxPerSecond = 84.5;
constexpr double MinTargetDistance = 0.3;
constexpr double LineUpHeightFraction = 0.13;
constexpr qint64 TickLogEveryMs = 1000;

qint64 standingPause()
{
    return 1200 + Core::Random::uniform(0, 2000);
}

QVector<QPixmap> pixmaps(const QVector<QImage>& images)
{
    QVector<QPixmap> out;
    out.reserve(images.size());
    for (const QImage& image : images)
        out.append(QPixmap::fromImage(image));
    return out;
}
} // namespace

bool CompanionHub::yardActive() const
{
    return m_nestExpanded && m_portrait.isNull() && anyPetInHome()
           && RoomSkinCatalog::hasYard(Core::ConfigManager::instance()->read(Core::Keys::skinBackground));
}

void CompanionHub::reconcileYard()
{
    const QVector<HomeCharacter> scene = homeScene();
    if (!RoomSkinCatalog::hasYard(Core::ConfigManager::instance()->read(Core::Keys::skinBackground))) {
        if (!m_yardGaits.isEmpty()) {
            logInfo(LogCategory::Yard, QStringLiteral("room has no yard, walking disabled (%1 gait(s) released)")
                                           .arg(m_yardGaits.size()));
            m_yardGaits.clear();
        }
        m_yardWalkers.clear();
        return;
    }
    QSet<int> inHome;
    QSet<QString> characters;
    for (const HomeCharacter& entry : scene) {
        if (entry.slotId >= 0) {
            inHome.insert(entry.slotId);
            characters.insert(slotPet(entry.slotId));
        }
    }
    for (auto it = m_yardWalkers.begin(); it != m_yardWalkers.end();)
        it = inHome.contains(it.key()) ? std::next(it) : m_yardWalkers.erase(it);
    for (auto it = m_yardGaits.begin(); it != m_yardGaits.end();)
        it = characters.contains(it.key()) ? std::next(it) : m_yardGaits.erase(it);

    QVector<HomeCharacter> entries = scene;
    for (HomeCharacter& entry : entries) {
        if (entry.slotId < 0)
            continue;
        const QString id = slotPet(entry.slotId);
        auto gait = m_yardGaits.find(id);
        if (gait == m_yardGaits.end()) {
            YardGait made;
            made.gait = SpriteSheetLoader::loadGaitFrames(id, entry.frame.toImage());
            const GaitFrames& g = made.gait;
            if (g.count > 0 && g.fps >= 1) {
                made.plain = pixmaps(g.right);
                made.mirrored = pixmaps(g.left);
                made.still = QPixmap::fromImage(g.still);
            }
            logInfo(LogCategory::Yard, QStringLiteral("gait %1: action=%2 frames=%3 fps=%4 box=%5x%6 sheet=%7")
                                           .arg(id, g.action.isEmpty() ? QStringLiteral("none") : g.action)
                                           .arg(g.count)
                                           .arg(g.fps)
                                           .arg(g.size.width())
                                           .arg(g.size.height())
                                           .arg(g.source.isEmpty() ? QStringLiteral("(none)") : g.source));
            gait = m_yardGaits.insert(id, made);
        }
        if (gait->usable())
            entry.frame = gait->still;
    }

    const int open = NestWidget::openSize();
    const QVector<QRect> rects = lineUpCharacters(entries, open, LineUpHeightFraction);
    const qint64 now = Core::Clock::elapsedMs();
    for (int i = 0; i < entries.size(); ++i) {
        const HomeCharacter& entry = entries[i];
        if (entry.slotId < 0)
            continue;
        const auto gait = m_yardGaits.constFind(slotPet(entry.slotId));
        if (gait == m_yardGaits.constEnd() || !gait->usable()) {
            m_yardWalkers.remove(entry.slotId);
            continue;
        }
        const bool isNew = !m_yardWalkers.contains(entry.slotId);
        YardWalker& walker = m_yardWalkers[entry.slotId];
        const bool hasRect = i < rects.size();
        const double margin = hasRect && rects[i].width() > 0 && open > 0 ? rects[i].width() / (open * 2.0) : 0.0;
        walker.min = margin;
        walker.max = 1.0 - margin;
        const double lo = std::min(walker.min, walker.max);
        const double hi = std::max(walker.min, walker.max);
        walker.slot = entry.slotId;
        walker.frameCount = gait->gait.count;
        walker.fps = yardFrameRate(gait->gait.fps);
        walker.speed = (gait->gait.walking ? WalkPxPerSecond : RunPxPerSecond) / open;
        if (isNew) {
            double start = entry.centerFrac;
            if (start <= -1.0 && hasRect)
                start = double(rects[i].left() + rects[i].width() / 2) / open;
            walker.x = walker.target = std::max(lo, std::min(start, hi));
            walker.moving = false;
            walker.facingRight = false;
            walker.frame = 0;
            walker.frameAccumulatorMs = 0;
            walker.nextDecisionMs = now + standingPause();
        } else {
            walker.x = std::max(lo, std::min(walker.x, hi));
            walker.target = std::max(lo, std::min(walker.target, hi));
        }
    }
    logInfo(LogCategory::Yard, QStringLiteral("yard reconciled: %1 walker(s), %2 gait(s)")
                                   .arg(m_yardWalkers.size())
                                   .arg(m_yardGaits.size()));
}

void CompanionHub::yardTick()
{
    const qint64 now = Core::Clock::elapsedMs();
    int dt = int(qint32(quint32(now) - quint32(m_yardLastTickMs)));
    m_yardLastTickMs = now;
    if (!yardActive() || dt <= 0)
        return;
    // A stalled event loop walks on as if only a short moment had passed.
    dt = std::min(dt, LongestStepMs);
    for (YardWalker& walker : m_yardWalkers) {
        const double t = Core::Random::uniform(0, 999) / 1000.0;
        const qint64 pause = standingPause();
        stepYardWalker(walker, dt, now, pause, MinTargetDistance, t);
    }
    if (now - m_yardLastLogMs >= TickLogEveryMs) {
        m_yardLastLogMs = now;
        QStringList parts;
        for (const YardWalker& walker : m_yardWalkers) {
            parts.append(QStringLiteral("%1:%2%3")
                             .arg(walker.slot)
                             .arg(walker.moving ? QStringLiteral("walk") : QStringLiteral("stand"))
                             .arg(walker.facingRight ? QLatin1Char('>') : QLatin1Char('<')));
        }
        logInfo(LogCategory::Yard,
                QStringLiteral("tick: %1 walker(s) [%2]").arg(m_yardWalkers.size()).arg(parts.join(QLatin1Char(' '))));
    }
    refreshHomeCharacters();
}

void CompanionHub::startYard()
{
    reconcileYard();
    if (!m_yardTimer) {
        m_yardTimer = new QTimer(this);
        m_yardTimer->setInterval(TickMs);
        connect(m_yardTimer, &QTimer::timeout, this, &CompanionHub::yardTick);
    }
    m_yardLastTickMs = Core::Clock::elapsedMs();
    m_yardTimer->start();
}

void CompanionHub::stopYard()
{
    if (m_yardTimer)
        m_yardTimer->stop();
}

void CompanionHub::placeYardWalker(int slot, double centerFrac)
{
    auto it = m_yardWalkers.find(slot);
    if (it == m_yardWalkers.end())
        return;
    YardWalker& walker = *it;
    const double lo = std::min(walker.min, walker.max);
    const double hi = std::max(walker.min, walker.max);
    walker.x = walker.target = std::max(lo, std::min(centerFrac, hi));
    walker.moving = false;
    walker.frame = 0;
    walker.frameAccumulatorMs = 0;
    walker.nextDecisionMs = Core::Clock::elapsedMs() + standingPause();
}

// A walker is drawn on the move with its walking frame where it is, standing with its still frame
// at its usual place. The sheet's own frames face left, so walking right takes the mirrored set.
void CompanionHub::applyYardWalkers(QVector<HomeCharacter>& list)
{
    for (HomeCharacter& entry : list) {
        const auto walker = m_yardWalkers.constFind(entry.slotId);
        if (walker == m_yardWalkers.constEnd())
            continue;
        const auto gait = m_yardGaits.constFind(slotPet(entry.slotId));
        if (gait == m_yardGaits.constEnd() || !gait->usable())
            continue;
        if (!walker->moving) {
            entry.frame = gait->still;
            continue;
        }
        const QVector<QPixmap>& set = walker->facingRight ? gait->mirrored : gait->plain;
        entry.frame = set.at(walker->frame % set.size());
        entry.centerFrac = walker->x;
    }
}

} // namespace Desktop
