#include "pets/CharacterWidget.h"

#include "animation/PetConfig.h"
#include "animation/SpriteSheetCache.h"
#include "core/Logger.h"
#include "pets/CompanionHub.h"
#include "pets/PetMotion.h"
#include "pets/PetNaps.h"
#include "pets/PetToys.h"
#include "pets/PetsTexts.h"

#include <QTimer>

namespace Desktop {

namespace {
constexpr int SwapRetryMs = 3000;
} // namespace

void CharacterWidget::onSilentUpdateReady(const QString& characterId, const QString& version)
{
    if (m_kind != PetWindowKind::Desktop || characterId != m_petId)
        return;
    m_pendingSwapPet = characterId;
    m_pendingSwapVersion = version;
    if (!m_hotSwapTimer) {
        m_hotSwapTimer = new QTimer(this);
        m_hotSwapTimer->setSingleShot(true);
        connect(m_hotSwapTimer, &QTimer::timeout, this, &CharacterWidget::applyHotSwap);
    }
    m_hotSwapTimer->start(0);
}

bool CharacterWidget::isFreeForSwap() const
{
    return !m_motion->isRunning() && m_exploreState == ExploreState::Home && !m_motion->isWandering()
           && !m_toys->selfPlaying() && !m_sceneBusy && !m_naps->tiredNap() && !m_lowSatietyRest;
}

// The package on disk is new already; the pet picks it up once nothing it does depends on the
// loaded character.
void CharacterWidget::applyHotSwap()
{
    if (m_pendingSwapPet.isEmpty())
        return;
    if (m_pendingSwapPet != m_petId) {
        m_pendingSwapPet.clear();
        m_pendingSwapVersion.clear();
        return;
    }
    if (!isFreeForSwap()) {
        m_hotSwapTimer->start(SwapRetryMs);
        return;
    }
    const QString id = m_pendingSwapPet;
    const QString version = m_pendingSwapVersion;
    m_pendingSwapPet.clear();
    m_pendingSwapVersion.clear();
    logInfo(LogCategory::Widget, QStringLiteral("hot swap %1 -> v%2").arg(id, version));
    m_petId = id;
    // The package's pictures changed on disk: decoded art of the old files must not be reused.
    if (m_config)
        SpriteSheetCache::instance().forget(m_config->baseDir());
    m_art.reset();
    loadPetConfig();
    update();
    if (hasSlot() && CompanionHub::instance()->castLine(m_slotId, QStringLiteral("asset.updated"), true))
        showBubble(QString::fromUtf8(Texts::PetHotSwapped));
}

} // namespace Desktop
