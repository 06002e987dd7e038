#include "animation/AnimationController.h"
#include "companion/DailyContentLibrary.h"
#include "companion/NeedModel.h"
#include "core/ConfigManager.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/PetsTexts.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/TestProfile.h"

#include <QAbstractButton>
#include <QButtonGroup>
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
const QByteArray Sprites = "\"idle_breath\": {\"row\": 0, \"count\": 2}, \"interact_click\": {\"row\": 1, \"count\": 2},"
                           "\"sleep_start\": {\"row\": 2, \"count\": 2}";
const QByteArray Actions = "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}, \"interact_click\": {\"anim\": \"click\"},"
                           "\"sleep_start\": {\"anim\": \"sleep\"}";
const QByteArray Needs = ", \"needs\": [{\"id\": \"satiety\"}, {\"id\": \"energy\"}, {\"id\": \"mood\"}]";

QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}
} // namespace

// The mood panel, its picks and answers, and the pet's own happy and tired moments.
class CharacterWidgetMoodTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;
    QTemporaryDir m_workDir;
    QString m_savedDir;

    CharacterWidget* pet(const QString& character = QStringLiteral("moody"))
    {
        m_host = std::make_unique<MainWindow>();
        CharacterWidget* w = CompanionHub::instance()->primaryWidget();
        w->loadPet(character);
        w->move(300, 400);
        w->show();
        w->playAction(PetAction::IdleBreath, 0);
        w->hideBubbles();
        return w;
    }

    static void setNeeds(CharacterWidget* w, int mood, int energy, int satiety)
    {
        Core::NeedModel* model = w->needModel();
        QVERIFY(model);
        model->change(QStringLiteral("mood"), mood - model->value(QStringLiteral("mood"), 0));
        model->change(QStringLiteral("energy"), energy - model->value(QStringLiteral("energy"), 0));
        model->change(QStringLiteral("satiety"), satiety - model->value(QStringLiteral("satiety"), 0));
    }

    static Core::ConfigManager* config() { return Core::ConfigManager::instance(); }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }
    static int bubbleMs(CharacterWidget* w) { return w->m_bubbleHideTimer->interval(); }

