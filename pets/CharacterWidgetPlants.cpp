#include "pets/CharacterWidget.h"

#include "animation/AnimationController.h"
#include "animation/PetConfig.h"
#include "companion/FoodCatalog.h"
#include "companion/NeedModel.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Random.h"
#include "effects/PlantSparkle.h"
#include "pets/CompanionHub.h"
#include "pets/PetsTexts.h"

#include <QTimer>

#include <algorithm>

namespace Desktop {

namespace {
constexpr int GrowthCheckMs = 60000;
constexpr int CareBusyMs = 1300;
constexpr int CarePoints = 2;
constexpr int ThirstyBelow = 50;
constexpr int FertilizerNutrient = 40;
constexpr int SolutionNutrient = 100;
constexpr int FertilizerRevealMs = 900;
constexpr int SolutionRevealMs = 1600;
constexpr double MinSolutionDays = 3.0;
constexpr int StageLineMs = 5000;
const QString Water = QStringLiteral("water");
const QString Nutrient = QStringLiteral("nutrient");

QString shortest(double value)
{
    return QString::number(value, 'g', 10);
}
} // namespace

void CharacterWidget::armGrowthTimer()
{
    if (!m_hasGrowthFrame) {
        if (m_growthTimer)
            m_growthTimer->stop();
        return;
    }
    if (!m_growthTimer) {
        m_growthTimer = new QTimer(this);
        m_growthTimer->setSingleShot(true);
        connect(m_growthTimer, &QTimer::timeout, this, [this] {
            checkGrowthFrame();
            // The check may have reloaded the character, which re-arms the timer itself.
            if (m_hasGrowthFrame && !m_growthTimer->isActive())
                m_growthTimer->start(GrowthCheckMs);
        });
    }
    m_growthTimer->start(GrowthCheckMs);
}

void CharacterWidget::checkGrowthFrame()
{
    if (!m_hasGrowthFrame)
        return;
    const int frame = computeGrowthFrame();
    if (frame < 0 || frame == m_growthFrame)
        return;
    logInfo(LogCategory::Growth, QStringLiteral("pet=%1 frame %2 -> %3").arg(m_config->petId()).arg(m_growthFrame).arg(frame));
    loadPetConfig();
    update();
}

int CharacterWidget::addPlantCare(int count, double days, int revealDelayMs)
{
    if (!hasSlot() || !m_config || count <= 0)
        return -1;
    CompanionHub* hub = CompanionHub::instance();
    bool reload = false;
    bool stageChanged = false;
    if (m_config->stageDirs().size() >= 2) {
        const int care = hub->addCare(m_slotId, count);
        const int stage = m_config->growthStageForFrame(care);
        if (stage != m_growthStage) {
            logInfo(LogCategory::Stage,
                    QStringLiteral("slot=%1 care=%2 stage %3 -> %4").arg(m_slotId).arg(care).arg(m_growthStage).arg(stage));
            reload = true;
            stageChanged = true;
        }
    }
    if (days <= 0)
        days = m_config->growth().daysPerFertilize;
    int result = m_growthFrame;
    const GrowthSpec& growth = m_config->growth();
    if (growth.frames > 0 && growth.hoursPerFrame > 0 && days > 0) {
        const double bonus = count * days;
        hub->addGrowthBonus(m_config->petId(), bonus);
        const int frame = computeGrowthFrame();
        if (frame >= 0 && frame != m_growthFrame) {
            logInfo(LogCategory::Growth, QStringLiteral("pet=%1 fertilize +%2 days frame %3 -> %4")
                                             .arg(m_config->petId(), shortest(bonus)).arg(m_growthFrame).arg(frame));
            result = frame;
            if (revealDelayMs > 0) {
                if (!m_growthRevealTimer) {
                    m_growthRevealTimer = new QTimer(this);
                    m_growthRevealTimer->setSingleShot(true);
                    connect(m_growthRevealTimer, &QTimer::timeout, this, &CharacterWidget::revealGrowthFrame);
                }
                m_growthRevealTimer->start(revealDelayMs);
            } else {
                reload = true;
            }
        }
    }
    if (reload) {
        loadPetConfig();
        update();
    }
    if (stageChanged) {
        const PetAction bloom = m_config ? m_config->actionByName(QStringLiteral("bloom")) : PetAction::None;
        if (bloom != PetAction::None && m_config->hasAction(bloom))
            playAction(bloom, 0);
        if (hub->castLine(m_slotId, QStringLiteral("stage.up"), true))
            showQuoteBubble(QString::fromUtf8(Texts::PlantStageUp), StageLineMs);
    }
    return result;
}

void CharacterWidget::revealGrowthFrame()
{
    if (!m_config)
        return;
    const int frame = computeGrowthFrame();
    if (frame == m_growthFrame)
        return;
    logInfo(LogCategory::Growth, QStringLiteral("absorbed: reload frame -> %1").arg(frame));
    loadPetConfig();
    update();
}

// Care plays the eating clip and keeps other scenes off for its length.
void CharacterWidget::holdSceneForCare()
{
    m_sceneBusy = true;
    if (m_anim) {
        m_anim->stop();
        playAction(PetAction::InteractFeed, 0);
    }
    QTimer::singleShot(CareBusyMs, this, [this] { m_sceneBusy = false; });
}

void CharacterWidget::spawnPlantSparkle(int kind)
{
    const double rim = m_config ? m_config->rimFrac() : 0.72;
    const double hit = m_config ? m_config->waterHitFrac() : 0.5;
    const double fertilizeTop = m_config ? m_config->fertilizeTopFrac() : 0.55;
    const double waterTop = m_config ? m_config->waterTopFrac() : 0.95;
    PlantSparkle::spawn(petScreenRect(), kind, rim, hit, fertilizeTop, waterTop);
    update();
}

void CharacterWidget::feedPlant(const FoodItem& food)
{
    if (!m_config)
        return;
    CompanionHub* hub = CompanionHub::instance();
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QString plant = m_config->petId();
    const bool solution = food.id == QLatin1String("nutrient_solution");
    int wanted = 1;
    if (!solution) {
        const FertilizeQuota quota = hub->fertilizeQuota(plant);
        if (quota.usesLeft <= 0) {
            showCardBubble(QString::fromUtf8(Texts::PlantFertilizeWait).arg(quota.waitHours), false, 1);
            return;
        }
        wanted = Core::Random::uniform(10, 20);
    }
    const int taken = config->takeFromInventory(Core::feedInventoryKey(), food.id, wanted);
    if (taken <= 0) {
        showCardBubble(QString::fromUtf8(Texts::PetBagEmpty), false, 1);
        return;
    }
    logInfo(LogCategory::Growth, QStringLiteral("fertilize %1: rolled %2, used %3 pellet(s), %4 left")
                                     .arg(food.id).arg(wanted).arg(taken)
                                     .arg(config->inventoryCount(Core::feedInventoryKey(), food.id)));
    holdSceneForCare();
    if (needLevel(Water, 100) < ThirstyBelow)
        config->awardCarePoints(CarePoints);
    if (Core::NeedModel* model = needModel())
        model->change(Nutrient, solution ? SolutionNutrient : FertilizerNutrient);

    const int before = m_growthFrame;
    const double days = solution ? std::max(m_config->growth().hoursPerFrame / 24.0, MinSolutionDays)
                                 : m_config->growth().daysPerFertilize;
    int after = addPlantCare(1, solution ? days : 0.0, solution ? SolutionRevealMs : FertilizerRevealMs);
    if (after < 0)
        after = before;
    if (!solution)
        hub->fertilizePlant(plant);

    const bool grew = after != before;
    const char* text = solution ? (grew ? Texts::PlantNutrientGrew : Texts::PlantNutrientAbsorbed)
                                : (grew ? Texts::PlantFertilizedGrew : Texts::PlantFertilized);
    const QString card = QString::fromUtf8(text).arg(shortest(days));
    logInfo(LogCategory::Growth, QStringLiteral("fertilize %1 bubble: %2 (frame %3 -> %4)").arg(plant, card).arg(before).arg(after));
    showCardBubble(card, true, 1);
    spawnPlantSparkle(solution ? PlantSparkle::Nutrient : PlantSparkle::Fertilize);
}

void CharacterWidget::waterPlant()
{
    if (!isPlant() || m_sceneBusy)
        return;
    Core::NeedModel* model = needModel();
    const int before = model ? model->value(Water, 100) : 100;
    const bool full = before >= 100;
    holdSceneForCare();
    const bool points = before < ThirstyBelow && Core::ConfigManager::instance()->awardCarePoints(CarePoints);
    if (model)
        model->change(Water, 100 - before);
    logInfo(LogCategory::Water, QStringLiteral("water %1: %2 -> 100 (points %3, full=%4)")
                                    .arg(m_config ? m_config->petId() : QString())
                                    .arg(before)
                                    .arg(points ? QStringLiteral("+1") : QStringLiteral("none"))
                                    .arg(full ? QStringLiteral("yes") : QStringLiteral("no")));
    if (full)
        showCardBubble(QString::fromUtf8(Texts::PlantWaterFull), false, 1);
    else
        showCardBubble(QString::fromUtf8(Texts::PlantWatered), true, 1);
    spawnPlantSparkle(PlantSparkle::Water);
}

} // namespace Desktop
