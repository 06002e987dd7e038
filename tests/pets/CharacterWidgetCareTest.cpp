#include "animation/AnimationController.h"
#include "companion/DailyContentLibrary.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "pets/CharacterWidget.h"
#include "pets/PetMotion.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/PetNaps.h"
#include "pets/PetSpeech.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"
#include "tools/ReminderManager.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::PetAction;

namespace {
const QDate Today(2026, 3, 14);

QStringList lines(const char* const* table, int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list.append(QString::fromUtf8(table[i]));
    return list;
}
} // namespace

// Begging, the late-night and reunion lines, the daily routine and the hub's daily checks, on the
// fake clock and date.
class CharacterWidgetCareTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;
    QTemporaryDir m_workDir;
    QString m_savedDir;

    CharacterWidget* pet()
    {
        m_host = std::make_unique<MainWindow>();
        CharacterWidget* w = CompanionHub::instance()->primaryWidget();
        w->loadPet(QStringLiteral("beggar"));
        w->move(200, 300);
        w->playAction(PetAction::IdleBreath, 0);
        w->hideBubbles();
        return w;
    }

    Core::ConfigManager* config() { return Core::ConfigManager::instance(); }
    int count(const QString& text) const { return m_profile->logText().count(text); }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }
    static int bubbleMs(CharacterWidget* w)
    {
        return w->speech()->findChild<QTimer*>(QStringLiteral("bubbleHideTimer"))->interval();
    }
    static bool quoteShown(CharacterWidget* w) { return w->speech()->bubbleShown(); }
    static bool lineShown(CharacterWidget*) { return !Test::visibleTopLevels(QStringLiteral("lineBubble")).isEmpty(); }
    static QLabel* shownLabel(const char* name)
    {
        return qobject_cast<QLabel*>(Test::visibleTopLevels(QLatin1String(name)).value(0));
    }

