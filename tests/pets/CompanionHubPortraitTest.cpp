#include "companion/CharacterLibrary.h"
#include "core/ConfigManager.h"
#include "pets/CameraButton.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/NestWidget.h"
#include "pets/PetHome.h"
#include "pets/PetsTexts.h"
#include "tests/support/FakeClock.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"
#include "ui/ShareDialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::YardWalker;
using Peer = Test::PetWindowPeer;

namespace {
const QString TwoPets = QStringLiteral("[Slots]\nMigrated=true\nList=0, 1\nSlot_0\\Pet=corgi\nSlot_0\\X=100\n"
                                       "Slot_0\\Y=150\nSlot_1\\Pet=cat\nSlot_1\\X=450\nSlot_1\\Y=150\n");
const QString YardRoom = QStringLiteral("[Skin]\nBackground=hillside_cottage_1\nOwned=hillside_cottage_1\n");

template <typename T>
T* shownTopLevel()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    }
    return nullptr;
}

bool toastShows(const QString& text)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        for (const QLabel* label : w->findChildren<QLabel*>()) {
            if (w->isVisible() && label->text() == text)
                return true;
        }
        if (const auto* label = qobject_cast<QLabel*>(w); label && label->isVisible() && label->text() == text)
            return true;
    }
    return false;
}
} // namespace

