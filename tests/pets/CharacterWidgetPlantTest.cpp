#include "animation/AnimationController.h"
#include "animation/PetConfig.h"
#include "companion/NeedModel.h"
#include "core/Texts.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/NestWidget.h"
#include "pets/PetHome.h"
#include "pets/PetPlants.h"
#include "pets/PetsTexts.h"
#include "tests/support/FakeClock.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::PetAction;
using Peer = Test::PetWindowPeer;

namespace {
const QString OneCactus = QStringLiteral("[Slots]\nMigrated=true\nList=0\nSlot_0\\Pet=cactus\nSlot_0\\X=300\nSlot_0\\Y=200\n");
} // namespace

// A plant window: its growth frame reaches the picture, watering holds the scene, and it moves home.
class CharacterWidgetPlantTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<MainWindow> m_host;

    CharacterWidget* plant(const QString& extraIni = QString())
    {
        m_profile->writeIni(OneCactus + extraIni);
        m_host = std::make_unique<MainWindow>();
        CharacterWidget* w = CompanionHub::instance()->widgetForSlot(0);
        return w;
    }
    static void setNeed(CharacterWidget* w, const QString& id, int value)
    {
        Core::NeedModel* model = w->needModel();
        model->change(id, value - model->value(id, 0));
    }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }
    int count(const QString& text) const { return m_profile->logText().count(text); }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>();
    }
    void cleanup()
    {
        m_host.reset();
        CompanionHub::resetInstance();
        m_clock.reset();
        m_profile.reset();
    }

    // The window hands a new growth frame to its resting picture: the reload shows the frame.
    void growthFrameReachesTheRestingPicture()
    {
        CharacterWidget* w = plant();
        QVERIFY(w->isPlant());
        QCOMPARE(Peer::config(w)->sprites().value(PetAction::IdleBreath).startColumn, 0);
        m_clock->advanceMs(25LL * 3600 * 1000);
        Peer::plants(w)->checkGrowthFrame();
        QVERIFY(logged(QStringLiteral("pet=cactus frame 0 -> 1")));
        QCOMPARE(Peer::plants(w)->growthFrame(), 1);
        QCOMPARE(Peer::config(w)->sprites().value(PetAction::IdleBreath).startColumn, 1);
        QCOMPARE(Peer::config(w)->sprites().value(PetAction::IdleBreath).count, 1);
    }

    // Watering from the window: the care scene holds the pet, so a second watering waits.
    void wateringHoldsTheScene()
    {
        CharacterWidget* w = plant();
        setNeed(w, QStringLiteral("water"), 30);
        w->plants().waterPlant();
        QVERIFY(logged(QStringLiteral("water cactus: 30 -> 100 (points +1, full=no)")));
        QCOMPARE(w->needLevel(QStringLiteral("water"), 0), 100);
        QCOMPARE(w->bubbleText(), QString::fromUtf8(Texts::PlantWatered));
        QCOMPARE(w->animation()->currentAction(), PetAction::InteractFeed);
        w->plants().waterPlant();
        QCOMPARE(count(QStringLiteral("water cactus:")), 1);
    }

    void movedInAndOut()
    {
        CharacterWidget* w = plant(QStringLiteral("[Skin]\nBackground=hillside_cottage_1\nOwned=hillside_cottage_1\n"));
        QVERIFY(w->home().nest());
        w->home().movePlantInside();
        QVERIFY(logged(QStringLiteral("plant: moved inside")));
        QVERIFY(w->home().atHome());
        QVERIFY(!w->isVisible());
        QVERIFY(CompanionHub::instance()->slotInHome(0));
        Peer::home(w)->movePlantOutside();
        QVERIFY(logged(QStringLiteral("plant: moved outside")));
        QVERIFY(!w->home().atHome());
        QVERIFY(w->isVisible());
        QVERIFY(!CompanionHub::instance()->slotInHome(0));
    }
};

MB_TEST_MAIN(CharacterWidgetPlantTest)
#include "CharacterWidgetPlantTest.moc"
