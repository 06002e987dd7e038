#include "pets/PetPlants.h"

#include "animation/PetConfig.h"
#include "companion/FoodCatalog.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Random.h"
#include "core/Texts.h"
#include "effects/PlantSparkle.h"
#include "pets/PetHousehold.h"
#include "pets/PetView.h"
#include "pets/PetsTexts.h"

#include <QTimer>
#include <QWidget>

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

int leftMs(const QTimer* timer)
{
    return timer && timer->isActive() ? timer->remainingTime() : -1;
}
} // namespace

PetPlants::PetPlants(PetView& view, PetHousehold& household, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_household(household)
{
}

void PetPlants::loadGrowth(PetConfig& config)
{
    m_growthStage = 1;
    const int slot = m_view.careSlot();
    if (config.stageDirs().size() >= 2 && slot >= 0) {
        const int care = m_household.slotCareCount(slot, 0);
        m_growthStage = config.growthStageForFrame(care);
        logInfo(LogCategory::Stage, QStringLiteral("slot=%1 care=%2 stage=%3 dir=%4")
                                             .arg(slot).arg(care).arg(m_growthStage)
                                             .arg(config.stageDirs().value(m_growthStage - 1)));
    }
    config.setSpriteDir(spriteDirForStage(config));

    m_hasGrowthFrame = false;
    m_growthFrame = 0;
    const GrowthSpec& growth = config.growth();
    if (growth.frames > 0 && growth.hoursPerFrame > 0) {
        const int frame = computeGrowthFrame();
        if (frame >= 0) {
            m_growthFrame = frame;
            m_hasGrowthFrame = true;
        }
    }
}

QString PetPlants::spriteDirForStage(const PetConfig& config) const
{
    const QStringList& stages = config.stageDirs();
    if (stages.size() >= 2) {
        const QString dir = stages.value(std::max(0, std::min(m_growthStage - 1, int(stages.size()) - 1)));
        if (!dir.isEmpty())
            return dir;
    }
    return config.spriteDir();
}

int PetPlants::computeGrowthFrame() const
{
    const PetConfig* config = m_view.petConfig();
    if (!config)
        return -1;
    const QString id = config->petId();
    m_household.growthStart(id, m_view.careSlot() >= 0);
    const QDateTime start = m_household.growthStart(id, false);
    const double bonus = m_household.growthBonusDays(id);
    const int frame = growthFrameIndex(config->growth(), start, bonus);
    if (frame >= 0) {
        logInfo(LogCategory::Growth, QStringLiteral("pet=%1 frame=%2/%3 start=%4 bonus_days=%5")
                                              .arg(id).arg(frame).arg(config->growth().frames - 1)
                                              .arg(start.toString(Qt::ISODate)).arg(bonus));
    }
    return frame;
}

void PetPlants::armGrowthTimer()
{
    // A character that failed to load shows no growth frame.
    if (!m_view.petConfig())
        m_hasGrowthFrame = false;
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

int PetPlants::growthCheckLeftMs() const
{
    return leftMs(m_growthTimer);
}

int PetPlants::revealLeftMs() const
{
    return leftMs(m_growthRevealTimer);
}

void PetPlants::checkGrowthFrame()
{
    if (!m_hasGrowthFrame)
        return;
    const int frame = computeGrowthFrame();
    if (frame < 0 || frame == m_growthFrame)
        return;
    logInfo(LogCategory::Growth, QStringLiteral("pet=%1 frame %2 -> %3").arg(m_view.petConfig()->petId()).arg(m_growthFrame).arg(frame));
    m_view.reloadCharacter();
}

int PetPlants::addPlantCare(int count, double days, int revealDelayMs)
{
    PetConfig* config = m_view.petConfig();
    const int slot = m_view.careSlot();
    if (slot < 0 || !config || count <= 0)
        return -1;
    bool reload = false;
    bool stageChanged = false;
    if (config->stageDirs().size() >= 2) {
        const int care = m_household.addCare(slot, count);
        const int stage = config->growthStageForFrame(care);
        if (stage != m_growthStage) {
            logInfo(LogCategory::Stage,
                    QStringLiteral("slot=%1 care=%2 stage %3 -> %4").arg(slot).arg(care).arg(m_growthStage).arg(stage));
            reload = true;
            stageChanged = true;
        }
    }
    if (days <= 0)
        days = config->growth().daysPerFertilize;
    int result = m_growthFrame;
    const GrowthSpec& growth = config->growth();
    if (growth.frames > 0 && growth.hoursPerFrame > 0 && days > 0) {
        const double bonus = count * days;
        m_household.addGrowthBonus(config->petId(), bonus);
        const int frame = computeGrowthFrame();
        if (frame >= 0 && frame != m_growthFrame) {
            logInfo(LogCategory::Growth, QStringLiteral("pet=%1 fertilize +%2 days frame %3 -> %4")
                                             .arg(config->petId(), shortest(bonus)).arg(m_growthFrame).arg(frame));
            result = frame;
            if (revealDelayMs > 0) {
                if (!m_growthRevealTimer) {
                    m_growthRevealTimer = new QTimer(this);
                    m_growthRevealTimer->setSingleShot(true);
                    connect(m_growthRevealTimer, &QTimer::timeout, this, &PetPlants::revealGrowthFrame);
                }
                m_growthRevealTimer->start(revealDelayMs);
            } else {
                reload = true;
            }
        }
    }
    if (reload)
        m_view.reloadCharacter();
    if (stageChanged) {
        config = m_view.petConfig();
        const PetAction bloom = config ? config->actionByName(QStringLiteral("bloom")) : PetAction::None;
        if (bloom != PetAction::None && config->hasAction(bloom))
            m_view.play(bloom);
        if (m_household.castLine(slot, QStringLiteral("stage.up"), true))
            m_view.showQuote(QString::fromUtf8(Texts::PlantStageUp), StageLineMs);
    }
    return result;
}

void PetPlants::revealGrowthFrame()
{
    if (!m_view.petConfig())
        return;
    const int frame = computeGrowthFrame();
    if (frame == m_growthFrame)
        return;
    logInfo(LogCategory::Growth, QStringLiteral("absorbed: reload frame -> %1").arg(frame));
    m_view.reloadCharacter();
}

// Care plays the eating clip and keeps other scenes off for its length.
void PetPlants::holdSceneForCare()
{
    m_view.holdScene(CareBusyMs);
    if (m_view.hasCharacter()) {
        m_view.stopAction();
        m_view.play(PetAction::InteractFeed);
    }
}

void PetPlants::spawnPlantSparkle(int kind)
{
    const PetConfig* config = m_view.petConfig();
    const double rim = config ? config->rimFrac() : 0.72;
    const double hit = config ? config->waterHitFrac() : 0.5;
    const double fertilizeTop = config ? config->fertilizeTopFrac() : 0.55;
    const double waterTop = config ? config->waterTopFrac() : 0.95;
    PlantSparkle::spawn(m_view.screenRect(), kind, rim, hit, fertilizeTop, waterTop);
    m_view.petWindow()->update();
}

void PetPlants::feedPlant(const FoodItem& food)
{
    const PetConfig* petConfig = m_view.petConfig();
    if (!petConfig)
        return;
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QString plant = petConfig->petId();
    const bool solution = food.id == QLatin1String("nutrient_solution");
    int wanted = 1;
    if (!solution) {
        const FertilizeQuota quota = m_household.fertilizeQuota(plant);
        if (quota.usesLeft <= 0) {
            m_view.showCard(QString::fromUtf8(Texts::PlantFertilizeWait).arg(quota.waitHours), false, PetView::DarkCard);
            return;
        }
        wanted = Core::Random::uniform(10, 20);
    }
    const int taken = config->takeFromInventory(Core::Keys::feedInventory, food.id, wanted);
    if (taken <= 0) {
        m_view.showCard(QString::fromUtf8(Texts::PetBagEmpty), false, PetView::DarkCard);
        return;
    }
    logInfo(LogCategory::Growth, QStringLiteral("fertilize %1: rolled %2, used %3 pellet(s), %4 left")
                                     .arg(food.id).arg(wanted).arg(taken)
                                     .arg(config->inventoryCount(Core::Keys::feedInventory, food.id)));
    holdSceneForCare();
    if (m_view.needLevel(Water, 100) < ThirstyBelow)
        config->awardCarePoints(CarePoints);
    m_view.changeNeed(Nutrient, solution ? SolutionNutrient : FertilizerNutrient);

    const int before = m_growthFrame;
    const GrowthSpec growth = petConfig->growth();
    const double days = solution ? std::max(growth.hoursPerFrame / 24.0, MinSolutionDays) : growth.daysPerFertilize;
    int after = addPlantCare(1, solution ? days : 0.0, solution ? SolutionRevealMs : FertilizerRevealMs);
    if (after < 0)
        after = before;
    if (!solution)
        m_household.fertilizePlant(plant);

    const bool grew = after != before;
    const char* text = solution ? (grew ? Texts::PlantNutrientGrew : Texts::PlantNutrientAbsorbed)
                                : (grew ? Texts::PlantFertilizedGrew : Texts::PlantFertilized);
    const QString card = QString::fromUtf8(text).arg(shortest(days));
    logInfo(LogCategory::Growth, QStringLiteral("fertilize %1 bubble: %2 (frame %3 -> %4)").arg(plant, card).arg(before).arg(after));
    m_view.showCard(card, true, PetView::DarkCard);
    spawnPlantSparkle(solution ? PlantSparkle::Nutrient : PlantSparkle::Fertilize);
}

void PetPlants::waterPlant()
{
    const PetConfig* petConfig = m_view.petConfig();
    if (!petConfig || petConfig->kind() != QLatin1String("plant") || m_view.sceneBusy())
        return;
    const int before = m_view.needLevel(Water, 100);
    const bool full = before >= 100;
    holdSceneForCare();
    const bool points = before < ThirstyBelow && Core::ConfigManager::instance()->awardCarePoints(CarePoints);
    m_view.changeNeed(Water, 100 - before);
    logInfo(LogCategory::Water, QStringLiteral("water %1: %2 -> 100 (points %3, full=%4)")
                                    .arg(petConfig->petId())
                                    .arg(before)
                                    .arg(points ? QStringLiteral("+1") : QStringLiteral("none"))
                                    .arg(full ? QStringLiteral("yes") : QStringLiteral("no")));
    if (full)
        m_view.showCard(QString::fromUtf8(Texts::PlantWaterFull), false, PetView::DarkCard);
    else
        m_view.showCard(QString::fromUtf8(Texts::PlantWatered), true, PetView::DarkCard);
    spawnPlantSparkle(PlantSparkle::Water);
}

} // namespace Desktop
