#include "animation/AnimationController.h"
#include "companion/DailyContentLibrary.h"
#include "companion/NeedModel.h"
#include "core/Texts.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/PetMood.h"
#include "pets/PetNaps.h"
#include "pets/PetsTexts.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::PetAction;
using Peer = Test::PetWindowPeer;

namespace {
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

// The mood on the real window: the panel over the pet, the answer in its bubble, and the moments as
// its character, its speech and its bubbles allow them.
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

    bool logged(const QString& text) const { return m_profile->logText().contains(text); }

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

    void panelOpensAboveThePet()
    {
        CharacterWidget* w = pet();
        Peer::mood(w)->showPanel();
        QWidget* panel = Peer::mood(w)->panel();
        QVERIFY(panel && panel->isVisible());
        QVERIFY(panel->geometry().bottom() < w->y());
        QVERIFY(qAbs(panel->geometry().center().x() - w->geometry().center().x()) <= 1);
        QVERIFY(panel->grab().save(QStringLiteral("/tmp/i34-mood-panel.png")));
    }

    void pickIsAnsweredInABubble()
    {
        DailyContentLibrary::setItemsForTests({DailyContentItem(QStringLiteral("慢慢来"), QStringLiteral("某人"), 3)});
        CharacterWidget* w = pet();
        Peer::mood(w)->showPanel();
        Peer::mood(w)->panel()->findChild<QButtonGroup*>()->button(3)->click();
        QCOMPARE(w->bubbleText(), t(Texts::MoodOpenings[2]) + QStringLiteral("\n慢慢来\n—— 某人"));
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
        Peer::mood(w)->moment();
        QCOMPARE(w->bubbleText(), line);
        QCOMPARE(w->animation()->currentAction() == PetAction::InteractClick, clicked);
        QVERIFY(Peer::mood(w)->findChild<QTimer*>()->isActive());
        if (character == QLatin1String("quiet"))
            QVERIFY(logged(QStringLiteral("speak off, skip ambient.happy")));
    }

    // After its third tired line the pet lies down for a nap a little later.
    void tiredLinesEndInANap()
    {
        Test::FakeClock clock;
        Test::FakeRandom random;
        CharacterWidget* w = pet();
        setNeeds(w, 90, 20, 80);
        for (int line = 0; line < 3; ++line) {
            // Past the gap the household keeps between two lines.
            clock.advanceMs(20000);
            w->hideBubbles();
            Peer::mood(w)->moment();
            QCOMPARE(w->bubbleText(), t(Texts::MoodTiredLine));
        }
        QVERIFY(!Peer::naps(w)->tiredNap());
        QTRY_VERIFY(Peer::naps(w)->tiredNap());
        QCOMPARE(w->animation()->currentAction(), PetAction::SleepStart);
    }

    void visibleQuoteBlocksAMoment()
    {
        Test::FakeRandom random;
        CharacterWidget* w = pet();
        setNeeds(w, 90, 80, 80);
        w->showQuoteBubble(QStringLiteral("在看这个"), 0);
        Peer::mood(w)->moment();
        QCOMPARE(w->bubbleText(), QStringLiteral("在看这个"));
        QCOMPARE(w->animation()->currentAction(), PetAction::IdleBreath);
    }
};

MB_TEST_MAIN(CharacterWidgetMoodTest)
#include "CharacterWidgetMoodTest.moc"
