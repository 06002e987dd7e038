#include "pets/GlobalInputHooks.h"
#include "platform/DesktopPresence.h"
#include "stats/UsageStats.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QStyleHints>

#include <memory>

using Desktop::GlobalInputHooks;
using namespace Platform::Input;

class GlobalInputHooksTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;

    quint32 now() const { return quint32(m_clock->monotonicMs()); }

    static void key(KeyMessage message, int vk, bool ctrl = false) { GlobalInputHooks::keyboardProc({message, vk, ctrl}); }

    void press(const QPoint& point, Button button = Button::Left, quint32 ageMs = 0)
    {
        GlobalInputHooks::mouseProc({button, point, now() - ageMs});
    }

    // Far enough from every earlier press that no pair carries over from another case.
    void forgetPresses() { m_clock->advanceMs(10000); }

    int stallLines() const { return m_profile->logText().count(QStringLiteral("鼠标事件等待")); }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>();
        Platform::Presence::simSetWindows({});
        forgetPresses();
    }

    void cleanup()
    {
        QCoreApplication::processEvents();
        m_clock.reset();
        m_profile.reset();
    }

    void keysCountOncePerPress()
    {
        const UsageToday before = UsageStats::today();
        key(KeyMessage::Down, 'A');
        key(KeyMessage::Down, 'A'); // auto-repeat
        key(KeyMessage::Up, 'A');
        key(KeyMessage::Down, 'A');
        key(KeyMessage::Up, 'A');
        QCOMPARE(UsageStats::today().totalKeys - before.totalKeys, 2);

        // Under Alt a key neither counts nor clears its mark: its next press is taken for a repeat.
        key(KeyMessage::SysDown, 'B');
        key(KeyMessage::Down, 'D');
        key(KeyMessage::SysUp, 'D');
        key(KeyMessage::Down, 'D');
        QCOMPARE(UsageStats::today().totalKeys - before.totalKeys, 3);
        key(KeyMessage::Up, 'D');
        key(KeyMessage::Down, 'D');
        key(KeyMessage::Up, 'D');
        QCOMPARE(UsageStats::today().totalKeys - before.totalKeys, 4);
        key(KeyMessage::Down, 300);
        QCOMPARE(UsageStats::today().totalKeys - before.totalKeys, 4);
    }

    void copyPasteCut_data()
    {
        QTest::addColumn<int>("vk");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<int>("copy");
        QTest::addColumn<int>("paste");
        QTest::addColumn<int>("cut");
        QTest::newRow("Ctrl+C") << 0x43 << true << 1 << 0 << 0;
        QTest::newRow("C") << 0x43 << false << 0 << 0 << 0;
        QTest::newRow("Ctrl+V") << 0x56 << true << 0 << 1 << 0;
        QTest::newRow("Ctrl+X") << 0x58 << true << 0 << 0 << 1;
        QTest::newRow("Ctrl+Z") << 0x5A << true << 0 << 0 << 0;
    }

    void copyPasteCut()
    {
        QFETCH(int, vk);
        QFETCH(bool, ctrl);
        const UsageToday before = UsageStats::today();
        key(KeyMessage::Down, vk, ctrl);
        key(KeyMessage::Up, vk, ctrl);
        const UsageToday after = UsageStats::today();
        QCOMPARE(after.totalKeys - before.totalKeys, 1);
        QTEST(after.copy - before.copy, "copy");
        QTEST(after.paste - before.paste, "paste");
        QTEST(after.cut - before.cut, "cut");
    }

    void desktopDoubleClicks()
    {
        QSignalSpy calls(GlobalInputHooks::instance(), &GlobalInputHooks::desktopDoubleClicked);
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        const UsageToday before = UsageStats::today();

        press({100, 100});
        m_clock->advanceMs(interval);
        press({104, 96});
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.at(0).at(0).toPoint(), QPoint(104, 96));
        press({104, 96}); // a third press starts a new pair
        QCOMPARE(calls.size(), 1);
        press({104, 96});
        QCOMPARE(calls.size(), 2);

        // Too slow, too far: each press is remembered in place of the last.
        press({10, 10});
        m_clock->advanceMs(interval + 1);
        press({10, 10});
        press({15, 10});
        press({15, 15});
        QCOMPARE(calls.size(), 2);

        // Right and middle presses count but neither pair nor clear the left one.
        forgetPresses();
        press({50, 50});
        press({50, 50}, Button::Right);
        press({50, 50}, Button::Middle);
        press({50, 50}, Button::Other);
        press({50, 50});
        QCOMPARE(calls.size(), 3);
        QCOMPARE(UsageStats::today().click - before.click, 12);
    }

    void aPressOnAWindowIsRememberedInstead()
    {
        QSignalSpy calls(GlobalInputHooks::instance(), &GlobalInputHooks::desktopDoubleClicked);
        Platform::Presence::StackedWindow window;
        window.id = 7;
        window.frame = QRect(102, 0, 100, 200);
        Platform::Presence::simSetWindows({window});
        press({98, 100});
        press({102, 100});
        QVERIFY(calls.isEmpty());
        press({99, 100});
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.at(0).at(0).toPoint(), QPoint(99, 100));

        // The desktop's own window counts as the desktop.
        window.desktop = true;
        Platform::Presence::simSetWindows({window});
        forgetPresses();
        press({150, 100});
        press({150, 100});
        QCOMPARE(calls.size(), 2);
    }

    void lateEventsAreReportedAtMostOnceASecond()
    {
        // Stamped a millisecond after the program's clock: no wait at all.
        GlobalInputHooks::mouseProc({Button::Right, {0, 0}, now() + 1});
        press({0, 0}, Button::Right, 300);
        QCoreApplication::processEvents();
        QCOMPARE(stallLines(), 0);
        press({0, 0}, Button::Right, 301);
        QCoreApplication::processEvents();
        QCOMPARE(stallLines(), 1);
        QVERIFY(m_profile->logText().contains(QStringLiteral("[HookStall] 鼠标事件等待 301 ms（主线程/钩子被占住）\r\n")));

        m_clock->advanceMs(1000);
        for (int i = 0; i < 50; ++i)
            press({0, 0}, Button::Other, 400 - quint32(i));
        QCoreApplication::processEvents();
        QCOMPARE(stallLines(), 2);
        QVERIFY(m_profile->logText().contains(QStringLiteral("鼠标事件等待 400 ms（主线程/钩子被占住） ×50\r\n")));
    }

    void holdersShareOneInstallation()
    {
        GlobalInputHooks* hooks = GlobalInputHooks::instance();
        hooks->acquire();
        hooks->acquire();
        QCoreApplication::processEvents();
        QVERIFY(simInstalled());
        QCOMPARE(m_profile->logText().count(QStringLiteral("[Hooks] installed key=1 mouse=1 refs=2")), 1);

        const UsageToday before = UsageStats::today();
        simDeliverKey({KeyMessage::Down, 'Q', false});
        simDeliverKey({KeyMessage::Up, 'Q', false});
        QCOMPARE(UsageStats::today().totalKeys - before.totalKeys, 1);

        hooks->release();
        QVERIFY(simInstalled());
        QVERIFY(!m_profile->logText().contains(QStringLiteral("uninstalled")));
        hooks->release();
        QVERIFY(!simInstalled());
        QCOMPARE(m_profile->logText().count(QStringLiteral("[Hooks] uninstalled")), 1);

        // A release before the installation ran leaves nothing installed and nothing to report.
        hooks->acquire();
        hooks->release();
        QCoreApplication::processEvents();
        QVERIFY(!simInstalled());
        QCOMPARE(m_profile->logText().count(QStringLiteral("[Hooks] installed")), 1);
    }

    void withoutObservationTheLineSaysSo()
    {
        simSetAvailable(false);
        GlobalInputHooks::instance()->acquire();
        QCoreApplication::processEvents();
        simSetAvailable(true);
        QVERIFY(m_profile->logText().contains(QStringLiteral("[Hooks] installed key=0 mouse=0 refs=1")));
        GlobalInputHooks::instance()->release();
    }
};

MB_TEST_MAIN(GlobalInputHooksTest)
#include "GlobalInputHooksTest.moc"
