#include "command/HotkeyManager.h"
#include "core/ConfigManager.h"
#include "platform/GlobalHotkeys.h"
#include "tests/support/TestProfile.h"

#include <QSignalSpy>

#include <memory>

namespace Sim = Platform::Hotkeys;

class HotkeyManagerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;

    HotkeyManager* manager() { return HotkeyManager::instance(); }
    Core::ConfigManager* config() { return Core::ConfigManager::instance(); }

    int indexOf(const QString& id)
    {
        const QList<HotkeyBinding> list = manager()->bindings();
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i).id == id)
                return i;
        }
        return -1;
    }

    QString combo(const QString& id)
    {
        const int i = indexOf(id);
        return i < 0 ? QString() : HotkeyManager::formatHotkey(manager()->bindings().at(i).modifiers,
                                                                manager()->bindings().at(i).vk);
    }

private slots:
    void initTestCase() { QCoreApplication::instance()->installNativeEventFilter(manager()); }

    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        for (unsigned vk : {77u, 112u})
            Sim::simSetTaken(3, vk, false);
    }

    void cleanup()
    {
        manager()->restoreDefaults();
        m_profile.reset();
    }

    void defaultsRegisterInTableOrderAndFire()
    {
        manager()->registerAll();
        const QStringList ids = {"show_input", "toggle_visible", "reposition", "calc", "notepad",
                                 "screenshot", "volume_up", "volume_down", "mute", "lock"};
        const QList<Sim::Grab> grabs = Sim::simGrabs();
        QCOMPARE(grabs.size(), ids.size());
        for (int i = 0; i < ids.size(); ++i) {
            QCOMPARE(manager()->bindings().at(i).id, ids.at(i));
            QCOMPARE(grabs.at(i).id, 4096 + i);
        }
        QCOMPARE(grabs.at(0).modifiers, 3u);
        QCOMPARE(grabs.at(0).vk, 67u);
        QVERIFY(m_profile->logText().contains(QStringLiteral("[Hotkey] register idx=6 id=volume_up vk=0x26 ok=1")));

        QSignalSpy fired(manager(), &HotkeyManager::hotkeyTriggered);
        QVERIFY(Sim::simPress(4096));
        QCOMPARE(fired.size(), 1);
        QCOMPARE(fired.at(0).at(0).toString(), QString());
        QVERIFY(Sim::simPress(4096 + 9));
        QCOMPARE(fired.at(1).at(0).toString(), QStringLiteral("锁屏"));
        // An id nobody registered here is passed on.
        QVERIFY(!Sim::simPress(4096 + 40));
        QCOMPARE(fired.size(), 2);
    }

    void aHeldKeyFiresOnce()
    {
        manager()->registerAll();
        QSignalSpy fired(manager(), &HotkeyManager::hotkeyTriggered);
        QVERIFY(Sim::simKeyDown(4097));
        QVERIFY(!Sim::simKeyDown(4097));
        Sim::simKeyUp(4097);
        QVERIFY(Sim::simKeyDown(4097));
        QCOMPARE(fired.size(), 2);
        QCOMPARE(fired.at(0).at(0).toString(), QStringLiteral("toggle_visible"));
    }

    void storedKeyTexts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "6,112" << "Ctrl+Shift+F1";
        QTest::newRow("blanks") << " 6 , 112 " << "Ctrl+Shift+F1";
        QTest::newRow("three parts") << "1,2,3" << "Ctrl+Alt+1";
        QTest::newRow("semicolon") << "6;112" << "Ctrl+Alt+1";
        QTest::newRow("words") << "ctrl,f1" << "Ctrl+Alt+1";
    }

    void storedKeyTexts()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        config()->setHotkey(QStringLiteral("calc"), stored);
        manager()->registerAll();
        QCOMPARE(combo(QStringLiteral("calc")), shown);
        QCOMPARE(HotkeyManager::shortcutTextForCommand(QStringLiteral("calc")), shown);
    }

    void customEntries()
    {
        config()->addCustomHotkey(QStringLiteral("截图"), QStringLiteral("3,75"));
        config()->addCustomHotkey(QString(), QStringLiteral("3,74"));
        config()->addCustomHotkey(QStringLiteral("锁屏"), QStringLiteral("3;74"));
        manager()->registerAll();
        QCOMPARE(manager()->bindings().size(), 11);
        const HotkeyBinding custom = manager()->bindings().at(10);
        QCOMPARE(custom.id, QStringLiteral("custom_截图"));
        QCOMPARE(custom.command, QStringLiteral("截图"));
        QCOMPARE(HotkeyManager::formatHotkey(custom.modifiers, custom.vk), QStringLiteral("Ctrl+Alt+K"));
        QSignalSpy fired(manager(), &HotkeyManager::hotkeyTriggered);
        QVERIFY(Sim::simPress(4106));
        QCOMPARE(fired.at(0).at(0).toString(), QStringLiteral("截图"));

        // A command after a second bar is cut there; new keys for a command keep the first entry.
        QVERIFY(manager()->setCustomBinding(QStringLiteral("静音"), 6, 113));
        QVERIFY(manager()->setCustomBinding(QStringLiteral("静音"), 6, 114));
        QCOMPARE(combo(QStringLiteral("custom_静音")), QStringLiteral("Ctrl+Shift+F2"));
        QVERIFY(manager()->removeCustomBinding(QStringLiteral("静音")));
        QCOMPARE(indexOf(QStringLiteral("custom_静音")), -1);
        QCOMPARE(config()->read(Core::Keys::customHotkeys), QStringList({"3,75|截图", "3,74|", "3;74|锁屏"}));

        QVERIFY(manager()->restoreDefaults());
        QCOMPARE(manager()->bindings().size(), 10);
        QVERIFY(config()->read(Core::Keys::customHotkeys).isEmpty());
    }

    void aTakenCombinationFails()
    {
        Sim::simSetTaken(3, 77, true);
        manager()->registerAll();
        QVERIFY(m_profile->logText().contains(QStringLiteral("[Hotkey] register idx=8 id=mute vk=0x4d ok=0")));
        QVERIFY(m_profile->logText().contains(QStringLiteral("Failed to register hotkey at index 8 \"mute\"")));
        QSignalSpy fired(manager(), &HotkeyManager::hotkeyTriggered);
        QVERIFY(!Sim::simPress(4096 + 8));
        QVERIFY(fired.isEmpty());

        Sim::simSetTaken(3, 112, true);
        QVERIFY(!manager()->setBinding(QStringLiteral("calc"), 3, 112));
        // The refused keys leave the earlier ones stored and held, and a refused own shortcut goes again.
        QCOMPARE(config()->hotkey(QStringLiteral("calc")), QString());
        QCOMPARE(combo(QStringLiteral("calc")), QStringLiteral("Ctrl+Alt+1"));
        QVERIFY(Sim::simPress(4096 + indexOf(QStringLiteral("calc"))));
        config()->addCustomHotkey(QStringLiteral("截图"), QStringLiteral("3,112"));
        QVERIFY(!manager()->setCustomBinding(QStringLiteral("静音"), 3, 112));
        QVERIFY(!manager()->setCustomBinding(QStringLiteral("截图"), 3, 112));
        QCOMPARE(config()->read(Core::Keys::customHotkeys), QStringList{QStringLiteral("3,112|截图")});
        QVERIFY(manager()->setBinding(QStringLiteral("calc"), 3, 113));
        QVERIFY(!manager()->setBinding(QStringLiteral("nothing"), 3, 114));
        // Two bindings on one combination: the first holds it.
        QVERIFY(!manager()->setBinding(QStringLiteral("notepad"), 3, 113));
        QVERIFY(manager()->resetBinding(QStringLiteral("notepad")));
        QCOMPARE(config()->hotkey(QStringLiteral("notepad")), QString());
        // A key without a grabbable form registers with ok=0.
        QVERIFY(!manager()->setBinding(QStringLiteral("lock"), 3, 186));
    }

    void hotKeysTurnedOffRegisterNothing()
    {
        config()->write(Core::Keys::hotkeyEnabled, false);
        manager()->registerAll();
        QVERIFY(Sim::simGrabs().isEmpty());
        QVERIFY(!Sim::simPress(4096));
        QVERIFY(manager()->restoreDefaults());
        QCOMPARE(Sim::simGrabs().size(), 10);
    }

    void displayTexts()
    {
        QCOMPARE(HotkeyManager::formatHotkey(3, 67), QStringLiteral("Ctrl+Alt+C"));
        QCOMPARE(HotkeyManager::formatHotkey(6, 112), QStringLiteral("Ctrl+Shift+F1"));
        QCOMPARE(HotkeyManager::formatHotkey(0, 186), QStringLiteral("Key186"));
        QCOMPARE(HotkeyManager::formatHotkey(8 | 4, 38), QStringLiteral("Shift+Up"));
        QCOMPARE(HotkeyManager::formatHotkey(2, 135), QStringLiteral("Ctrl+F24"));
        QCOMPARE(HotkeyManager::bindingDisplayText(QStringLiteral("3,27")), QStringLiteral("Ctrl+Alt+Esc"));
        QCOMPARE(HotkeyManager::bindingDisplayText(QStringLiteral("3")), QString());
        QCOMPARE(HotkeyManager::shortcutTextForCommand(QStringLiteral("lock")), QStringLiteral("Ctrl+Alt+L"));
        QCOMPARE(HotkeyManager::shortcutTextForCommand(QStringLiteral("nothing")), QString());
    }
};

MB_TEST_MAIN(HotkeyManagerTest)
#include "HotkeyManagerTest.moc"
