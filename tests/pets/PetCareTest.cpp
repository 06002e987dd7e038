#include "animation/PetConfig.h"
#include "companion/DailyContentLibrary.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "pets/PetCare.h"
#include "pets/PetsTexts.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeHousehold.h"
#include "tests/support/FakePetView.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

using Desktop::PetAction;
using Desktop::PetCare;
using Desktop::PetConfig;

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

// Begging, the late-night and reunion lines and the daily routine on a fake window, on the fake
// clock and date.
class PetCareTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_workDir;
    QString m_savedDir;
    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<Test::FakePetView> m_view;
    std::unique_ptr<Test::FakeHousehold> m_household;
    std::unique_ptr<PetConfig> m_config;
    std::unique_ptr<PetCare> m_care;

    Core::ConfigManager* config() { return Core::ConfigManager::instance(); }
    int count(const QString& text) const { return m_profile->logText().count(text); }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }
    QString lastLine() const { return m_view->quotes.isEmpty() ? QString() : m_view->quotes.last().text; }
    void at(const QDate& day, const QTime& time) { m_clock->setWall(QDateTime(day, time)); }

private slots:
    void initTestCase()
    {
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
        Test::writeCharacterFolder(
            m_workDir.path(), QStringLiteral("beggar"),
            "\"idle_breath\": {\"row\": 0, \"count\": 2}, \"interact_click\": {\"row\": 1, \"count\": 2}",
            "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}, \"interact_click\": {\"anim\": \"click\"}",
            ", \"needs\": [{\"id\": \"satiety\", \"low_line\": \"肚子饿了\", \"low_line_many\": \"%1 个伙伴都饿了\"},"
            " {\"id\": \"energy\"}, {\"id\": \"mood\", \"low_line\": \"不开心\"}]");
    }

    void cleanupTestCase() { QDir::setCurrent(m_savedDir); }

    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>(QDateTime(Today, QTime(9, 0)));
        m_view = std::make_unique<Test::FakePetView>();
        m_household = std::make_unique<Test::FakeHousehold>();
        m_config.reset(PetConfig::load(QStringLiteral("beggar"), nullptr));
        m_view->config = m_config.get();
        m_view->art = {PetAction::IdleBreath, PetAction::InteractClick};
        m_view->window.show();
        m_care = std::make_unique<PetCare>(*m_view, *m_household, nullptr);
    }

    void cleanup()
    {
        m_care.reset();
        m_household.reset();
        m_view.reset();
        m_config.reset();
        m_clock.reset();
        m_profile.reset();
    }

    // ---- Late night and reunion

    void lateNightWhenThere_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("says");
        QTest::newRow("on the desktop") << "shown" << true;
        QTest::newRow("at home in its nest") << "nest" << true;
        QTest::newRow("hidden by the hot key") << "hotkey" << false;
        QTest::newRow("behind a full-screen program") << "fullscreen" << false;
        QTest::newRow("hidden, not at home") << "hidden" << false;
    }

    // Between one and five at night, once a night, while the pet is there to say it.
    void lateNightWhenThere()
    {
        QFETCH(QString, state);
        QFETCH(bool, says);
        if (state != QLatin1String("shown"))
            m_view->window.hide();
        m_view->nest = state == QLatin1String("nest");
        m_view->hotkeyHidden = state == QLatin1String("hotkey");
        m_view->fullscreenHidden = state == QLatin1String("fullscreen");
        at(Today, QTime(0, 59));
        m_care->checkLateNight();
        QVERIFY(m_view->quotes.isEmpty());
        at(Today, QTime(1, 0));
        m_care->checkLateNight();
        QCOMPARE(m_view->quotes.size(), says ? 1 : 0);
        QCOMPARE(config()->lateNightCareDue(), !says);
        if (says) {
            QVERIFY(lines(Texts::PetLateNightLines, 8).contains(lastLine()));
            QCOMPARE(m_view->quotes.last().durationMs, 6000);
        }
        at(Today, QTime(1, 30));
        m_care->checkLateNight();
        QCOMPARE(m_view->quotes.size(), says ? 1 : 0);
        at(Today.addDays(1), QTime(5, 0));
        m_care->checkLateNight();
        QCOMPARE(m_view->quotes.size(), says ? 1 : 0);
    }

    void reunionAfterThreeQuietDays()
    {
        m_care->checkReunion();
        QVERIFY(m_view->quotes.isEmpty());
        at(Today.addDays(3), QTime(9, 0));
        m_view->fullscreenHidden = true;
        m_care->checkReunion();
        QVERIFY(m_view->quotes.isEmpty());
        m_view->fullscreenHidden = false;
        m_care->checkReunion();
        QVERIFY(lines(Texts::PetReunionLines, 8).contains(lastLine()));
        QCOMPARE(config()->pointsBalance(), 25);
        m_care->checkReunion();
        QCOMPARE(m_view->quotes.size(), 1);
        QCOMPARE(config()->pointsBalance(), 25);

        // A mood pick on the third day counts as being there.
        at(Today.addDays(6), QTime(9, 0));
        config()->setCareInteractionLastDate();
        m_care->checkReunion();
        QCOMPARE(m_view->quotes.size(), 1);
    }

    // ---- Begging

    void severalCompanionsLowOnOneNeed()
    {
        m_care->onLowNeedMany(QStringLiteral("satiety"), 2);
        QVERIFY(logged(QStringLiteral("need.low merged: dim=satiety count=2")));
        QCOMPARE(m_view->quotes, (QList<Test::FakePetView::Quote>{{QStringLiteral("2 个伙伴都饿了"), 6000}}));
        QCOMPARE(m_view->current, PetAction::InteractClick);
        // A need without a line stays silent.
        m_care->onLowNeed(QStringLiteral("energy"));
        QCOMPARE(m_view->quotes.size(), 1);
        m_care->onLowNeed(QStringLiteral("mood"));
        QCOMPARE(lastLine(), QStringLiteral("不开心"));
        QCOMPARE(m_view->casts, (QStringList{QStringLiteral("need.low"), QStringLiteral("need.low")}));
    }

    void quietWhileBusy_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("begs");
        QTest::newRow("awake") << "awake" << true;
        QTest::newRow("tired nap") << "nap" << false;
        QTest::newRow("on the move") << "moving" << false;
        QTest::newRow("hidden by the hot key") << "hotkey" << false;
        QTest::newRow("behind a full-screen program") << "fullscreen" << false;
        QTest::newRow("at home in the nest") << "home" << true;
        QTest::newRow("hidden, not at home") << "hidden" << false;
    }

    void quietWhileBusy()
    {
        QFETCH(QString, state);
        QFETCH(bool, begs);
        m_view->nap = state == QLatin1String("nap");
        m_view->onTheMove = state == QLatin1String("moving");
        m_view->hotkeyHidden = state == QLatin1String("hotkey");
        m_view->fullscreenHidden = state == QLatin1String("fullscreen");
        if (state == QLatin1String("home") || state == QLatin1String("hidden"))
            m_view->window.hide();
        m_view->nest = state == QLatin1String("home");
        m_care->onLowNeed(QStringLiteral("satiety"));
        m_care->onLowNeedMany(QStringLiteral("satiety"), 2);
        m_care->onLowNeedBegged(0);
        QCOMPARE(m_view->casts.size(), begs ? 3 : 0);
        QCOMPARE(m_view->quotes.size(), begs ? 3 : 0);
    }

    void begging_data()
    {
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("clickArt");
        QTest::addColumn<bool>("says");
        QTest::addColumn<bool>("plays");
        QTest::newRow("free") << false << false << true << true << true;
        QTest::newRow("a line just said") << true << false << true << false << false;
        QTest::newRow("a scene owns the pet: the line only") << false << true << true << true << false;
        QTest::newRow("no click art: the line only") << false << false << false << true << false;
    }

    // The character's own line of a low need, with the click clip when the pet is free and has it.
    void begging()
    {
        QFETCH(bool, quiet);
        QFETCH(bool, busy);
        QFETCH(bool, clickArt);
        QFETCH(bool, says);
        QFETCH(bool, plays);
        m_view->quiet = quiet;
        m_view->busy = busy;
        if (!clickArt)
            m_view->art.removeAll(PetAction::InteractClick);
        m_care->onLowNeed(QStringLiteral("satiety"));
        QCOMPARE(m_view->quotes.size(), says ? 1 : 0);
        if (says)
            QCOMPARE(lastLine(), QStringLiteral("肚子饿了"));
        QCOMPARE(m_view->current == PetAction::InteractClick, plays);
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

    // The built-in lines need no art of the character: the click plays all the same.
    void builtInBeggingLines()
    {
        QFETCH(int, needType);
        QFETCH(QString, line);
        m_view->art.clear();
        m_care->onLowNeedBegged(needType);
        QCOMPARE(m_view->quotes, (QList<Test::FakePetView::Quote>{{line, 6000}}));
        QCOMPARE(m_view->current, PetAction::InteractClick);
    }

    // ---- The daily routine

    void growthBonusEveryOtherDay()
    {
        Test::FakeRandom random;
        config()->write(Core::Keys::lastBonusRewardDate, QDate());
        m_care->rollGrowthBonus();
        QCOMPARE(config()->read(Core::Keys::lastBonusRewardDate), Today);
        QCOMPARE(config()->pointsBalance(), 0);
        at(Today.addDays(1), QTime(9, 0));
        m_care->rollGrowthBonus();
        QCOMPARE(config()->pointsBalance(), 0);

        at(Today.addDays(2), QTime(9, 0));
        random.queue({4, 99});
        m_care->rollGrowthBonus();
        QCOMPARE(config()->pointsBalance(), 45);
        QCOMPARE(m_view->pointToasts, (QList<QPair<int, int>>{{45, 45}}));
        QTRY_COMPARE(m_view->notes, QStringList{QString::fromUtf8(Texts::PetGrowthBonus).arg(45)});
        QCOMPARE(config()->read(Core::Keys::rollsSinceCoupon), 1);

        // No lucky draw: the fifth bonus brings the coupon all the same.
        for (int day = 4; day <= 10; day += 2) {
            at(Today.addDays(day), QTime(9, 0));
            random.queue({10, 99});
            m_care->rollGrowthBonus();
        }
        QCOMPARE(config()->pointsBalance(), 45 + 4 * 75);
        QCOMPARE(config()->read(Core::Keys::feedCoupons), 1);
        QCOMPARE(config()->read(Core::Keys::rollsSinceCoupon), 0);
        QTRY_COMPARE(m_view->notes.last(), QString::fromUtf8(Texts::PetGrowthCoupon));
    }

    // A hidden pet still gets its bonus, silently.
    void growthBonusWhileHidden()
    {
        Test::FakeRandom random;
        config()->write(Core::Keys::lastBonusRewardDate, Today.addDays(-2));
        m_view->window.hide();
        random.queue({4, 99});
        // The household's own points toast keeps quiet while the bonus is paid.
        bool mutedWhilePaid = false;
        connect(config(), &Core::ConfigManager::pointsChanged, this,
                [&] { mutedWhilePaid = m_household->pointsToastMuted; });
        m_care->rollGrowthBonus();
        config()->disconnect(this);
        QCOMPARE(config()->pointsBalance(), 45);
        QVERIFY(m_view->pointToasts.isEmpty());
        QVERIFY(mutedWhilePaid && !m_household->pointsToastMuted);
    }

    void anniversaryNeedsThreeHundredPoints()
    {
        config()->write(Core::Keys::firstRunDate, Today.addDays(-6));
        config()->adjustPoints(120);
        m_care->checkAnniversary();
        QCOMPARE(m_view->notes, QStringList{QString::fromUtf8(Texts::PetAnniversaryShort).arg(180)});
        m_care->checkAnniversary();
        QCOMPARE(m_view->notes.size(), 1);

        config()->adjustPoints(180);
        m_care->checkAnniversary();
        QCOMPARE(config()->pointsBalance(), 0);
        QVERIFY(config()->read(Core::Keys::unlockedGalleryIds).contains(QStringLiteral("gallery_anniversary")));
        QCOMPARE(Test::visibleTopLevels(QStringLiteral("celebrationOverlay")).size(), 1);
        QCOMPARE(m_household->portraitsAsked, 1);
        Test::deleteTopLevels(QStringLiteral("celebrationOverlay"));
        QTRY_COMPARE(m_view->notes.last(), QString::fromUtf8(Texts::PetAnniversaryCelebrated));
        config()->adjustPoints(300);
        m_care->checkAnniversary();
        QCOMPARE(config()->pointsBalance(), 300);
    }

    void anniversaryBelowSevenDaysOrWithoutAFirstRun()
    {
        config()->adjustPoints(500);
        config()->write(Core::Keys::firstRunDate, Today.addDays(-5));
        m_care->checkAnniversary();
        QCOMPARE(config()->pointsBalance(), 500);
        config()->write(Core::Keys::firstRunDate, QDate());
        m_care->checkAnniversary();
        QCOMPARE(config()->pointsBalance(), 500);
        QVERIFY(m_view->notes.isEmpty());
    }

    void aFailedUnlockGivesThePointsBack()
    {
        config()->write(Core::Keys::firstRunDate, Today.addDays(-10));
        config()->adjustPoints(300);
        // The picture gets unlocked elsewhere between the payment and the unlock.
        connect(config(), &Core::ConfigManager::pointsChanged, this, [this](int, int delta) {
            if (delta == -300)
                config()->unlockGalleryItem(QStringLiteral("gallery_anniversary"), 0, QDate());
        });
        m_care->checkAnniversary();
        QCOMPARE(config()->pointsBalance(), 300);
        QVERIFY(logged(QStringLiteral("[W][Widget] anniversary: unlock failed, 300 points given back")));
        QVERIFY(!logged(QStringLiteral("celebration requested")));
        // Past the celebrated line's delay: nothing is said.
        QTest::qWait(700);
        QVERIFY(m_view->notes.isEmpty());
        config()->disconnect(this);
    }

    void dailyFunKeepsItsDateWithoutContent()
    {
        Test::FakeRandom random;
        config()->write(Core::Keys::funNextDate, QDate());
        m_care->runDailyFun();
        QCOMPARE(config()->read(Core::Keys::funNextDate), Today.addDays(2));

        config()->write(Core::Keys::funNextDate, Today);
        DailyContentLibrary::setItemsForTests({});
        m_care->runDailyFun();
        QCOMPARE(config()->read(Core::Keys::funNextDate), Today);
        QVERIFY(!logged(QStringLiteral("daily fired")));

        DailyContentLibrary::setItemsForTests({DailyContentItem(QStringLiteral("早起的鸟儿有虫吃"), QString(), 4)});
        random.queue({0, 5});
        m_care->runDailyFun();
        QVERIFY(logged(QStringLiteral("[Fun] daily fired: %1 index=0").arg(DailyContentLibrary::categoryName(4))));
        QVERIFY(logged(QStringLiteral("[Fun] next scheduled: 2026-03-21")));
        QCOMPARE(config()->read(Core::Keys::funNextDate), Today.addDays(7));
        QCOMPARE(config()->read(Core::Keys::funLastIndex), 0);
        QCOMPARE(m_view->quotes.size(), 1);
        QVERIFY(m_view->quotes.last().text.endsWith(QStringLiteral("早起的鸟儿有虫吃")));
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
        at(Today, QTime(hour, 30));
        Test::FakeRandom random;
        random.queue({draw});
        QCOMPARE(m_care->pickDailyCategory(), category);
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
        m_care->showDailyItem(DailyContentItem(QString(length, QChar(0x4e00)), QStringLiteral("佚名"), category));
        QCOMPARE(m_view->quotes.size(), 1);
        const Test::FakePetView::Quote& line = m_view->quotes.last();
        QCOMPARE(line.durationMs, durationMs);
        QCOMPARE(line.category, category);
        QCOMPARE(line.favoriteText, favourite ? line.text : QString());
        QCOMPARE(m_view->current, PetAction::CommandYes);
        if (category == 7)
            QVERIFY(line.text.endsWith(QStringLiteral("\n（点我聊聊你的想法~）")));
        else
            QVERIFY(line.text.endsWith(QStringLiteral("\n—— 佚名")));
    }

    void aRiddleOpensTheRiddleCard()
    {
        m_household->names.insert(0, QStringLiteral("豆豆"));
        m_care->showDailyItem(DailyContentItem(QStringLiteral("有面没有口"), QStringLiteral("桌子"), 0));
        QCOMPARE(m_view->riddle, (QStringList{QStringLiteral("有面没有口"), QStringLiteral("桌子"), QStringLiteral("豆豆: ")}));
        QVERIFY(m_view->quotes.isEmpty());
        QVERIFY(logged(QStringLiteral("[Fun] show: %1 [有面没有口] -> 桌子").arg(DailyContentLibrary::categoryName(0))));
    }

    void aNewVersionIsAnnounced_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("said");
        QTest::newRow("a slot's pet") << 0 << "1.6.0" << true;
        QTest::newRow("a preview") << -1 << "1.6.0" << false;
        QTest::newRow("no version") << 0 << "" << false;
    }

    void aNewVersionIsAnnounced()
    {
        QFETCH(int, slot);
        QFETCH(QString, version);
        QFETCH(bool, said);
        m_view->slot = slot;
        m_care->notifyUpdated(version);
        QCOMPARE(m_view->notes, said ? QStringList{QString::fromUtf8(Texts::PetUpdateFound).arg(version)} : QStringList());
        using Casts = QList<QPair<QString, bool>>;
        QCOMPARE(m_household->casts, said ? (Casts{{QStringLiteral("asset.updated"), true}}) : Casts());
    }
};

MB_TEST_MAIN(PetCareTest)
#include "PetCareTest.moc"
