#include "animation/PetConfig.h"
#include "companion/NeedSystem.h"
#include "core/ConfigManager.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "platform/SystemActions.h"
#include "tests/support/FakeClock.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"
#include "tools/ReminderManager.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <memory>
#include <optional>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Peer = Test::PetWindowPeer;

// The desktop side as start-up builds it: a host window over a settings fixture.
class CompanionHubTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;

    CompanionHub* hub() { return CompanionHub::instance(); }
    Core::ConfigManager* cfg() { return Core::ConfigManager::instance(); }

    // Starts the desktop over what the test planted in the profile.
    void startDesktop() { m_host = std::make_unique<MainWindow>(); }
    Test::PlantedSettings plant() { return m_profile->plant(); }

    static QRect workArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Longer than the pause after which a resting window's position is saved.
    static constexpr int kPastPosSaveDelayMs = 1200;

    std::optional<QPoint> savedPos(int slot)
    {
        bool saved = false;
        const QPoint pos = hub()->slotPos(slot, &saved);
        return saved ? std::optional<QPoint>(pos) : std::nullopt;
    }

private slots:
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }

    void cleanup()
    {
        m_host.reset();
        CompanionHub::resetInstance();
        m_profile.reset();
    }

    void slotListReading_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("mixed junk") << "2, x, 7, 2, -1, 0" << QList<int>{0, 2};
        QTest::newRow("unsorted") << "5, 3, 1" << QList<int>{1, 3, 5};
        QTest::newRow("nothing valid") << "9, a" << QList<int>{};
    }
    void slotListReading()
    {
        QFETCH(QString, list);
        QFETCH(QList<int>, ids);
        m_profile->writeIni(QStringLiteral("[Slots]\nMigrated=true\nList=%1\n").arg(list));
        QCOMPARE(hub()->slotIds(), ids);
    }

    void freshSettingsGetOnePrimaryPet()
    {
        startDesktop();
        QCOMPARE(cfg()->stored(Core::Keys::slotsMigrated).toBool(), true);
        QCOMPARE(cfg()->stored(Core::Keys::primarySlot).toInt(), 0);
        QCOMPARE(cfg()->stored(Core::Keys::slotList).toStringList(), QStringList{QStringLiteral("0")});
        CharacterWidget* pet = m_host->characterWidget();
        QVERIFY(pet);
        QCOMPARE(pet->slotId(), 0);
        QVERIFY(pet->isVisible());
        QCOMPARE(hub()->storedSlotPet(0), pet->petId());
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::currentCharacter), pet->petId());
        QVERIFY(m_profile->logText().contains(QStringLiteral("restoreSlots: want=1 got=1")));
    }

    void slotsRestoredFromSettings()
    {
        const QRect area = workArea();
        plant()
            .set(Core::Keys::characterSize, 150)
            .petSlots({{0, QStringLiteral("corgi")}, {2, QStringLiteral("cat")}, {4, QStringLiteral("fox")}})
            .set(Core::Keys::primarySlot, 2)
            .slotValue(0, QStringLiteral("X"), 40)
            .slotValue(0, QStringLiteral("Y"), 50)
            .slotValue(0, QStringLiteral("Size"), 60)
            .slotValue(2, QStringLiteral("X"), area.right() - 10)
            .slotValue(2, QStringLiteral("Y"), area.bottom() - 10)
            .slotValue(2, QStringLiteral("Size"), 120);
        startDesktop();
        QCOMPARE(QList<int>(hub()->slotIds()), (QList<int>{0, 2, 4}));
        for (int id : {0, 2, 4}) {
            CharacterWidget* w = hub()->widgetForSlot(id);
            QVERIFY2(w, qPrintable(QStringLiteral("slot %1").arg(id)));
            QVERIFY(w->isVisible());
            QVERIFY2(area.contains(w->frameGeometry()), qPrintable(QStringLiteral("slot %1 outside").arg(id)));
        }
        QCOMPARE(hub()->widgetForSlot(0)->pos(), QPoint(40, 50));
        // Slot sizes, else the global one, applied within 40..130 % of the character's display size.
        const auto displayed = [this](int slot, int percent) {
            const Desktop::PetConfig* c = Peer::config(hub()->widgetForSlot(slot));
            return QSize(c->displayWidth() * percent / 100, c->displayHeight() * percent / 100);
        };
        QCOMPARE(hub()->widgetForSlot(0)->size(), displayed(0, 60));
        QCOMPARE(hub()->widgetForSlot(2)->size(), displayed(2, 120));
        QCOMPARE(hub()->widgetForSlot(4)->size(), displayed(4, 130));
        QCOMPARE(hub()->widgetForSlot(2)->petId(), QStringLiteral("cat"));
        QCOMPARE(m_host->characterWidget(), hub()->widgetForSlot(2));
        QCOMPARE(hub()->desktopClickTarget(), hub()->widgetForSlot(2));
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::currentCharacter), QStringLiteral("cat"));
    }

    // The hub resolves each window's size and name (the slot's, else the global one) and hands it
    // down whenever either changes.
    void sizeAndNameHandedDown()
    {
        plant()
            .set(Core::Keys::characterSize, 80)
            .petSlots({{0, QStringLiteral("corgi")}, {1, QStringLiteral("cat")}})
            .slotValue(0, QStringLiteral("Size"), 60);
        startDesktop();
        const auto percentOf = [this](int slot) {
            const CharacterWidget* w = hub()->widgetForSlot(slot);
            return w->width() * 100 / Peer::config(w)->displayWidth();
        };
        QCOMPARE(percentOf(0), 60);
        QCOMPARE(percentOf(1), 80);
        Core::ConfigManager* config = Core::ConfigManager::instance();
        config->setCharacterSize(200);
        QCOMPARE(percentOf(0), 60);
        QCOMPARE(percentOf(1), 130);
        hub()->setSlotSize(0, 10);
        QCOMPARE(percentOf(0), 40);
        QCOMPARE(hub()->slotSize(0, 100), 10);

        config->setPetName(QStringLiteral("Bao"));
        QCOMPARE(hub()->widgetForSlot(0)->displayName(), QStringLiteral("Bao"));
        hub()->setSlotName(0, QStringLiteral("Mimi"));
        config->setPetName(QStringLiteral("Dou"));
        QCOMPARE(hub()->widgetForSlot(0)->displayName(), QStringLiteral("Mimi"));
        QCOMPARE(hub()->widgetForSlot(1)->displayName(), QStringLiteral("Dou"));
    }

    void storedDuplicateCharacterIsRestored()
    {
        plant().petSlots({{0, QStringLiteral("corgi")}, {1, QStringLiteral("corgi")}});
        startDesktop();
        QVERIFY(hub()->widgetForSlot(0));
        QVERIFY(hub()->widgetForSlot(1));
        QCOMPARE(hub()->slotDisplayName(0).endsWith(QStringLiteral(" · 0")), true);
        QCOMPARE(hub()->slotDisplayName(1).endsWith(QStringLiteral(" · 1")), true);
        // At run time one character stays on the desktop once.
        QCOMPARE(hub()->addSlot(-1, QStringLiteral("corgi")), -1);
    }

    void unknownCharacterFallsBackToCorgi()
    {
        // Slot 0 has no character stored; the current one is unknown.
        plant()
            .set(Core::Keys::currentCharacter, QStringLiteral("dragon"))
            .set(Core::Keys::slotsMigrated, true)
            .set(Core::Keys::slotList, {QStringLiteral("0"), QStringLiteral("3")})
            .set(Core::Keys::primarySlot, 0)
            .slotValue(3, QStringLiteral("Pet"), QStringLiteral("unicorn"));
        startDesktop();
        QCOMPARE(hub()->widgetForSlot(0)->petId(), QStringLiteral("corgi"));
        QCOMPARE(hub()->storedSlotPet(0), QStringLiteral("corgi"));
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::currentCharacter), QStringLiteral("corgi"));
        // Slot 3 is not primary: its fallback is written to the slot only.
        QCOMPARE(hub()->widgetForSlot(3)->petId(), QStringLiteral("corgi"));
        QCOMPARE(hub()->storedSlotPet(3), QStringLiteral("corgi"));
    }

    void addingAndRemovingSlots()
    {
        // Slot 3 was removed: its values stay behind.
        plant()
            .petSlots({{0, QStringLiteral("corgi")}})
            .slotValue(3, QStringLiteral("Pet"), QStringLiteral("cat"))
            .slotValue(3, QStringLiteral("Name"), QStringLiteral("Mimi"))
            .slotValue(3, QStringLiteral("X"), 100)
            .slotValue(3, QStringLiteral("Y"), 120);
        startDesktop();
        QCOMPARE(hub()->addSlot(-1, QStringLiteral("corgi")), -1);
        QCOMPARE(hub()->addSlot(-1, QStringLiteral("cat")), 3);
        QCOMPARE(hub()->slotName(3, QString()), QStringLiteral("Mimi"));
        QCOMPARE(hub()->widgetForSlot(3)->pos(), QPoint(100, 120));
        const QStringList others{QStringLiteral("fox"), QStringLiteral("rabbit"), QStringLiteral("hamster"),
                                 QStringLiteral("red_panda")};
        for (const QString& pet : others)
            QVERIFY(hub()->addSlot(-1, pet) >= 0);
        QCOMPARE(hub()->addSlot(-1, QStringLiteral("swordsman")), -1);

        // Removing the primary hands the role, the current character and the desktop clicks on.
        QVERIFY(hub()->removeSlot(0));
        QCOMPARE(hub()->primarySlot(), 1);
        QCOMPARE(hub()->desktopClickTarget(), hub()->widgetForSlot(1));
        QVERIFY(!hub()->slotIds().contains(0));
        QVERIFY(!hub()->removeSlot(0));

        // A companion taken off and brought back gets its old id; the old window's late
        // destruction leaves the new one in place.
        QPointer<CharacterWidget> old = hub()->widgetForSlot(3);
        QVERIFY(hub()->removeSlot(3));
        QCOMPARE(hub()->addSlot(-1, QStringLiteral("cat")), 3);
        QTRY_VERIFY(!old);
        QVERIFY(hub()->widgetForSlot(3));
        QCOMPARE(hub()->widgetForSlot(3)->pos(), QPoint(100, 120));
    }

    void lastCompanionCannotBeRemoved()
    {
        startDesktop();
        QVERIFY(!hub()->removeSlot(0));
        QVERIFY(hub()->widgetForSlot(0));
    }

    void newPetsQueueLeftAlongTheBottom()
    {
        startDesktop();
        CharacterWidget* first = hub()->widgetForSlot(0);
        const QRect area = workArea();
        first->move(area.right() - first->width(), area.bottom() - first->height());
        const QPoint spot = hub()->cornerSpotFor(first->size());
        QCOMPARE(spot.x(), first->x() - 16 - first->width());
        QCOMPARE(spot.y(), area.bottom() - first->height());
    }

    void hotkeysRouteToHubAndPrimaryPet()
    {
        plant().petSlots({{0, QStringLiteral("corgi")}, {1, QStringLiteral("cat")}});
        startDesktop();
        m_host->onHotkey(QStringLiteral("toggle_visible"));
        QVERIFY(!hub()->anyPetVisible());
        m_host->onHotkey(QStringLiteral("toggle_visible"));
        QVERIFY(hub()->widgetForSlot(0)->isVisible() && hub()->widgetForSlot(1)->isVisible());
        m_host->onHotkey(QStringLiteral("reposition"));
        const QRect area = workArea();
        CharacterWidget* first = hub()->widgetForSlot(0);
        CharacterWidget* second = hub()->widgetForSlot(1);
        QCOMPARE(first->pos(), QPoint(area.right() - first->width(), area.bottom() - first->height()));
        QCOMPARE(second->pos(), QPoint(first->x() - 16 - second->width(), area.bottom() - second->height()));
        m_host->onHotkey(QString());
        Platform::SystemActions::simClearRecords();
        m_host->onHotkey(QStringLiteral("打开记事本"));
        QVERIFY(m_profile->logText().contains(QStringLiteral("commandInput shown")));
        QVERIFY(!Platform::SystemActions::simRecords().isEmpty());
    }

    void eventsFindTheRightPet()
    {
        plant().petSlots({{0, QStringLiteral("corgi")}, {1, QStringLiteral("cat")}});
        startDesktop();
        // A need signal for a slot that is not on the desktop adds nothing.
        emit Core::NeedSystem::instance()->lowNeed(4, QStringLiteral("satiety"));
        QVERIFY(!hub()->widgetForSlot(4));
        QCOMPARE(hub()->slotIds().size(), 2);

        Core::ConfigManager* config = Core::ConfigManager::instance();
        hub()->setPointsToastMuted(true);
        emit config->pointsChanged(30, 10);
        QVERIFY(hub()->primaryWidget()->bubbleText().isEmpty());
        hub()->setPointsToastMuted(false);
        emit config->pointsChanged(20, -10);
        QVERIFY(hub()->primaryWidget()->bubbleText().isEmpty());
        emit config->pointsChanged(30, 10);
        QCOMPARE(hub()->primaryWidget()->bubbleText(), QStringLiteral("+10 积分"));

        emit Core::ReminderManager::instance()->reminderReady(QStringLiteral("喝水"), QStringLiteral("该喝水啦"));
        QCOMPARE(hub()->primaryWidget()->bubbleText(), QStringLiteral("该喝水啦\n喝水"));
    }

    void reminderChimesWithoutAnyPet()
    {
        startDesktop();
        hub()->releaseInputHooks();
        QVERIFY(!hub()->primaryWidget());
        emit Core::ReminderManager::instance()->reminderReady(QStringLiteral("t"), QStringLiteral("m"));
        // The reminder sound is asked (and, switched off by default, says so).
        QVERIFY(m_profile->logText().contains(QStringLiteral("skip: reminder sound switched off")));
        QCOMPARE(hub()->addSlot(-1, QStringLiteral("cat")), -1);
    }

    void speakingBudget()
    {
        Test::FakeClock clock;
        plant().petSlots({{0, QStringLiteral("corgi")}, {1, QStringLiteral("cat")}});
        startDesktop();
        QVERIFY(hub()->castLine(0, QStringLiteral("a"), false));
        clock.advanceMs(19999);
        QVERIFY(!hub()->castLine(1, QStringLiteral("b"), false));
        QVERIFY(hub()->castLine(1, QStringLiteral("c"), true));
        // A wall clock set back does not hold the pets' lines up.
        clock.setWall(clock.wallNow().addDays(-1));
        clock.advanceMs(20000);
        for (int i = 0; i < 5; ++i) {
            QVERIFY(hub()->castLine(0, QStringLiteral("d"), false));
            clock.advanceMs(20000);
        }
        QVERIFY(!hub()->castLine(0, QStringLiteral("e"), false));
        QVERIFY(m_profile->logText().contains(QStringLiteral("slot=0 key=e -> drop(budget)")));
        clock.advanceMs(3600000);
        QVERIFY(hub()->castLine(0, QStringLiteral("f"), false));
    }

    // Only the user's moves become the slot's saved position; the program's own leave it as it was.
    void programMovesKeepTheSavedPosition()
    {
        plant()
            .petSlots({{0, QStringLiteral("corgi")}, {1, QStringLiteral("cat")}})
            .slotValue(0, QStringLiteral("X"), 40)
            .slotValue(0, QStringLiteral("Y"), 50);
        startDesktop();
        CharacterWidget* placed = hub()->widgetForSlot(1);
        QVERIFY(placed && placed->isVisible());
        // No save may come within the save delay.
        QTest::qWait(kPastPosSaveDelayMs);
        QCOMPARE(savedPos(0), std::optional<QPoint>(QPoint(40, 50)));
        QCOMPARE(savedPos(1), std::nullopt);

        hub()->repositionAll();
        placed->move(placed->pos() - QPoint(30, 30));
        // Nor after the program's own moves.
        QTest::qWait(kPastPosSaveDelayMs);
        QVERIFY(hub()->widgetForSlot(0)->pos() != QPoint(40, 50));
        QCOMPARE(savedPos(0), std::optional<QPoint>(QPoint(40, 50)));
        QCOMPARE(savedPos(1), std::nullopt);
    }

    void userMoveIsSavedOnceTheWindowRests()
    {
        plant().petSlots({{0, QStringLiteral("corgi")}});
        startDesktop();
        CharacterWidget* pet = m_host->characterWidget();
        QVERIFY(pet);
        const QPoint corner = workArea().topLeft();
        pet->moveByUser(corner + QPoint(30, 20));
        QCOMPARE(savedPos(0), std::nullopt);
        QTRY_COMPARE_WITH_TIMEOUT(savedPos(0), std::optional<QPoint>(corner + QPoint(30, 20)), kPastPosSaveDelayMs);

        // A move still waiting for its pause is saved when the window goes.
        pet->moveByUser(corner + QPoint(60, 40));
        m_host.reset();
        QCOMPARE(savedPos(0), std::optional<QPoint>(corner + QPoint(60, 40)));
    }

    void speakingBudgetTable_data()
    {
        QTest::addColumn<QString>("slotList");
        QTest::newRow("two slots") << QStringLiteral("0, 1");
        QTest::newRow("one slot") << QStringLiteral("0");
    }
    void speakingBudgetTable()
    {
        QFETCH(QString, slotList);
        const bool multi = slotList.contains(QLatin1Char(','));
        Test::FakeClock clock;
        QList<QPair<int, QString>> pets{{0, QStringLiteral("corgi")}};
        if (multi)
            pets.append({1, QStringLiteral("cat")});
        plant().petSlots(pets).slotValue(1, QStringLiteral("Pet"), QStringLiteral("cat"));
        startDesktop();
        const auto cast = [this](const QString& key, bool important = false) {
            return hub()->castLine(0, key, important);
        };
        const auto logged = [this](const QString& key, const QString& verdict) {
            return m_profile->logText().contains(QStringLiteral("[Cast] slot=0 key=%1 -> %2").arg(key, verdict));
        };
        QVERIFY(cast(QStringLiteral("first")));
        QVERIFY(logged(QStringLiteral("first"), multi ? QStringLiteral("ok (1/6)") : QStringLiteral("ok (single, budget off)")));
        clock.advanceMs(19999);
        QVERIFY(!cast(QStringLiteral("early")));
        QVERIFY(logged(QStringLiteral("early"), QStringLiteral("drop(gap)")));
        // The dropped line left the gap where it was.
        clock.advanceMs(1);
        QVERIFY(cast(QStringLiteral("second")));
        QVERIFY(cast(QStringLiteral("urgent"), true));
        clock.advanceMs(5000);
        QVERIFY(!cast(QStringLiteral("after.urgent")));
        // A clock set back an hour does not hold the lines up.
        clock.setWall(clock.wallNow().addSecs(-3600));
        for (int n = 3; n <= 6; ++n) {
            clock.advanceMs(20000);
            QVERIFY(cast(QStringLiteral("n%1").arg(n)));
        }
        QCOMPARE(logged(QStringLiteral("n6"), QStringLiteral("ok (6/6)")), multi);
        clock.advanceMs(20000);
        QCOMPARE(cast(QStringLiteral("seventh")), !multi);
        QCOMPARE(logged(QStringLiteral("seventh"), QStringLiteral("drop(budget)")), multi);
        if (!multi)
            return;
        // The first line was 125,000 ms before the seventh: at exactly one hour its entry no longer counts.
        clock.advanceMs(3600000 - 125000 - 1);
        QVERIFY(!cast(QStringLiteral("almost")));
        clock.advanceMs(1);
        QVERIFY(cast(QStringLiteral("hour")));
        QVERIFY(logged(QStringLiteral("hour"), QStringLiteral("ok (6/6)")));
    }

    // A plant's growth start is seeded once, its bonus days add up, and care counts up from the slot's.
    void plantRecords()
    {
        Test::FakeClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        plant().petSlots({{0, QStringLiteral("cactus")}}).slotValue(0, QStringLiteral("CareCount"), 3);
        QVERIFY(!hub()->growthStart(QStringLiteral("cactus"), false).isValid());
        QCOMPARE(hub()->growthStart(QStringLiteral("cactus"), true), clock.wallNow());
        clock.advanceMs(3600000);
        QCOMPARE(hub()->growthStart(QStringLiteral("cactus"), true), clock.wallNow().addSecs(-3600));
        QCOMPARE(hub()->addGrowthBonus(QStringLiteral("cactus"), 0.5), 0.5);
        QCOMPARE(hub()->addGrowthBonus(QStringLiteral("cactus"), -1.0), 0.5);
        QCOMPARE(hub()->addGrowthBonus(QStringLiteral("cactus"), 3.0), 3.5);
        QCOMPARE(hub()->addCare(0, 1), 4);
        QCOMPARE(hub()->addCare(0, -9), 0);
        QCOMPARE(hub()->addCare(-1, 1), 0);
        CompanionHub::resetInstance();
        QCOMPARE(hub()->growthBonusDays(QStringLiteral("cactus")), 3.5);
        QCOMPARE(hub()->slotCareCount(0, -1), 0);
    }

    void fertilizeQuota_data()
    {
        QTest::addColumn<QList<int>>("minutesAgo");
        QTest::addColumn<int>("usesLeft");
        QTest::addColumn<int>("waitHours");
        QTest::newRow("none yet") << QList<int>{} << 2 << 0;
        QTest::newRow("one") << QList<int>{300} << 1 << 0;
        QTest::newRow("two, the oldest an hour ago") << QList<int>{60, 0} << 0 << 47;
        QTest::newRow("half an hour left: a whole hour") << QList<int>{2850, 0} << 0 << 1;
        QTest::newRow("at 48 h still counted") << QList<int>{2880, 0} << 0 << 1;
        QTest::newRow("past 48 h gone") << QList<int>{2881, 0} << 1 << 0;
        QTest::newRow("further ahead than the clock's slack") << QList<int>{-6, 0} << 1 << 0;
    }

    // Two fertilisations in any 48 hours, the wait rounded up to whole hours.
    void fertilizeQuota()
    {
        QFETCH(QList<int>, minutesAgo);
        QFETCH(int, usesLeft);
        QFETCH(int, waitHours);
        const QDateTime now(QDate(2026, 3, 14), QTime(12, 0));
        for (int minutes : minutesAgo)
            hub()->fertilizePlant(QStringLiteral("cactus"), now.addSecs(-60 * minutes));
        const Desktop::FertilizeQuota quota = hub()->fertilizeQuota(QStringLiteral("cactus"), now);
        QCOMPARE(quota.usesLeft, usesLeft);
        QCOMPARE(quota.waitHours, waitHours);
    }

    void hostDestructionShutsTheHubDownBeforeSaving()
    {
        startDesktop();
        QPointer<CharacterWidget> pet = m_host->characterWidget();
        // A dragged pet whose position is still waiting to be saved.
        pet->moveByUser(pet->pos() - QPoint(10, 10));
        m_host.reset();
        QVERIFY(!pet);
        const QString log = m_profile->logText();
        QVERIFY(log.indexOf(QStringLiteral("[Hooks] uninstalled")) >= 0);
        QVERIFY(QSettings(m_profile->iniPath(), QSettings::IniFormat).contains(QStringLiteral("Slots/Slot_0/X")));
    }
};

MB_TEST_MAIN(CompanionHubTest)
#include "CompanionHubTest.moc"
