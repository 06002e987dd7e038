#include "selftest/LateWalks.h"

#include "companion/NeedModel.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "effects/PlantSparkle.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "selftest/SpikeSteps.h"

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

constexpr int StepMs = 1600;
constexpr int FertilizerTopUp = 300;
constexpr int NutrientTopUp = 8;
constexpr int DrainRequest = 1000000;
constexpr int PartialDose = 3;
const char ScratchPlant[] = "__spike_plant";
const char Fertilizer[] = "fertilizer";
const char NutrientSolution[] = "nutrient_solution";

using Plant = QPointer<Desktop::CharacterWidget>;

// What a plant walk holds from its start to its last step.
struct PlantCareState
{
    Desktop::CompanionHub* hub = nullptr;
    Core::ConfigManager* config = nullptr;
    Plant plant;
    QString plantId;
    QString itemId;
    int countBefore = 0;
    int waterBefore = 0;
    int pointsBefore = 0;

    int count() const { return config->inventoryCount(Core::Keys::feedInventory, itemId); }
    int usesLeft() const { return hub->fertilizeQuota(plantId).usesLeft; }
    QString bonusDays() const { return QString::number(hub->growthBonusDays(plantId), 'g', 6); }
    int nutrient() const { return plant ? plant->needLevel(QStringLiteral("nutrient"), -1) : -1; }
    int water() const { return plant ? plant->needLevel(QStringLiteral("water"), -1) : -1; }
    void clearFertilizeTimes() const { config->clear(Core::Keys::plantFertilizeTimes.at(plantId)); }
    void feed() const
    {
        if (plant)
            plant->meals().feed(itemId, false);
    }
};
using State = std::shared_ptr<PlantCareState>;

// The first companion on the desktop that is a plant.
bool findPlant(PlantCareState& state)
{
    for (int slot : state.hub->slotIds()) {
        Desktop::CharacterWidget* widget = state.hub->widgetForSlot(slot);
        if (widget && widget->petKind() == QLatin1String("plant")) {
            state.plant = widget;
            state.plantId = state.hub->slotPet(slot);
            return true;
        }
    }
    return false;
}

State newState(const char* itemId)
{
    auto state = std::make_shared<PlantCareState>();
    state->hub = Desktop::CompanionHub::instance();
    state->config = Core::ConfigManager::instance();
    state->itemId = QLatin1String(itemId);
    return state;
}

// One step every StepMs; a walk whose plant went away ends without touching it.
void runSteps(const State& state, const QString& category, const QVector<std::function<void()>>& steps)
{
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(StepMs);
    auto next = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, state, category, steps, next] {
        if (*next >= steps.size())
            return;
        if (!state->plant) {
            logInfo(category, QStringLiteral("plant gone; walk ended"));
            *next = steps.size();
        } else {
            steps.at((*next)++)();
        }
        if (*next >= steps.size()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

void grabDesktop(const QString& category, const QString& name, bool logged)
{
    const QString path = SelfTest::outputPath(name);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap shot = screen ? screen->grabWindow(0) : QPixmap();
    const bool saved = !shot.isNull() && shot.save(path, "PNG");
    if (logged)
        logInfo(category, saved ? QStringLiteral("grabbed desktop %1x%2").arg(shot.width()).arg(shot.height())
                                : QStringLiteral("grab SAVE FAILED"));
}

void grabAfter(int delayMs, const QString& name)
{
    spikeGrabScreenAfter(delayMs, SelfTest::outputPath(name));
}

void grabSparkleWindow(int delayMs)
{
    QTimer::singleShot(delayMs, QCoreApplication::instance(), [delayMs] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (!qobject_cast<Desktop::PlantSparkle*>(widget))
                continue;
            const QString path = SelfTest::outputPath(QStringLiteral("nutrient_sparkle_%1.png").arg(delayMs));
            logInfo(LogCategory::SpikeNut, widget->grab().save(path, "PNG")
                                               ? QStringLiteral("sparkle grab -> %1").arg(path)
                                               : QStringLiteral("sparkle grab SAVE FAILED %1").arg(path));
            return;
        }
        logInfo(LogCategory::SpikeNut, QStringLiteral("sparkle window not found"));
    });
}

void logFert(const State& s, const QString& label)
{
    logInfo(LogCategory::SpikeFert, QStringLiteral("%1 pellets=%2 bonusDays=%3 nutrient=%4 usesLeft=%5")
                                        .arg(label)
                                        .arg(s->count())
                                        .arg(s->bonusDays())
                                        .arg(s->nutrient())
                                        .arg(s->usesLeft()));
}

