#include "animation/AnimationController.h"
#include "app/ProgramOpeners.h"
#include "core/Texts.h"
#include "effects/PaperPlaneOverlay.h"
#include "games/CatchGameWidget.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/PetToys.h"
#include "pets/PetsTexts.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::PetAction;
using Peer = Test::PetWindowPeer;

namespace {
const QByteArray Sprites = "\"idle_breath\": {\"row\": 0, \"count\": 2}, \"move_run_loop\": {\"row\": 1, \"count\": 2},"
                           "\"interact_play\": {\"row\": 2, \"count\": 2}, \"interact_click\": {\"row\": 3, \"count\": 2}";
const QByteArray Actions = "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}, \"move_run_loop\": {\"anim\": \"run\", "
                           "\"loop\": true}, \"interact_play\": {\"anim\": \"play\"}, \"interact_click\": {\"anim\": "
                           "\"click\"}";
const QByteArray Jump = ", \"move_run_jump\": {\"row\": 3, \"count\": 1}";
const QByteArray JumpAction = ", \"move_run_jump\": {\"anim\": \"jump\"}";
const QByteArray Needs = ", \"needs\": [{\"id\": \"satiety\"}, {\"id\": \"energy\"}, {\"id\": \"mood\"}]";

QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}
} // namespace

// The toys on the real window: its character's capabilities and speech and its hiding by the hot
// key. The rest is PetToysTest's.
class CharacterWidgetToysTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;
    QTemporaryDir m_workDir;
    QString m_savedDir;

    CharacterWidget* pet(const QString& character = QStringLiteral("runner"))
    {
        m_host = std::make_unique<MainWindow>();
        CharacterWidget* w = CompanionHub::instance()->primaryWidget();
        w->loadPet(character);
        w->move(100, 300);
        w->show();
        w->playAction(PetAction::IdleBreath, 0);
        w->hideBubbles();
        return w;
    }

    int count(const QString& text) const { return m_profile->logText().count(text); }
    bool logged(const QString& text) const { return count(text) > 0; }

private slots:
    void initTestCase()
    {
        installWindowOpeners();
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
        const QString root = m_workDir.path();
        Test::writeCharacterFolder(root, QStringLiteral("runner"), Sprites + Jump, Actions + JumpAction, Needs);
        Test::writeCharacterFolder(root, QStringLiteral("noball"), Sprites, Actions,
                                   Needs + ", \"capabilities\": {\"play_ball\": false}");
        Test::writeCharacterFolder(root, QStringLiteral("hush"), Sprites, Actions,
                                   Needs + ", \"capabilities\": {\"speak\": false}");
    }

    void cleanupTestCase() { QDir::setCurrent(m_savedDir); }

    void init() { m_profile = std::make_unique<Test::TestProfile>(); }

    void cleanup()
    {
        Test::deleteTopLevels(QStringLiteral("paperPlaneOverlay"));
        Test::deleteTopLevels(QStringLiteral("fireworkOverlay"));
        m_host.reset();
        CompanionHub::resetInstance();
        m_profile.reset();
    }

    // ---- The ball

    void ballSpeaksAsAsked_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("userAsked");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<bool>("speaks");
        QTest::addColumn<QString>("log");
        QTest::newRow("ball off") << "noball" << true << false << false << "play_ball off, skip";
        QTest::newRow("asked, speech off") << "hush" << true << true << true << "selfplay ball";
        QTest::newRow("by itself, speech off") << "hush" << false << true << false << "speak off, skip play.ball";
        QTest::newRow("by itself") << "runner" << false << true << true << "selfplay ball";
    }

    void ballSpeaksAsAsked()
    {
        QFETCH(QString, character);
        QFETCH(bool, userAsked);
        QFETCH(bool, plays);
        QFETCH(bool, speaks);
        QFETCH(QString, log);
        Test::FakeRandom random;
        CharacterWidget* w = pet(character);
        Peer::toys(w)->startSelfPlayBall(userAsked);
        QVERIFY(logged(log));
        QCOMPARE(Peer::toys(w)->selfPlaying(), plays);
        QCOMPARE(w->animation()->currentAction() == PetAction::InteractPlay, plays);
        QCOMPARE(w->bubbleText(), speaks ? t(Texts::BallLines[0]) : QString());
    }

    // ---- The paper plane

    void planeRefusedWhileHidden()
    {
        CharacterWidget* w = pet();
        w->hideForHotkey();
        w->startPaperPlane();
        QVERIFY(logged(QStringLiteral("refused: not on desktop")));
        QVERIFY(!Peer::toys(w)->planeInAir());
    }

    // ---- The food-catching game

    void catchGameRefusedWhileHidden()
    {
        CharacterWidget* w = pet();
        w->hideForHotkey();
        Peer::toys(w)->startCatchGame();
        QVERIFY(!w->findChild<Ui::CatchGameWidget*>());
        QVERIFY(logged(QStringLiteral("refused: not on desktop")));
    }
};

MB_TEST_MAIN(CharacterWidgetToysTest)
#include "CharacterWidgetToysTest.moc"
