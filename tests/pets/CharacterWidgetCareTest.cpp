#include "animation/AnimationController.h"
#include "companion/DailyContentLibrary.h"
#include "companion/NeedSystem.h"
#include "core/ConfigManager.h"
#include "pets/CharacterWidget.h"
#include "pets/PetMotion.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/PetCare.h"
#include "pets/PetsTexts.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"
#include "tools/ReminderManager.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::PetAction;
using Peer = Test::PetWindowPeer;

namespace {
const QDate Today(2026, 3, 14);
} // namespace

// The window's care: what the hub routes to it and the hub's daily checks, on the fake clock and date.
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

    // ---- What the hub routes to the window's care

    // A low need the need system reports reaches the pet on the desktop, in its bubble.
    void aLowNeedIsSaidInTheBubble()
    {
        CharacterWidget* w = pet();
        emit Core::NeedSystem::instance()->lowNeed(0, QStringLiteral("satiety"));
        QCOMPARE(w->bubbleText(), QStringLiteral("肚子饿了"));
        QCOMPARE(w->animation()->currentAction(), PetAction::InteractClick);
    }

    // The daily riddle opens the window's riddle card, and it is the riddle the pet reveals when
    // asked, until the user closes its card.
    void aRiddleOpensTheRiddleCard_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("revealed") << false;
        QTest::newRow("closed first") << true;
    }
    void aRiddleOpensTheRiddleCard()
    {
        QFETCH(bool, closed);
        CharacterWidget* w = pet();
        Peer::care(w)->showDailyItem(DailyContentItem(QStringLiteral("有面没有口"), QStringLiteral("桌子"), 0));
        const QList<QWidget*> cards = Test::visibleTopLevels(QStringLiteral("riddleCard"));
        QCOMPARE(cards.size(), 1);
        QVERIFY(qobject_cast<QLabel*>(cards.first())->text().contains(QStringLiteral("有面没有口")));
        if (closed)
            QTest::mousePress(cards.first(), Qt::RightButton);
        w->commands().executeCommand(QStringLiteral("揭晓谜底"));
        if (closed)
            QCOMPARE(w->bubbleText(), QString::fromUtf8(Texts::PetRiddleNone));
        else
            QVERIFY(w->bubbleText().endsWith(QString::fromUtf8(Texts::PetRiddleReveal) + QStringLiteral("桌子")));
        QVERIFY(Test::visibleTopLevels(QStringLiteral("riddleCard")).isEmpty());
    }

    // ---- The hub's daily checks

    void theDailyChecksRunOncePerDay()
    {
        Test::FakeClock clock(QDateTime(Today, QTime(9, 0)));
        config()->write(Core::Keys::funNextDate, Today);
        {
            // A preview shown first does not use the day up.
            CharacterWidget preview;
            preview.show();
        }
        QVERIFY(!logged(QStringLiteral("daily fired")));
        pet();
        QCOMPARE(count(QStringLiteral("daily fired")), 1);
        QCOMPARE(config()->read(Core::Keys::lastBonusRewardDate), Today);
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
        config()->write(Core::Keys::funNextDate, Today.addDays(1));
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
        QVERIFY(!config()->read(Core::Keys::familyPortraitDate).isValid());
        QCOMPARE(logged(QStringLiteral("[Nest] festival today: ") + festival), isFestival);
    }
};

MB_TEST_MAIN(CharacterWidgetCareTest)
#include "CharacterWidgetCareTest.moc"
