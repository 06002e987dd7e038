#include "pets/CompanionHub.h"

#include "core/Clock.h"
#include "core/Logger.h"
#include "pets/CharacterWidget.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace Desktop {

namespace {
const QString& Hub = LogCategory::CompanionHub;
constexpr qint64 LineGapMs = 20000;
constexpr qint64 HourMs = 3600000;
constexpr int LinesPerHour = 6;
} // namespace

bool CompanionHub::castLine(int slot, const QString& lineKey, bool important)
{
    const QString head = QStringLiteral("slot=%1 key=%2 -> ").arg(slot).arg(lineKey);
    const qint64 now = Core::Clock::elapsedMs();
    if (important) {
        m_lastCastMs = now;
        m_anyCast = true;
        logInfo(LogCategory::Cast, head + QStringLiteral("ok(important)"));
        return true;
    }
    if (m_anyCast && now - m_lastCastMs < LineGapMs) {
        logInfo(LogCategory::Cast, head + QStringLiteral("drop(gap)"));
        return false;
    }
    const bool multi = slotIds().size() >= 2;
    if (multi) {
        pruneCastTimes(now - HourMs);
        if (int(m_castTimes.size()) >= LinesPerHour) {
            logInfo(LogCategory::Cast, head + QStringLiteral("drop(budget)"));
            return false;
        }
        m_castTimes.push_back(now);
    }
    m_lastCastMs = now;
    m_anyCast = true;
    logInfo(LogCategory::Cast, head + (multi ? QStringLiteral("ok (%1/%2)").arg(m_castTimes.size()).arg(LinesPerHour)
                                             : QStringLiteral("ok (single, budget off)")));
    return true;
}

void CompanionHub::pruneCastTimes(qint64 cutoffMs)
{
    m_castTimes.erase(std::remove_if(m_castTimes.begin(), m_castTimes.end(),
                                     [cutoffMs](qint64 t) { return t <= cutoffMs; }),
                      m_castTimes.end());
}

void CompanionHub::toggleAllPetsVisible()
{
    CharacterWidget* reference = primaryWidget();
    bool needsRecall = false;
    bool anyVisible = false;
    for (CharacterWidget* w : m_slotWidgets) {
        needsRecall = needsRecall || w->staysHidden();
        anyVisible = anyVisible || w->isVisible();
    }
    const bool obscured = reference && reference->isUnderTopmostWindow();
    const bool show = needsRecall || !anyVisible || obscured;

    QString detail;
    const int highest = m_slotWidgets.isEmpty() ? -1 : m_slotWidgets.lastKey();
    for (int id = 0; id <= highest; ++id) {
        CharacterWidget* w = m_slotWidgets.value(id);
        if (!w) {
            detail += QStringLiteral(" [%1:null]").arg(id);
            continue;
        }
        detail += QStringLiteral(" [%1:vis=%2 resurface=%3%4]")
                      .arg(id)
                      .arg(w->isVisible() ? 1 : 0)
                      .arg(w->staysHidden() ? 1 : 0)
                      .arg(w == reference ? QStringLiteral(",ref") : QString());
    }
    if (show)
        showAllPets();
    else
        hideAllPets();
    logInfo(Hub, QStringLiteral("toggleAllPetsVisible: %1, n=%2 hidden=%3 vis=%4 obscured=%5%6")
                     .arg(show ? QStringLiteral("show") : QStringLiteral("hide"))
                     .arg(m_slotWidgets.size())
                     .arg(needsRecall ? 1 : 0)
                     .arg(anyVisible ? 1 : 0)
                     .arg(obscured ? 1 : 0)
                     .arg(detail));
}

void CompanionHub::hideAllPets()
{
    for (CharacterWidget* w : m_slotWidgets)
        w->hideForHotkey();
    logInfo(Hub, QStringLiteral("hideAllPets: n=%1").arg(m_slotWidgets.size()));
}

void CompanionHub::showAllPets()
{
    for (CharacterWidget* w : m_slotWidgets)
        w->recallToDesktop();
    restackWindows();
}

void CompanionHub::repositionAll()
{
    if (m_slotWidgets.size() > 1) {
        lineUpAtScreenCorner();
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    for (CharacterWidget* w : m_slotWidgets)
        w->move(area.right() - w->width(), area.bottom() - w->height());
}

void CompanionHub::lineUpAtScreenCorner()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    int x = area.right();
    int baseline = area.bottom();
    int rowHeight = 0;
    for (int id : slotIds()) {
        CharacterWidget* w = m_slotWidgets.value(id);
        if (!w)
            continue;
        if (x - w->width() < area.left()) {
            baseline = baseline - PetGap - rowHeight;
            x = area.right();
            rowHeight = 0;
        }
        x -= w->width();
        w->move(x, baseline - w->height());
        rowHeight = std::max(rowHeight, w->height());
        x -= PetGap;
    }
}

void CompanionHub::parkAtCorner(int slot)
{
    CharacterWidget* w = m_slotWidgets.value(slot);
    if (!w || w->home().settledAtHome())
        return;
    const QPoint spot = cornerSpotFor(w->size());
    w->move(spot);
    saveSlotPos(slot, spot);
    logInfo(Hub, QStringLiteral("slot %1 parked at the corner (%2,%3)").arg(slot).arg(spot.x()).arg(spot.y()));
}

bool CompanionHub::anyPetVisible() const
{
    return std::any_of(m_slotWidgets.cbegin(), m_slotWidgets.cend(),
                       [](const CharacterWidget* w) { return w->isVisible(); });
}

QList<CharacterWidget*> CompanionHub::petWidgets() const
{
    QList<CharacterWidget*> widgets;
    for (const auto& w : m_widgets) {
        if (w)
            widgets.append(w);
    }
    return widgets;
}

} // namespace Desktop