// The family portrait in the nests, the family photo, and the characters walking in the yard.
class CompanionHubPortraitTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<MainWindow> m_host;

    CompanionHub* hub() { return CompanionHub::instance(); }
    void start(const QString& ini = TwoPets + YardRoom)
    {
        m_profile->writeIni(ini);
        m_host = std::make_unique<MainWindow>();
    }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }
    int count(const QString& text) const { return m_profile->logText().count(text); }
    static QString photoFolder()
    {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
            .filePath(QString::fromUtf8(Texts::FamilyPhotoFolder));
    }
    // Both companions tucked into the home, each walking in at its door.
    void bothInside()
    {
        for (int slot : {0, 1}) {
            CharacterWidget* w = hub()->widgetForSlot(slot);
            Peer::home(w)->enterHome();
            QTRY_VERIFY_WITH_TIMEOUT(w->home().settledAtHome(), 5000);
        }
    }
    static void closeDialogs()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<ShareDialog*>(w))
                w->close();
        }
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>();
    }
    void cleanup()
    {
        closeDialogs();
        m_host.reset();
        CompanionHub::resetInstance();
        Core::CharacterLibrary::instance()->load();
        m_clock.reset();
        m_profile.reset();
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("roster");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one owned") << QStringList{QStringLiteral("corgi")}
                                   << QStringList{QStringLiteral("family portrait: 1 owned, skipped (need 2+)")};
        QTest::newRow("one without a frame")
            << QStringList{QStringLiteral("corgi"), QStringLiteral("ghost")}
            << QStringList{QStringLiteral("family portrait: ghost has no frame, skipped"),
                           QStringLiteral("family portrait: only 1 drawable, skipped")};
    }

    void refusals()
    {
        QFETCH(QStringList, roster);
        QFETCH(QStringList, lines);
        start();
        Core::CharacterLibrary::instance()->setRosterForTests(roster);
        QVERIFY(!hub()->showFamilyPortrait(0));
        QVERIFY(!hub()->hasPortrait());
        const QString log = m_profile->logText();
        int at = 0;
        for (const QString& line : lines) {
            at = log.indexOf(line, at);
            QVERIFY2(at >= 0, qPrintable(line));
        }
    }

    void noRoomNoPortraitAndNoLine()
    {
        start(TwoPets);
        QVERIFY(hub()->buildFamilyPortrait(0).isNull());
        QVERIFY(!hub()->showFamilyPortrait(0));
        QVERIFY(!logged(QStringLiteral("family portrait")));
    }

    void showsOnceAndEnds()
    {
        start();
        QVERIFY(hub()->showFamilyPortrait(300));
        QVERIFY(logged(QStringLiteral("family portrait: 14/14 character(s)")));
        QVERIFY(hub()->nestExpanded());
        QVERIFY(hub()->cameraButton() && hub()->cameraButton()->isVisible());
        QVERIFY(hub()->widgetForSlot(0)->home().nest()->hasPortrait());
        QVERIFY(!hub()->showFamilyPortrait(0));
        QVERIFY(logged(QStringLiteral("family portrait already showing, skipped")));
        m_clock->advanceMs(1000);
        QCOMPARE(hub()->portraitRemainingMs(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!hub()->hasPortrait(), 3000);
        QVERIFY(logged(QStringLiteral("family portrait done")));
        QVERIFY(!hub()->nestExpanded());
        QCOMPARE(hub()->portraitRemainingMs(), 0);
    }

    // A paused portrait keeps its time; the resume gives it back in full.
    void pauseKeepsTheTimeLeft()
    {
        start();
        QVERIFY(hub()->showFamilyPortrait(400));
        hub()->pausePortrait(true);
        const int left = hub()->portraitRemainingMs();
        QVERIFY2(left > 300 && left <= 400, qPrintable(QString::number(left)));
        hub()->pausePortrait(true);
        // Longer than the portrait's time: a paused one may not end within it.
        QTest::qWait(600);
        QVERIFY(hub()->hasPortrait());
        QCOMPARE(hub()->portraitRemainingMs(), left);
        QElapsedTimer resumed;
        resumed.start();
        hub()->pausePortrait(false);
        hub()->pausePortrait(false);
        QTRY_VERIFY_WITH_TIMEOUT(!hub()->hasPortrait(), 3000);
        QVERIFY2(resumed.elapsed() >= left - 50, qPrintable(QString::number(resumed.elapsed())));
    }

    void festivalDateOnlyWhenThePortraitStarted_data()
    {
        QTest::addColumn<bool>("room");
        QTest::newRow("room chosen") << true;
        QTest::newRow("no room") << false;
    }

    void festivalDateOnlyWhenThePortraitStarted()
    {
        QFETCH(bool, room);
        m_clock->setWall(QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
        start(room ? TwoPets + YardRoom : TwoPets);
        QCOMPARE(hub()->hasPortrait(), room);
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::familyPortraitDate),
                 room ? QDate(2026, 1, 1) : QDate());
    }

    void photoIsSavedAndShared()
    {
        start();
        QVERIFY(!hub()->saveFamilyPhoto());
        QVERIFY(hub()->showFamilyPortrait(0));
        QVERIFY(hub()->saveFamilyPhoto());
        const QString name = QStringLiteral("全家福_%1.png").arg(m_clock->wallNow().toString(QStringLiteral("yyyyMMdd_HHmmss")));
        const QString path = QDir(photoFolder()).filePath(name);
        QVERIFY(logged(QStringLiteral("family photo saved: ") + path));
        const QImage saved(path);
        QVERIFY(!saved.isNull());
        QVERIFY(logged(QStringLiteral("family photo card %1x%2").arg(saved.width()).arg(saved.height())));
        QCOMPARE(saved.width() * 640, saved.height() * 480);
        ShareDialog* dialog = shownTopLevel<ShareDialog>();
        QVERIFY(dialog);
        QVERIFY(!hub()->m_portraitTimer->isActive());
        dialog->close();
        QTRY_VERIFY(hub()->m_portraitTimer->isActive());
        saved.save(QStringLiteral("/tmp/i26_photo_card.png"));
    }

    // Root ignores permissions, so a plain file where the folder should be makes the save fail.
    void photoWithoutAFolderIsStillShared()
    {
        start();
        QDir().mkpath(QFileInfo(photoFolder()).path());
        QFile blocker(photoFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(hub()->showFamilyPortrait(0));
        QVERIFY(hub()->saveFamilyPhoto());
        QVERIFY(!logged(QStringLiteral("family photo saved")));
        QVERIFY(shownTopLevel<ShareDialog>());
        const QString name = QStringLiteral("全家福_%1.png").arg(m_clock->wallNow().toString(QStringLiteral("yyyyMMdd_HHmmss")));
        QVERIFY(toastShows(QString::fromUtf8(Texts::FamilyPhotoNotSaved).arg(QDir(photoFolder()).filePath(name))));
    }

    void yardReconciles()
    {
        start();
        bothInside();
        hub()->setNestExpanded(true);
        QVERIFY(logged(QStringLiteral("yard reconciled: 2 walker(s), 2 gait(s)")));
        QVERIFY(logged(QStringLiteral("gait corgi: action=move_walk_loop")));
        Peer::home(hub()->widgetForSlot(1))->leaveHome();
        QVERIFY(logged(QStringLiteral("yard reconciled: 1 walker(s), 1 gait(s)")));
        QCOMPARE(hub()->yardWalkers().keys(), QList<int>{0});
        QVERIFY(!hub()->yardWalkers()[0].moving);
    }

    void noYardNoWalkersAndNoLine()
    {
        start(TwoPets + QStringLiteral("[Skin]\nBackground=grey_nest\nOwned=grey_nest\n"));
        bothInside();
        hub()->reconcileYard();
        QVERIFY(hub()->yardWalkers().isEmpty());
        QVERIFY(!logged(QStringLiteral("room has no yard")));
        QVERIFY(!logged(QStringLiteral("yard reconciled")));
    }

    void ticks()
    {
        start();
        bothInside();
        hub()->setNestExpanded(true);
        hub()->m_yardTimer->stop();
        YardWalker walker;
        walker.min = 0.1;
        walker.max = 0.9;
        walker.speed = 1.0;
        walker.moving = true;
        walker.facingRight = true;
        walker.x = 0.2;
        walker.target = 0.9;
        walker.slot = 0;
        YardWalker standing = walker;
        standing.slot = 3;
        standing.moving = false;
        standing.facingRight = false;
        standing.nextDecisionMs = m_clock->monotonicMs() + 100000;
        hub()->m_yardWalkers = {{0, walker}, {3, standing}};

        // A tick long overdue walks as if 200 ms had passed.
        hub()->m_yardLastTickMs = m_clock->monotonicMs() - 1000;
        hub()->yardTick();
        QCOMPARE(hub()->yardWalkers()[0].x, 0.4);
        QVERIFY(logged(QStringLiteral("tick: 2 walker(s) [0:walk> 3:stand<]")));
        m_clock->advanceMs(40);
        hub()->yardTick();
        QCOMPARE(count(QStringLiteral("tick: 2 walker(s)")), 1);

        // The portrait stills the yard.
        QVERIFY(hub()->showFamilyPortrait(0));
        const double x = hub()->yardWalkers()[0].x;
        m_clock->advanceMs(2000);
        hub()->yardTick();
        QCOMPARE(hub()->yardWalkers()[0].x, x);
        QCOMPARE(count(QStringLiteral("tick: 2 walker(s)")), 1);
    }

    void puttingDownInsideTheHome()
    {
        start();
        bothInside();
        hub()->setNestExpanded(true);
        YardWalker& walker = hub()->m_yardWalkers[0];
        walker.min = 0.1;
        walker.max = 0.9;
        walker.moving = true;
        hub()->assignHomePosition(0, 0.95);
        QCOMPARE(hub()->slotHomeX(0), 0.95);
        QCOMPARE(hub()->yardWalkers()[0].x, 0.9);
        QCOMPARE(hub()->yardWalkers()[0].target, 0.9);
        QVERIFY(!hub()->yardWalkers()[0].moving);
        const qint64 wait = hub()->yardWalkers()[0].nextDecisionMs - m_clock->monotonicMs();
        QVERIFY(wait >= 1200 && wait <= 3200);
    }
};

MB_TEST_MAIN(CompanionHubPortraitTest)
#include "CompanionHubPortraitTest.moc"
