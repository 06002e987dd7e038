#include "companion/DailyContentLibrary.h"
#include "companion/ToyCatalog.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "pets/PetMood.h"
#include "pets/PetsTexts.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakePetView.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/TestProfile.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QTimer>

#include <memory>

using Desktop::PetAction;
using Desktop::PetMood;

namespace {
const QDate Today(2026, 3, 14);

QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}
} // namespace

// The mood panel, its picks and answers, and the pet's own happy and tired moments, on a fake
// window.
class PetMoodTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<Test::FakeRandom> m_random;
    std::unique_ptr<Test::FakePetView> m_view;
    std::unique_ptr<PetMood> m_mood;

    void setNeeds(int mood, int energy, int satiety)
    {
        m_view->levels.insert(QStringLiteral("mood"), mood);
        m_view->levels.insert(QStringLiteral("energy"), energy);
        m_view->levels.insert(QStringLiteral("satiety"), satiety);
    }
    QButtonGroup* group() const { return m_mood->panel()->findChild<QButtonGroup*>(); }
    QString lastQuote() const { return m_view->quotes.isEmpty() ? QString() : m_view->quotes.last().text; }
    bool clicked() const { return m_view->played.contains({PetAction::InteractClick, 0}); }
    bool momentSet() const
    {
        const QTimer* timer = m_mood->findChild<QTimer*>();
        return timer && timer->isActive();
    }
    static Core::ConfigManager* config() { return Core::ConfigManager::instance(); }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>(QDateTime(Today, QTime(10, 0)));
        m_random = std::make_unique<Test::FakeRandom>();
        m_view = std::make_unique<Test::FakePetView>();
        m_view->window.setGeometry(300, 400, 200, 200);
        m_view->window.show();
        m_view->art = {PetAction::InteractClick, PetAction::SleepStart};
        m_mood = std::make_unique<PetMood>(*m_view, nullptr);
    }
    void cleanup()
    {
        m_mood.reset();
        ToyCatalog::resetForTests();
        m_view.reset();
        m_random.reset();
        m_clock.reset();
        m_profile.reset();
    }

    void panelLooksAndCloses()
    {
        QVERIFY(!m_mood->panel());
        m_mood->showPanel();
        QWidget* panel = m_mood->panel();
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->findChild<QLabel*>()->text(), t(Texts::MoodPanelTitle));
        QButtonGroup* buttons = group();
        QCOMPARE(buttons->buttons().size(), 20);
        QCOMPARE(buttons->button(1)->text(), t("😭 崩溃"));
        QCOMPARE(buttons->button(20)->text(), t("🥰 感动"));
        // Row by row, five a row: level 6 opens the second row under level 1.
        QCOMPARE(buttons->button(6)->x(), buttons->button(1)->x());
        QVERIFY(buttons->button(6)->y() > buttons->button(1)->y());
        QVERIFY(buttons->button(1)->styleSheet().contains(QStringLiteral("background: #eef1fa")));
        QVERIFY(buttons->button(5)->styleSheet().contains(QStringLiteral("border-color: #f28a3d")));
        QVERIFY(buttons->button(20)->styleSheet().contains(QStringLiteral("color: #93485f")));
        // Above the pet, centred on it.
        const QRect pet = m_view->window.frameGeometry();
        QVERIFY(panel->geometry().bottom() < pet.top());
        QVERIFY(qAbs(panel->geometry().center().x() - m_view->window.geometry().center().x()) <= 1);

        QTimer* closes = panel->findChild<QTimer*>();
        QCOMPARE(closes->interval(), 10000);
        QVERIFY(closes->isActive());
        closes->start(1);
        QTRY_VERIFY(!panel->isVisible());
    }

    void picksEarnPointsOncePerDay()
    {
        DailyContentLibrary::setItemsForTests({DailyContentItem(QStringLiteral("慢慢来"), QStringLiteral("某人"), 3)});
        const int points = config()->pointsBalance();
        m_mood->showPanel();
        group()->button(3)->click();
        QCOMPARE(config()->pointsBalance(), points + 2);
        QVERIFY(!m_mood->panel()->isVisible());
        QCOMPARE(config()->read(Core::Keys::moodLastLevel), 3);
        QCOMPARE(config()->read(Core::Keys::careInteractionLastDate), Today);
        const QString answer = t(Texts::MoodOpenings[2]) + QStringLiteral("\n慢慢来\n—— 某人");
        QCOMPARE(m_view->quotes.size(), 1);
        QCOMPARE(m_view->quotes.last().text, answer);
        QCOMPARE(m_view->quotes.last().favoriteText, answer);
        QCOMPARE(m_view->quotes.last().category, 3);
        QVERIFY(logged(QStringLiteral("picked level=3")));

        m_mood->onPicked(17);
        QCOMPARE(config()->pointsBalance(), points + 2);
        m_clock->setWall(QDateTime(Today.addDays(1), QTime(0, 5)));
        m_mood->onPicked(16);
        QCOMPARE(config()->pointsBalance(), points + 4);
        const QStringList history = config()->read(Core::Keys::moodHistory);
        QVERIFY(history.contains(QStringLiteral("2026-03-14:17")));
        QVERIFY(history.contains(QStringLiteral("2026-03-15:16")));
    }

    void pickWithoutContentIsStillStored()
    {
        DailyContentLibrary::setItemsForTests({});
        m_mood->showPanel();
        group()->button(5)->click();
        QCOMPARE(config()->read(Core::Keys::moodLastLevel), 5);
        QVERIFY(!m_mood->panel()->isVisible());
        QVERIFY(m_view->quotes.isEmpty());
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
        m_mood->onPicked(1);
        QCOMPARE(m_view->quotes.size(), 1);
        QCOMPARE(m_view->quotes.last().durationMs, durationMs);
    }

    void moments_data()
    {
        QTest::addColumn<int>("mood");
        QTest::addColumn<int>("energy");
        QTest::addColumn<int>("satiety");
        QTest::addColumn<bool>("speaks");
        QTest::addColumn<bool>("plant");
        QTest::addColumn<QStringList>("ownLines");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("clicked");
        const QStringList none;
        QTest::newRow("tired wins over a good mood") << 90 << 25 << 80 << true << false << none << t(Texts::MoodTiredLine) << false;
        QTest::newRow("tired, speech off") << 90 << 25 << 80 << false << false << none << QString() << false;
        QTest::newRow("neither tired nor happy") << 50 << 80 << 80 << true << false << none << QString() << false;
        QTest::newRow("hungry") << 90 << 80 << 30 << true << false << none << QString() << false;
        QTest::newRow("happy") << 90 << 80 << 80 << true << false << none << t(Texts::MoodHappyLines[0]) << true;
        QTest::newRow("happy in its own words") << 90 << 80 << 80 << true << false << QStringList{"汪"} << "汪" << true;
        QTest::newRow("plant without lines") << 90 << 80 << 80 << true << true << none << QString() << true;
        QTest::newRow("speech off") << 90 << 80 << 80 << false << false << none << QString() << true;
    }

    void moments()
    {
        QFETCH(int, mood);
        QFETCH(int, energy);
        QFETCH(int, satiety);
        QFETCH(bool, speaks);
        QFETCH(bool, plant);
        QFETCH(QStringList, ownLines);
        QFETCH(QString, line);
        QFETCH(bool, clicked);
        setNeeds(mood, energy, satiety);
        m_view->quiet = !speaks;
        m_view->plant = plant;
        m_view->lines = ownLines;
        m_mood->moment();
        QCOMPARE(lastQuote(), line);
        QCOMPARE(this->clicked(), clicked);
        QVERIFY(momentSet());
    }

    void busyPetHasNoMoment_data()
    {
        QTest::addColumn<QString>("busy");
        QTest::newRow("hidden") << "hidden";
        QTest::newRow("napping") << "napping";
        QTest::newRow("on the move") << "moving";
        QTest::newRow("in a scene") << "scene";
        QTest::newRow("talking") << "talking";
    }

    void busyPetHasNoMoment()
    {
        QFETCH(QString, busy);
        setNeeds(90, 80, 80);
        if (busy == QLatin1String("hidden"))
            m_view->window.hide();
        else if (busy == QLatin1String("napping"))
            m_view->nap = true;
        m_view->onTheMove = busy == QLatin1String("moving");
        m_view->busy = busy == QLatin1String("scene");
        m_view->talkingNow = busy == QLatin1String("talking");
        m_mood->moment();
        QVERIFY(m_view->quotes.isEmpty());
        QVERIFY(!clicked());
        QVERIFY(momentSet());
    }

    void playsWithItsBall_data()
    {
        QTest::addColumn<bool>("onSale");
        QTest::addColumn<bool>("owned");
        QTest::addColumn<bool>("frames");
        QTest::addColumn<bool>("exploring");
        QTest::addColumn<bool>("plays");
        QTest::newRow("owns the ball") << true << true << true << false << true;
        QTest::newRow("a ball not on offer") << false << true << true << false << false;
        QTest::newRow("no ball") << true << false << true << false << false;
        QTest::newRow("no art to play") << true << true << false << false << false;
        QTest::newRow("exploring") << true << true << true << true << false;
    }

    void playsWithItsBall()
    {
        QFETCH(bool, onSale);
        QFETCH(bool, owned);
        QFETCH(bool, frames);
        QFETCH(bool, exploring);
        QFETCH(bool, plays);
        ToyDef ball;
        ball.id = QStringLiteral("rubber_ball");
        ball.available = onSale;
        ToyCatalog::setForTests({ball});
        if (owned)
            config()->addOwnedToy(ball.id);
        if (frames)
            m_view->frames = {PetAction::InteractPlay};
        m_view->away = exploring;
        setNeeds(90, 80, 80);
        m_mood->moment();
        QCOMPARE(m_view->ballPlays, plays ? 1 : 0);
        QCOMPARE(clicked(), !plays);
        // A game waits at least eight minutes for the next.
        m_clock->advanceMs(479000);
        m_mood->moment();
        QCOMPARE(m_view->ballPlays, plays ? 1 : 0);
        m_clock->advanceMs(1000);
        m_mood->moment();
        QCOMPARE(m_view->ballPlays, plays ? 2 : 0);
    }

    // Whether the pet then naps is the naps' to decide when the time comes.
    void thirdTiredLineAsksForANap_data()
    {
        QTest::addColumn<bool>("sleepArt");
        QTest::newRow("with the art to fall asleep") << true;
        QTest::newRow("without") << false;
    }

    void thirdTiredLineAsksForANap()
    {
        QFETCH(bool, sleepArt);
        if (!sleepArt)
            m_view->art.removeAll(PetAction::SleepStart);
        setNeeds(90, 20, 80);
        for (int line = 1; line <= 3; ++line) {
            QCOMPARE(m_view->napsArranged, 0);
            m_mood->moment();
            QCOMPARE(m_view->quotes.size(), line);
            QCOMPARE(lastQuote(), t(Texts::MoodTiredLine));
        }
        QCOMPARE(m_view->napsArranged, sleepArt ? 1 : 0);
    }
};

MB_TEST_MAIN(PetMoodTest)
#include "PetMoodTest.moc"
