#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/PetTriggers.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::PetAction;
using Peer = Test::PetWindowPeer;

namespace {
const QByteArray Sprites = "\"idle_breath\": {\"row\": 0, \"count\": 2}, \"command_yes\": {\"row\": 1, \"count\": 2}";
const QByteArray Actions = "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}, \"command_yes\": {\"anim\": \"yes\"}";
} // namespace

// The pet window hands each character it loads to its triggers.
class CharacterWidgetTriggersTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;
    QTemporaryDir m_workDir;
    QString m_savedDir;

private slots:
    void initTestCase()
    {
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("night"), Sprites, Actions,
                                   ", \"triggers\": {\"command_yes\": {\"type\": \"timer\", \"interval_ms\": [2000, 9000]}}");
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("lacking"), Sprites, Actions,
                                   ", \"triggers\": {\"idle_lie\": {\"type\": \"time_range\", \"start_hour\": 8, \"end_hour\": 20}}");
    }

    void cleanupTestCase() { QDir::setCurrent(m_savedDir); }

    void init() { m_profile = std::make_unique<Test::TestProfile>(); }

    void cleanup()
    {
        m_host.reset();
        CompanionHub::resetInstance();
        m_profile.reset();
    }

    void reloadReplacesTriggers()
    {
        m_host = std::make_unique<MainWindow>();
        CharacterWidget* w = CompanionHub::instance()->primaryWidget();
        w->loadPet(QStringLiteral("night"));
        QPointer<QTimer> old = Peer::triggers(w)->triggerTimer(PetAction::CommandYes);
        QVERIFY(old && old->isActive());
        w->loadPet(QStringLiteral("lacking"));
        QVERIFY(old.isNull());
        QCOMPARE(Peer::triggers(w)->triggerTimerCount(), 0);
        QCOMPARE(Peer::triggers(w)->timeRangeCount(), 1);
    }
};

MB_TEST_MAIN(CharacterWidgetTriggersTest)
#include "CharacterWidgetTriggersTest.moc"