void logNut(const State& s, const QString& label)
{
    logInfo(LogCategory::SpikeNut, QStringLiteral("%1 uses=%2 bonusDays=%3 nutrient=%4 usesLeft=%5")
                                       .arg(label)
                                       .arg(s->count())
                                       .arg(s->bonusDays())
                                       .arg(s->nutrient())
                                       .arg(s->usesLeft()));
}

void logWater(const State& s, const QString& label)
{
    logInfo(LogCategory::SpikeWater,
            QStringLiteral("%1 water=%2 points=%3").arg(label).arg(s->water()).arg(s->config->pointsBalance()));
}

void setWater(const State& s, int level)
{
    if (s->plant)
        s->plant->needModel()->change(QStringLiteral("water"), level - s->water());
}

void water(const State& s)
{
    if (s->plant)
        s->plant->plants().waterPlant();
}

// The quota of two fertilisings in 48 hours, on a key that belongs to no plant.
void checkFertilizeQuota(Desktop::CompanionHub* hub, Core::ConfigManager* config)
{
    const QString plant = QLatin1String(ScratchPlant);
    const auto key = Core::Keys::plantFertilizeTimes.at(plant);
    const QDateTime t = QDateTime::currentDateTime();
    auto usesLeft = [hub, &plant](const QDateTime& at) { return hub->fertilizeQuota(plant, at).usesLeft; };
    config->clear(key);
    logInfo(LogCategory::SpikeFert, QStringLiteral("A0 empty usesLeft=%1 (expect 2)").arg(usesLeft(t)));
    hub->fertilizePlant(plant, t);
    logInfo(LogCategory::SpikeFert, QStringLiteral("A1 after 1 usesLeft=%1 (expect 1)").arg(usesLeft(t)));
    hub->fertilizePlant(plant, t);
    const Desktop::FertilizeQuota quota = hub->fertilizeQuota(plant, t);
    logInfo(LogCategory::SpikeFert, QStringLiteral("A2 after 2 usesLeft=%1 waitHours=%2 (expect 0 / 48)")
                                        .arg(quota.usesLeft)
                                        .arg(quota.waitHours));
    logInfo(LogCategory::SpikeFert,
            QStringLiteral("A3 at +24h usesLeft=%1 (expect 0)").arg(usesLeft(t.addSecs(86400))));
    logInfo(LogCategory::SpikeFert,
            QStringLiteral("A4 at +48h01m usesLeft=%1 (expect 2)").arg(usesLeft(t.addSecs(172860))));
    hub->fertilizePlant(plant, t.addDays(30));
    logInfo(LogCategory::SpikeFert,
            QStringLiteral("A5 future-only usesLeft=%1 (expect 2, future dropped)").arg(usesLeft(t)));
    config->clear(key);
}

} // namespace

void spikeFertilize(MainWindow*)
{
    const State s = newState(Fertilizer);
    checkFertilizeQuota(s->hub, s->config);
    if (!findPlant(*s)) {
        logInfo(LogCategory::SpikeFert, QStringLiteral("no plant on screen; B skipped"));
        return;
    }
    s->config->addToInventory(Core::Keys::feedInventory, s->itemId, FertilizerTopUp);
    s->countBefore = s->count();
    logInfo(LogCategory::SpikeFert, QStringLiteral("B0 pet=%1 pellets=%2 bonusDays=%3 nutrient=%4")
                                        .arg(s->plantId)
                                        .arg(s->countBefore)
                                        .arg(s->bonusDays())
                                        .arg(s->nutrient()));
    const QString tag = LogCategory::SpikeFert;
    runSteps(s, tag,
             {[s] {
                  logFert(s, QStringLiteral("B1 before 1st"));
                  s->feed();
                  grabAfter(400, QStringLiteral("fert_sparkle_1.png"));
              },
              [s, tag] {
                  logFert(s, QStringLiteral("B1 after 1st (expect pellets -10~20, usesLeft 1)"));
                  grabDesktop(tag, QStringLiteral("fert_bubble_ok.png"), true);
                  s->feed();
                  grabAfter(400, QStringLiteral("fert_sparkle_2.png"));
              },
              [s] {
                  logFert(s, QStringLiteral("B2 after 2nd (expect usesLeft 0)"));
                  s->feed();
                  grabAfter(400, QStringLiteral("fert_sparkle_none.png"));
              },
              [s, tag] {
                  logFert(s, QStringLiteral("B3 3rd blocked (expect all unchanged)"));
                  grabDesktop(tag, QStringLiteral("fert_bubble_blocked.png"), false);
                  s->clearFertilizeTimes();
                  const int drained = s->config->takeFromInventory(Core::Keys::feedInventory, s->itemId, DrainRequest);
                  s->config->addToInventory(Core::Keys::feedInventory, s->itemId, PartialDose);
                  logInfo(tag, QStringLiteral("B4 drained %1, set to 3 pellets (usesLeft=%2)")
                                   .arg(drained)
                                   .arg(s->usesLeft()));
                  s->feed();
              },
              [s, tag] {
                  logFert(s, QStringLiteral("B4 after partial (expect pellets 0, bonus +1.5)"));
                  grabDesktop(tag, QStringLiteral("fert_bubble_up.png"), false);
                  s->clearFertilizeTimes();
                  const int missing = s->countBefore - s->count();
                  if (missing > 0)
                      s->config->addToInventory(Core::Keys::feedInventory, s->itemId, missing);
                  logInfo(tag, QStringLiteral("B5 restored %1 pellet(s) -> %2; window cleared")
                                   .arg(missing)
                                   .arg(s->count()));
              }});
}

