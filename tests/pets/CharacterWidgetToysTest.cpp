#include "animation/AnimationController.h"
#include "app/ProgramOpeners.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/PetToys.h"
#include "tests/support/CharacterFolder.h"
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
} // namespace

// The toys on the real window: its character's capabilities and its hiding by the hot key. The
// rest is PetToysTest's.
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

    // The character's capabilities reach its toys: one without the ball plays none, even when asked.
    void aCharacterWithoutTheBallPlaysNone()
    {
        CharacterWidget* w = pet(QStringLiteral("noball"));
        Peer::toys(w)->startSelfPlayBall(true);
        QVERIFY(w->animation()->currentAction() != PetAction::InteractPlay);
        QCOMPARE(w->bubbleText(), QString());
    }

    // ---- The paper plane

    // Hidden by the hot key, the pet is out of sight for its toys.
    void planeRefusedWhileHidden()
    {
        CharacterWidget* w = pet();
        w->hideForHotkey();
        w->toys().startPaperPlane();
        QVERIFY(logged(QStringLiteral("refused: not on desktop")));
        QVERIFY(Test::visibleTopLevels(QStringLiteral("paperPlaneOverlay")).isEmpty());
    }
};

MB_TEST_MAIN(CharacterWidgetToysTest)
#include "CharacterWidgetToysTest.moc"