private slots:
    void initTestCase()
    {
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
        Test::writeCharacterFolder(
            m_workDir.path(), QStringLiteral("beggar"),
            "\"idle_breath\": {\"row\": 0, \"count\": 2}, \"interact_click\": {\"row\": 1, \"count\": 2},"
            "\"move_run_loop\": {\"row\": 2, \"count\": 2}, \"command_yes\": {\"row\": 3, \"count\": 2}",
            "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}, \"interact_click\": {\"anim\": \"click\"},"
            "\"move_run_loop\": {\"anim\": \"run\", \"loop\": true}, \"command_yes\": {\"anim\": \"yes\"}",
            ", \"needs\": [{\"id\": \"satiety\", \"low_line\": \"肚子饿了\", \"low_line_many\": \"%1 个伙伴都饿了\"},"
            " {\"id\": \"energy\"}, {\"id\": \"mood\", \"low_line\": \"不开心\"}]");
    }

    void cleanupTestCase() { QDir::setCurrent(m_savedDir); }

    void init() { m_profile = std::make_unique<Test::TestProfile>(); }

    void cleanup()
    {
        m_host.reset();
        CompanionHub::resetInstance();
        m_profile.reset();
    }

    // ---- Late night and reunion

    void lateNightOncePerNight()
    {
        Test::FakeClock clock(QDateTime(Today, QTime(0, 59)));
        CharacterWidget* w = pet();
        const QStringList night = lines(Texts::PetLateNightLines, 8);
        w->checkLateNight();
        QVERIFY(w->bubbleText().isEmpty());
        clock.advanceMs(60 * 1000);
        w->checkLateNight();
        QVERIFY(night.contains(w->bubbleText()));
        w->hideBubbles();
        clock.advanceMs(30 * 60 * 1000);
        w->checkLateNight();
        QVERIFY(w->bubbleText().isEmpty());

        clock.setWall(QDateTime(Today.addDays(1), QTime(5, 0)));
        w->checkLateNight();
        QVERIFY(w->bubbleText().isEmpty());
        clock.setWall(QDateTime(Today.addDays(2), QTime(2, 0)));
        w->hideForHotkey();
        w->checkLateNight();
        QVERIFY(config()->lateNightCareDue());
        // At home in its nest the window is hidden, yet the pet still says it.
        w->m_hotkeyHidden = false;
        w->m_atHome = true;
        w->checkLateNight();
        QVERIFY(!config()->lateNightCareDue());
    }

    void reunionAfterThreeQuietDays()
    {
        Test::FakeClock clock(QDateTime(Today, QTime(9, 0)));
        CharacterWidget* w = pet();
        w->checkReunion();
        QVERIFY(w->bubbleText().isEmpty());
        clock.setWall(QDateTime(Today.addDays(3), QTime(9, 0)));
        w->checkReunion();
        QVERIFY(lines(Texts::PetReunionLines, 8).contains(shownLabel("bubbleLabel")->text()));
        QCOMPARE(config()->pointsBalance(), 25);
        w->hideBubbles();
        w->checkReunion();
        QVERIFY(!quoteShown(w));
        QCOMPARE(config()->pointsBalance(), 25);

        // A mood pick on the third day counts as being there.
        clock.setWall(QDateTime(Today.addDays(6), QTime(9, 0)));
        config()->setCareInteractionLastDate();
        w->checkReunion();
        QVERIFY(!quoteShown(w));
    }

    // ---- Begging

    void severalCompanionsLowOnOneNeed()
    {
        Test::FakeClock clock;
        CharacterWidget* w = pet();
        w->onLowNeedMany(QStringLiteral("satiety"), 2);
        QVERIFY(logged(QStringLiteral("need.low merged: dim=satiety count=2")));
        QCOMPARE(w->bubbleText(), QStringLiteral("2 个伙伴都饿了"));
        QCOMPARE(bubbleMs(w), 6000);
        QCOMPARE(w->animation()->currentAction(), PetAction::InteractClick);
        // A need without a line stays silent.
        w->hideBubbles();
        clock.advanceMs(30000);
        w->onLowNeed(QStringLiteral("energy"));
        QVERIFY(w->bubbleText().isEmpty());
        w->onLowNeed(QStringLiteral("mood"));
        QCOMPARE(w->bubbleText(), QStringLiteral("不开心"));
    }

    void quietWhileBusy_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("begs");
        QTest::newRow("awake") << "awake" << true;
        QTest::newRow("tired nap") << "nap" << false;
        QTest::newRow("running") << "running" << false;
        QTest::newRow("wandering") << "wandering" << false;
        QTest::newRow("hidden by the hot key") << "hotkey" << false;
        QTest::newRow("at home in the nest") << "home" << true;
    }

    void quietWhileBusy()
    {
        QFETCH(QString, state);
        QFETCH(bool, begs);
        Test::FakeClock clock;
        CharacterWidget* w = pet();
        if (state == QLatin1String("nap"))
            w->naps()->startTiredNap();
        else if (state == QLatin1String("running"))
            QVERIFY(w->motion()->runToPoint(QPoint(600, 350), false, false, false));
        else if (state == QLatin1String("wandering"))
            w->motion()->startWanderTrip(true);
        else if (state == QLatin1String("hotkey"))
            w->hideForHotkey();
        else if (state == QLatin1String("home")) {
            w->hide();
            w->m_atHome = true;
        }
        w->onLowNeedBegged(0);
        QCOMPARE(logged(QStringLiteral("key=need.low")), begs);
        QCOMPARE(w->bubbleText() == QString::fromUtf8(Texts::PetBegSatiety), begs);
    }

    void builtInBeggingLines_data()
    {
        QTest::addColumn<int>("needType");
        QTest::addColumn<QString>("line");
        QTest::newRow("satiety") << 0 << QString::fromUtf8(Texts::PetBegSatiety);
        QTest::newRow("energy") << 1 << QString::fromUtf8(Texts::PetBegEnergy);
        QTest::newRow("mood") << 2 << QString::fromUtf8(Texts::PetBegMood);
        QTest::newRow("any other") << 7 << QString::fromUtf8(Texts::PetBegMood);
    }

    void builtInBeggingLines()
    {
        QFETCH(int, needType);
        QFETCH(QString, line);
        CharacterWidget* w = pet();
        w->onLowNeedBegged(needType);
        QCOMPARE(w->bubbleText(), line);
    }

    // ---- The daily routine

    void growthBonusEveryOtherDay()
    {
        Test::FakeClock clock(QDateTime(Today, QTime(9, 0)));
        Test::FakeRandom random;
        CharacterWidget* w = pet();
        config()->setLastBonusRewardDate(QDate());
        w->rollGrowthBonus();
        QCOMPARE(config()->lastBonusRewardDate(), Today);
        QCOMPARE(config()->pointsBalance(), 0);
        clock.setWall(QDateTime(Today.addDays(1), QTime(9, 0)));
        w->rollGrowthBonus();
        QCOMPARE(config()->pointsBalance(), 0);

        clock.setWall(QDateTime(Today.addDays(2), QTime(9, 0)));
        random.queue({4, 99});
        w->rollGrowthBonus();
        QCOMPARE(config()->pointsBalance(), 45);
        QVERIFY(shownLabel("pointsToast"));
        QVERIFY(shownLabel("pointsToast")->text().contains(QStringLiteral("45")));
        QTRY_COMPARE(w->bubbleText(), QString::fromUtf8(Texts::PetGrowthBonus).arg(45));
        QCOMPARE(config()->rollsSinceCoupon(), 1);

        // No lucky draw: the fifth bonus brings the coupon all the same.
        for (int day = 4; day <= 10; day += 2) {
            clock.setWall(QDateTime(Today.addDays(day), QTime(9, 0)));
            random.queue({10, 99});
            w->rollGrowthBonus();
        }
        QCOMPARE(config()->pointsBalance(), 45 + 4 * 75);
        QCOMPARE(config()->feedCoupons(), 1);
        QCOMPARE(config()->rollsSinceCoupon(), 0);
        QTRY_COMPARE(w->bubbleText(), QString::fromUtf8(Texts::PetGrowthCoupon));
    }

    void anniversaryNeedsThreeHundredPoints()
    {
        Test::FakeClock clock(QDateTime(Today, QTime(9, 0)));
        CharacterWidget* w = pet();
        config()->setFirstRunDate(Today.addDays(-6));
        config()->adjustPoints(120);
        w->checkAnniversary();
        QCOMPARE(w->bubbleText(), QString::fromUtf8(Texts::PetAnniversaryShort).arg(180));
        shownLabel("lineBubble")->hide();
        w->checkAnniversary();
        QVERIFY(w->bubbleText().isEmpty());

        config()->adjustPoints(180);
        w->checkAnniversary();
        QCOMPARE(config()->pointsBalance(), 0);
        QVERIFY(config()->unlockedGalleryIds().contains(QStringLiteral("gallery_anniversary")));
        QCOMPARE(Test::visibleTopLevels(QStringLiteral("celebrationOverlay")).size(), 1);
        Test::deleteTopLevels(QStringLiteral("celebrationOverlay"));
        QTRY_COMPARE(w->bubbleText(), QString::fromUtf8(Texts::PetAnniversaryCelebrated));
        w->hideBubbles();
        config()->adjustPoints(300);
        w->checkAnniversary();
        QCOMPARE(config()->pointsBalance(), 300);
    }

    void anniversaryBelowSevenDaysOrWithoutAFirstRun()
    {
        Test::FakeClock clock(QDateTime(Today, QTime(9, 0)));
        CharacterWidget* w = pet();
        config()->adjustPoints(500);
        config()->setFirstRunDate(Today.addDays(-5));
        w->checkAnniversary();
        QCOMPARE(config()->pointsBalance(), 500);
        config()->setFirstRunDate(QDate());
        w->checkAnniversary();
        QCOMPARE(config()->pointsBalance(), 500);
    }

    void aFailedUnlockGivesThePointsBack()
    {
        Test::FakeClock clock(QDateTime(Today, QTime(9, 0)));
        CharacterWidget* w = pet();
        config()->setFirstRunDate(Today.addDays(-10));
        config()->adjustPoints(300);
        // The picture gets unlocked elsewhere between the payment and the unlock.
        connect(config(), &Core::ConfigManager::pointsChanged, this, [this](int, int delta) {
            if (delta == -300)
                config()->unlockGalleryItem(QStringLiteral("gallery_anniversary"), 0, QDate());
        });
        w->checkAnniversary();
        QCOMPARE(config()->pointsBalance(), 300);
        QVERIFY(logged(QStringLiteral("[W][Widget] anniversary: unlock failed, 300 points given back")));
        QVERIFY(!logged(QStringLiteral("celebration requested")));
        QTest::qWait(700);
        QVERIFY(!lineShown(w));
        config()->disconnect(this);
    }

    void dailyFunKeepsItsDateWithoutContent()
    {
        Test::FakeClock clock(QDateTime(Today, QTime(9, 0)));
        Test::FakeRandom random;
        CharacterWidget* w = pet();
        config()->setFunNextDate(QDate());
        w->runDailyFun();
        QCOMPARE(config()->funNextDate(), Today.addDays(2));

        config()->setFunNextDate(Today);
        DailyContentLibrary::setItemsForTests({});
        w->runDailyFun();
        QCOMPARE(config()->funNextDate(), Today);
        QVERIFY(!logged(QStringLiteral("daily fired")));

        DailyContentLibrary::setItemsForTests({DailyContentItem(QStringLiteral("早起的鸟儿有虫吃"), QString(), 4)});
        random.queue({0, 5});
        w->runDailyFun();
        QVERIFY(logged(QStringLiteral("[Fun] daily fired: %1 index=0").arg(DailyContentLibrary::categoryName(4))));
        QVERIFY(logged(QStringLiteral("[Fun] next scheduled: 2026-03-21")));
        QCOMPARE(config()->funNextDate(), Today.addDays(7));
        QCOMPARE(config()->funLastIndex(), 0);
        QVERIFY(w->bubbleText().endsWith(QStringLiteral("早起的鸟儿有虫吃")));
    }

    void dailyCategoryByHour_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("draw");
        QTest::addColumn<int>("category");
        QTest::newRow("06 first") << 6 << 0 << 2;
        QTest::newRow("10 after motive") << 10 << 4 << 1;
        QTest::newRow("10 last") << 10 << 9 << 4;
        QTest::newRow("11 first") << 11 << 3 << 1;
        QTest::newRow("18 trivia") << 18 << 5 << 5;
        QTest::newRow("18 last") << 18 << 8 << 4;
        QTest::newRow("19 heal") << 19 << 3 << 3;
        QTest::newRow("05 humor") << 5 << 4 << 1;
        QTest::newRow("23 health") << 23 << 8 << 6;
    }

    void dailyCategoryByHour()
    {
        QFETCH(int, hour);
        QFETCH(int, draw);
        QFETCH(int, category);
        Test::FakeClock clock(QDateTime(Today, QTime(hour, 30)));
        Test::FakeRandom random;
        // Queued after construction: the window draws its first mood moment's delay.
        CharacterWidget preview;
        random.queue({draw});
        QCOMPARE(preview.pickDailyCategory(), category);
    }

    void dailyItemDurations_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("durationMs");
        QTest::addColumn<bool>("favourite");
        QTest::newRow("question of the day") << 7 << 10 << 30000 << true;
        QTest::newRow("10-character quote") << 8 << 10 << 10000 << true;
        QTest::newRow("100-character quote") << 8 << 100 << 30000 << true;
        QTest::newRow("a long joke") << 1 << 200 << 40000 << false;
    }

    void dailyItemDurations()
    {
        QFETCH(int, category);
        QFETCH(int, length);
        QFETCH(int, durationMs);
        QFETCH(bool, favourite);
        CharacterWidget* w = pet();
        w->showDailyItem(DailyContentItem(QString(length, QChar(0x4e00)), QStringLiteral("佚名"), category));
        QCOMPARE(bubbleMs(w), durationMs);
        QCOMPARE(!Test::visibleTopLevels(QStringLiteral("favoriteButton")).isEmpty(), favourite);
        QCOMPARE(w->animation()->currentAction(), PetAction::CommandYes);
        if (category == 7)
            QVERIFY(w->bubbleText().endsWith(QStringLiteral("\n（点我聊聊你的想法~）")));
        else
            QVERIFY(w->bubbleText().endsWith(QStringLiteral("\n—— 佚名")));
    }

    void aRiddleOpensTheRiddleCard()
    {
        CharacterWidget* w = pet();
        CompanionHub::instance()->setSlotName(0, QStringLiteral("豆豆"));
        w->showDailyItem(DailyContentItem(QStringLiteral("有面没有口"), QStringLiteral("桌子"), 0));
        QCOMPARE(w->speech()->riddleAnswer(), QStringLiteral("桌子"));
        QCOMPARE(w->speech()->riddlePrefix(), QStringLiteral("豆豆: "));
        QVERIFY(shownLabel("riddleCard"));
        QCOMPARE(shownLabel("riddleCard")->text(), QStringLiteral("豆豆: 有面没有口"));
        QVERIFY(logged(QStringLiteral("[Fun] show: %1 [有面没有口] -> 桌子").arg(DailyContentLibrary::categoryName(0))));
    }

    void aNewVersionIsAnnounced()
    {
        CharacterWidget* w = pet();
        w->notifyUpdated(QStringLiteral("1.6.0"));
        QCOMPARE(w->bubbleText(), QString::fromUtf8(Texts::PetUpdateFound).arg(QStringLiteral("1.6.0")));
        QVERIFY(logged(QStringLiteral("key=asset.updated -> ok(important)")));
        CharacterWidget preview;
        preview.show();
        preview.notifyUpdated(QStringLiteral("1.6.0"));
        QVERIFY(preview.bubbleText().isEmpty());
    }

    // ---- The hub's daily checks

    void theDailyChecksRunOncePerDay()
    {
        Test::FakeClock clock(QDateTime(Today, QTime(9, 0)));
        config()->setFunNextDate(Today);
        {
            // A preview shown first does not use the day up.
            CharacterWidget preview;
            preview.show();
        }
        QVERIFY(!logged(QStringLiteral("daily fired")));
        pet();
        QCOMPARE(count(QStringLiteral("daily fired")), 1);
        QCOMPARE(config()->lastBonusRewardDate(), Today);
        const QStringList others{QStringLiteral("cat"), QStringLiteral("fox"), QStringLiteral("rabbit"),
                                 QStringLiteral("hamster"), QStringLiteral("red_panda")};
        for (const QString& other : others)
            QVERIFY(CompanionHub::instance()->addSlot(-1, other) >= 0);
        QCOMPARE(CompanionHub::instance()->slotIds().size(), 6);
        CharacterWidget* primary = CompanionHub::instance()->primaryWidget();
        primary->hide();
        primary->show();
        QCOMPARE(count(QStringLiteral("daily fired")), 1);

        // Past midnight the next show runs the new day's checks.
        clock.setWall(QDateTime(Today.addDays(1), QTime(0, 5)));
        config()->setFunNextDate(Today.addDays(1));
        primary->hide();
        primary->show();
        // The log of the new day is a file of its own.
        QCOMPARE(count(QStringLiteral("daily fired")), 1);
    }

    void aRefusedFestivalPortraitKeepsTheDateOpen()
    {
        Test::FakeClock clock(QDateTime(QDate(2026, 2, 14), QTime(9, 0)));
        QString festival;
        const bool isFestival = Core::ReminderManager::todayFestival(&festival);
        pet();
        QVERIFY(!config()->familyPortraitDate().isValid());
        QCOMPARE(logged(QStringLiteral("[Nest] festival today: ") + festival), isFestival);
    }
};

MB_TEST_MAIN(CharacterWidgetCareTest)
#include "CharacterWidgetCareTest.moc"
