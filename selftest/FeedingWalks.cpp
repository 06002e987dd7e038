#include "selftest/LateWalks.h"

#include "companion/FoodCatalog.h"
#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"
#include "effects/LevelUpFx.h"
#include "pets/CharacterWidget.h"
#include "pets/MainWindow.h"
#include "selftest/SpikeSteps.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <array>

namespace {

const std::array<int, 6> SlowMealFramesMs{0, 3000, 7000, 13000, 17600, 19000};
const std::array<int, 6> MealFramesMs{0, 2000, 4500, 6500, 8100, 9000};
// Precise timers for the frame grabs: each frame is named after its moment.
const std::array<int, 4> EffectFramesMs{110, 320, 620, 980};

struct SamplePet
{
    const char* id;
    const char* kind;
};
const std::array<SamplePet, 8> SamplePets{{{"corgi", "animal"},
                                           {"rabbit", "animal"},
                                           {"hamster", "animal"},
                                           {"fox", "animal"},
                                           {"red_panda", "animal"},
                                           {"cat", "animal"},
                                           {"swordsman", "animal"},
                                           {"cactus", "plant"}}};

Desktop::CharacterWidget* petOf(MainWindow* host, const QString& category)
{
    Desktop::CharacterWidget* pet = host ? host->characterWidget() : nullptr;
    if (!pet)
        logInfo(category, QStringLiteral("no characterWidget"));
    return pet;
}

// The whole primary screen to `path`; nothing without a screen.
void grabFrame(const QString& category, const QString& path, bool withSize)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPixmap shot = screen->grabWindow(0);
    if (!shot.save(path, "PNG"))
        logInfo(category, QStringLiteral("SAVE FAILED"));
    else if (withSize)
        logInfo(category, QStringLiteral("wrote %1 %2x%3").arg(path).arg(shot.width()).arg(shot.height()));
    else
        logInfo(category, QStringLiteral("wrote ") + path);
}

} // namespace

void spikeFeed(MainWindow* host)
{
    Desktop::CharacterWidget* pet = petOf(host, LogCategory::SpikeFeed);
    if (!pet)
        return;
    logInfo(LogCategory::SpikeFeed, QStringLiteral("call playAction(interact_feed)"));
    pet->playAction(Desktop::PetAction::InteractFeed, 0);
    logInfo(LogCategory::SpikeFeed, QStringLiteral("playAction returned OK"));
}

void spikeFoodPop(MainWindow* host, const QString& foodId)
{
    Desktop::CharacterWidget* pet = petOf(host, LogCategory::SpikeFoodPop);
    if (!pet)
        return;
    const FoodItem* food = FoodCatalog::find(foodId);
    if (!food) {
        logInfo(LogCategory::SpikeFoodPop, QStringLiteral("no such food: %1").arg(foodId));
        return;
    }
    const QRect box = pet->frameGeometry();
    logInfo(LogCategory::SpikeFoodPop, QStringLiteral("feed %1 petBox=%2x%3 at %4,%5")
                                           .arg(foodId)
                                           .arg(box.width())
                                           .arg(box.height())
                                           .arg(box.x())
                                           .arg(box.y()));
    pet->playAction(Desktop::PetAction::InteractFeed, food->feedVariant);
    pet->meals().showFoodPop(food);
    const std::array<int, 6>& times = food->feedVariant == 1 ? SlowMealFramesMs : MealFramesMs;
    for (int i = 0; i < int(times.size()); ++i) {
        const QString path = SelfTest::outputPath(QStringLiteral("foodpop_t%1.png").arg(i));
        QTimer::singleShot(times.at(i), Qt::PreciseTimer, host,
                           [path] { grabFrame(LogCategory::SpikeFoodPop, path, true); });
    }
}

void spikeFeedFx(MainWindow* host, bool full, int count, double scale, const QString& value, const QString& label)
{
    Desktop::CharacterWidget* pet = petOf(host, LogCategory::SpikeFeedFx);
    if (!pet)
        return;
    const QRect rect(pet->mapToGlobal(QPoint(0, 0)), pet->size());
    logInfo(LogCategory::SpikeFeedFx, QStringLiteral("launch mode=%1 stars=%2 rich=%3 over pet %4x%5")
                                          .arg(value)
                                          .arg(count)
                                          .arg(scale)
                                          .arg(rect.width())
                                          .arg(rect.height()));
    if (full)
        Desktop::LevelUpFx::spawnLevelUp(rect);
    else
        Desktop::LevelUpFx::spawnMeal(rect, count, scale);
    for (int i = 0; i < int(EffectFramesMs.size()); ++i) {
        const QString path = SelfTest::outputPath(QStringLiteral("feedfx_%1_t%2.png").arg(label).arg(i));
        QTimer::singleShot(EffectFramesMs.at(i), Qt::PreciseTimer, host,
                           [path] { grabFrame(LogCategory::SpikeFeedFx, path, false); });
    }
}

void spikeFood(MainWindow*)
{
    const QDate today = FoodCatalog::today();
    logInfo(LogCategory::SpikeFood, QStringLiteral("today=%1 (MB_FAKE_DATE=%2)")
                                        .arg(today.toString(QStringLiteral("yyyy-MM-dd")),
                                             QString::fromLocal8Bit(Env::bytes(Env::FakeDate))));
    for (const SamplePet& sample : SamplePets) {
        const QString id = QLatin1String(sample.id);
        const QString kind = QLatin1String(sample.kind);
        const QList<FoodItem> suitable = FoodCatalog::itemsFor(id, kind);
        QStringList shelf;
        for (const FoodItem& food : suitable) {
            if (FoodCatalog::isInSeason(food, today))
                shelf << food.id;
        }
        logInfo(LogCategory::SpikeFood, QStringLiteral("%1/%2 total=%3 onShelf=%4 [%5]")
                                            .arg(id, kind)
                                            .arg(suitable.size())
                                            .arg(shelf.size())
                                            .arg(shelf.join(QLatin1Char(','))));
    }
}