private slots:
    void initTestCase()
    {
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("moody"), Sprites, Actions, Needs);
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("quiet"), Sprites, Actions,
                                   Needs + ", \"capabilities\": {\"speak\": false}");
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("sprout"), Sprites, Actions, Needs,
                                   "\"width\": 200, \"height\": 100", 40, ", \"kind\": \"plant\"");
    }

    void cleanupTestCase() { QDir::setCurrent(m_savedDir); }

    void init() { m_profile = std::make_unique<Test::TestProfile>(); }

    void cleanup()
    {
        m_host.reset();
        CompanionHub::resetInstance();
        m_profile.reset();
    }

    void panelLooksAndCloses()
    {
        CharacterWidget* w = pet();
        w->showMoodPanel();
        QWidget* panel = w->m_moodPanel;
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->findChild<QLabel*>()->text(), t(Texts::MoodPanelTitle));
        const QList<QAbstractButton*> buttons = w->m_moodGroup->buttons();
        QCOMPARE(buttons.size(), 20);
        QCOMPARE(w->m_moodGroup->button(1)->text(), t("😭 崩溃"));
        QCOMPARE(w->m_moodGroup->button(20)->text(), t("🥰 感动"));
        // Row by row, five a row: level 6 opens the second row under level 1.
        QCOMPARE(w->m_moodGroup->button(6)->x(), w->m_moodGroup->button(1)->x());
        QVERIFY(w->m_moodGroup->button(6)->y() > w->m_moodGroup->button(1)->y());
        QVERIFY(w->m_moodGroup->button(1)->styleSheet().contains(QStringLiteral("background: #eef1fa")));
        QVERIFY(w->m_moodGroup->button(5)->styleSheet().contains(QStringLiteral("border-color: #f28a3d")));
        QVERIFY(w->m_moodGroup->button(20)->styleSheet().contains(QStringLiteral("color: #93485f")));
        // Above the pet, centred on it.
        QVERIFY(panel->geometry().bottom() < w->y());
        QVERIFY(qAbs(panel->geometry().center().x() - w->geometry().center().x()) <= 1);
        QVERIFY(panel->grab().save(QStringLiteral("/tmp/i34-mood-panel.png")));

        QCOMPARE(w->m_moodTimer->interval(), 10000);
        QVERIFY(w->m_moodTimer->isActive());
        w->m_moodTimer->start(1);
        QTRY_VERIFY(!panel->isVisible());
    }

    void picksEarnPointsOncePerDay()
    {
        Test::FakeClock clock(QDateTime(Today, QTime(10, 0)));
        DailyContentLibrary::setItemsForTests({DailyContentItem(QStringLiteral("慢慢来"), QStringLiteral("某人"), 3)});
        CharacterWidget* w = pet();
        const int points = config()->pointsBalance();
        w->showMoodPanel();
        w->m_moodGroup->button(3)->click();
        QCOMPARE(config()->pointsBalance(), points + 2);
        QVERIFY(!w->m_moodPanel->isVisible());
        QCOMPARE(config()->moodLastLevel(), 3);
        QCOMPARE(config()->careInteractionLastDate(), Today);
        QCOMPARE(w->bubbleText(), t(Texts::MoodOpenings[2]) + QStringLiteral("\n慢慢来\n—— 某人"));
        QVERIFY(logged(QStringLiteral("picked level=3")));

        w->onMoodPicked(17);
        QCOMPARE(config()->pointsBalance(), points + 2);
        clock.setWall(QDateTime(Today.addDays(1), QTime(0, 5)));
        w->onMoodPicked(16);
        QCOMPARE(config()->pointsBalance(), points + 4);
        const QStringList history = config()->moodHistory();
        QVERIFY(history.contains(QStringLiteral("2026-03-14:17")));
        QVERIFY(history.contains(QStringLiteral("2026-03-15:16")));
    }

    void pickWithoutContentIsStillStored()
    {
        DailyContentLibrary::setItemsForTests({});
        CharacterWidget* w = pet();
        w->showMoodPanel();
        w->m_moodGroup->button(5)->click();
        QCOMPARE(config()->moodLastLevel(), 5);
        QVERIFY(!w->m_moodPanel->isVisible());
        QVERIFY(!w->m_bubbleLabel || !w->m_bubbleLabel->isVisible());
        QVERIFY(logged(QStringLiteral("picked level=5")));
    }

    void answerStaysByLength_data()
    {
        QTest::addColumn<int>("itemChars");
        QTest::addColumn<int>("durationMs");
        // The opening line of level 1 has 15 characters, and the line break one more.
        QTest::newRow("20 characters") << 4 << 12000;
        QTest::newRow("100 characters") << 84 << 30000;
        QTest::newRow("200 characters") << 184 << 40000;
    }

    void answerStaysByLength()
    {
        QFETCH(int, itemChars);
        QFETCH(int, durationMs);
        QCOMPARE(t(Texts::MoodOpenings[0]).size(), 15);
        DailyContentLibrary::setItemsForTests({DailyContentItem(QString(itemChars, QLatin1Char('x')), QString(), 3)});
        CharacterWidget* w = pet();
        w->onMoodPicked(1);
        QCOMPARE(bubbleMs(w), durationMs);
    }

    void ambientMoments_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("mood");
        QTest::addColumn<int>("energy");
        QTest::addColumn<int>("satiety");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("clicked");
        QTest::newRow("tired wins over a good mood") << "moody" << 90 << 25 << 80 << t(Texts::MoodTiredLine) << false;
        QTest::newRow("neither tired nor happy") << "moody" << 50 << 80 << 80 << QString() << false;
        QTest::newRow("hungry") << "moody" << 90 << 80 << 30 << QString() << false;
        QTest::newRow("happy") << "moody" << 90 << 80 << 80 << t(Texts::MoodHappyLines[0]) << true;
        QTest::newRow("plant without lines") << "sprout" << 90 << 80 << 80 << QString() << true;
        QTest::newRow("speech off") << "quiet" << 90 << 80 << 80 << QString() << true;
    }

    void ambientMoments()
    {
        QFETCH(QString, character);
        QFETCH(int, mood);
        QFETCH(int, energy);
        QFETCH(int, satiety);
        QFETCH(QString, line);
        QFETCH(bool, clicked);
        Test::FakeRandom random;
        CharacterWidget* w = pet(character);
        setNeeds(w, mood, energy, satiety);
        w->onMoodDance();
        QCOMPARE(w->bubbleText(), line);
        QCOMPARE(w->animation()->currentAction() == PetAction::InteractClick, clicked);
        QVERIFY(w->m_moodDanceTimer->isActive());
        if (character == QLatin1String("quiet"))
            QVERIFY(logged(QStringLiteral("speak off, skip ambient.happy")));
    }

    void visibleQuoteBlocksAMoment()
    {
        Test::FakeRandom random;
        CharacterWidget* w = pet();
        setNeeds(w, 90, 80, 80);
        w->showQuoteBubble(QStringLiteral("在看这个"), 0);
        w->onMoodDance();
        QCOMPARE(w->bubbleText(), QStringLiteral("在看这个"));
        QCOMPARE(w->animation()->currentAction(), PetAction::IdleBreath);
    }

    void thirdTiredLineLeadsToANap_data()
    {
        QTest::addColumn<int>("energyAfter");
        QTest::addColumn<bool>("naps");
        QTest::newRow("still tired") << 30 << true;
        QTest::newRow("rested meanwhile") << 31 << false;
    }

    void thirdTiredLineLeadsToANap()
    {
        QFETCH(int, energyAfter);
        QFETCH(bool, naps);
        Test::FakeClock clock(QDateTime(Today, QTime(15, 0)));
        Test::FakeRandom random;
        CharacterWidget* w = pet();
        setNeeds(w, 90, 20, 80);
        for (int line = 1; line <= 3; ++line) {
            w->hideBubbles();
            w->onMoodDance();
            QCOMPARE(w->bubbleText(), t(Texts::MoodTiredLine));
            QCOMPARE(w->m_tiredLineCount, line % 3);
            clock.advanceMs(21000);
        }
        setNeeds(w, 90, energyAfter, 80);
        QTest::qWait(1000);
        QVERIFY(!w->tiredNap());
        QTRY_COMPARE_WITH_TIMEOUT(w->tiredNap(), naps, 2000);
        QTest::qWait(naps ? 0 : 1200);
        QCOMPARE(w->tiredNap(), naps);
    }
};

MB_TEST_MAIN(CharacterWidgetMoodTest)
#include "CharacterWidgetMoodTest.moc"