void spikeWater(MainWindow*)
{
    const State s = newState("");
    if (!findPlant(*s)) {
        logInfo(LogCategory::SpikeWater, QStringLiteral("no plant on screen; skipped"));
        return;
    }
    s->waterBefore = s->water();
    s->pointsBefore = s->config->pointsBalance();
    logInfo(LogCategory::SpikeWater, QStringLiteral("A0 pet=%1 water=%2 points=%3 (threshold 50)")
                                         .arg(s->plantId)
                                         .arg(s->waterBefore)
                                         .arg(s->pointsBefore));
    runSteps(s, LogCategory::SpikeWater,
             {[s] {
                  setWater(s, 30);
                  logWater(s, QStringLiteral("B1 before (water 30 < 50: expect +1 point)"));
                  water(s);
                  grabAfter(400, QStringLiteral("water_sparkle_1.png"));
                  grabAfter(620, QStringLiteral("water_sparkle_1b.png"));
                  grabAfter(820, QStringLiteral("water_sparkle_1c.png"));
              },
              [s] {
                  logWater(s, QStringLiteral("B1 after 1st (expect water 100, points +1)"));
                  water(s);
                  grabAfter(600, QStringLiteral("water_sparkle_full.png"));
              },
              [s] {
                  logWater(s, QStringLiteral("B2 full-water hint (expect water 100, points unchanged)"));
                  setWater(s, 60);
                  logWater(s, QStringLiteral("B3 before (water 60 >= 50: expect no points)"));
                  water(s);
                  grabAfter(400, QStringLiteral("water_sparkle_2.png"));
                  grabAfter(620, QStringLiteral("water_sparkle_2b.png"));
              },
              [s] {
                  logWater(s, QStringLiteral("B3 after 2nd (expect water 100, points unchanged)"));
                  setWater(s, s->waterBefore);
                  logInfo(LogCategory::SpikeWater, QStringLiteral("B4 restored water=%1 (was %2); points %3 -> %4")
                                                       .arg(s->water())
                                                       .arg(s->waterBefore)
                                                       .arg(s->pointsBefore)
                                                       .arg(s->config->pointsBalance()));
              }});
}

void spikeNutrient(MainWindow*)
{
    const State s = newState(NutrientSolution);
    if (!findPlant(*s)) {
        logInfo(LogCategory::SpikeNut, QStringLiteral("no plant on screen; skipped"));
        return;
    }
    s->config->addToInventory(Core::Keys::feedInventory, s->itemId, NutrientTopUp);
    s->countBefore = s->count();
    logInfo(LogCategory::SpikeNut, QStringLiteral("A0 pet=%1 uses=%2 bonusDays=%3 nutrient=%4 usesLeft=%5")
                                       .arg(s->plantId)
                                       .arg(s->countBefore)
                                       .arg(s->bonusDays())
                                       .arg(s->nutrient())
                                       .arg(s->usesLeft()));
    runSteps(s, LogCategory::SpikeNut,
             {[s] {
                  logNut(s, QStringLiteral("B1 before 1st"));
                  s->feed();
                  for (int delay : {260, 520, 780})
                      grabSparkleWindow(delay);
              },
              [s] {
                  logNut(s, QStringLiteral("B1 after 1st (expect uses -1, bonus +>=3, usesLeft unchanged)"));
                  grabDesktop(LogCategory::SpikeNut, QStringLiteral("nutrient_bubble.png"), true);
                  s->feed();
                  grabAfter(400, QStringLiteral("nutrient_sparkle_2.png"));
              },
              [s] {
                  logNut(s, QStringLiteral("B2 after 2nd"));
                  s->feed();
                  grabAfter(400, QStringLiteral("nutrient_sparkle_3.png"));
              },
              [s] {
                  logNut(s, QStringLiteral("B4 after 3rd (usesLeft must equal A0)"));
                  const int taken = s->config->takeFromInventory(Core::Keys::feedInventory, s->itemId, NutrientTopUp);
                  logInfo(LogCategory::SpikeNut,
                          QStringLiteral("B5 removed %1 use(s) -> %2").arg(taken).arg(s->count()));
              }});
}
