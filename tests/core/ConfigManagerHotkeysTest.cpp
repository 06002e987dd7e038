#include "core/ConfigManager.h"
#include "tests/support/TestProfile.h"

using Core::ConfigManager;

class ConfigManagerHotkeysTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_profile.reset(new Test::TestProfile); }
    void cleanup() { m_profile.reset(); }

    void actionWithoutCombinationIsEmpty()
    {
        auto* cfg = ConfigManager::instance();
        QCOMPARE(cfg->hotkey(QStringLiteral("show_input")), QString());
        cfg->setHotkey(QStringLiteral("show_input"), QStringLiteral("3,75"));
        QCOMPARE(cfg->hotkey(QStringLiteral("show_input")), QStringLiteral("3,75"));
        QVERIFY(cfg->read(Core::Keys::hotkeyEnabled));
    }

    void customHotkeysAddAndRemove()
    {
        auto* cfg = ConfigManager::instance();
        const QString notepad = QStringLiteral("打开记事本");
        cfg->addCustomHotkey(notepad, QStringLiteral("3,75"));
        cfg->addCustomHotkey(notepad, QStringLiteral("3,75"));
        QCOMPARE(cfg->read(Core::Keys::customHotkeys), QStringList{QStringLiteral("3,75|打开记事本")});
        cfg->addCustomHotkey(QStringLiteral("天气"), QStringLiteral("2,87"));
        cfg->addCustomHotkey(notepad, QStringLiteral("6,78"));
        QCOMPARE(cfg->read(Core::Keys::customHotkeys).size(), 3);
        cfg->removeCustomHotkey(notepad);
        QCOMPARE(cfg->read(Core::Keys::customHotkeys), QStringList{QStringLiteral("2,87|天气")});
    }

    void commandWithBarIsMatchedUpToItsOwnBar()
    {
        auto* cfg = ConfigManager::instance();
        cfg->addCustomHotkey(QStringLiteral("echo a|b"), QStringLiteral("3,65"));
        QCOMPARE(cfg->read(Core::Keys::customHotkeys), QStringList{QStringLiteral("3,65|echo a|b")});
        cfg->removeCustomHotkey(QStringLiteral("echo a|b"));
        QCOMPARE(cfg->read(Core::Keys::customHotkeys).size(), 1);
        cfg->removeCustomHotkey(QStringLiteral("echo a"));
        QVERIFY(cfg->read(Core::Keys::customHotkeys).isEmpty());
    }

    void clearHotkeysRestoresTheWholeGroup()
    {
        auto* cfg = ConfigManager::instance();
        cfg->setHotkey(QStringLiteral("show_input"), QStringLiteral("3,75"));
        cfg->write(Core::Keys::hotkeyEnabled, false);
        cfg->addCustomHotkey(QStringLiteral("天气"), QStringLiteral("2,87"));
        cfg->write(Core::Keys::hotkeyBindings, {{QStringLiteral("a"), 1}});
        cfg->write(Core::Keys::appLauncherLastDir, QStringLiteral("/home/me"));
        cfg->clearHotkeys();
        QCOMPARE(cfg->hotkey(QStringLiteral("show_input")), QString());
        QVERIFY(cfg->read(Core::Keys::hotkeyEnabled));
        QVERIFY(cfg->read(Core::Keys::customHotkeys).isEmpty());
        QVERIFY(cfg->read(Core::Keys::hotkeyBindings).isEmpty());
        QCOMPARE(cfg->read(Core::Keys::appLauncherLastDir), QStringLiteral("/home/me"));
    }

    void shortcutAddedAgainReplacesAndMovesLast()
    {
        auto* cfg = ConfigManager::instance();
        cfg->addCustomApp(QStringLiteral("  Notes "), QStringLiteral(" /opt/a "));
        cfg->addCustomApp(QStringLiteral("Term"), QStringLiteral("/usr/bin/xterm"));
        cfg->addCustomApp(QStringLiteral("Notes"), QStringLiteral("/opt/b"));
        QCOMPARE(cfg->read(Core::Keys::customApps),
                 (QStringList{QStringLiteral("Term|/usr/bin/xterm"), QStringLiteral("Notes|/opt/b")}));
    }

    void blankShortcutChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("blank path") << "Notes" << "   ";
        QTest::newRow("empty name") << "" << "/opt/a";
    }
    void blankShortcutChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        auto* cfg = ConfigManager::instance();
        cfg->addCustomApp(name, path);
        QVERIFY(!cfg->has(Core::Keys::customApps));
    }

    void removingAShortcutUnhidesIt()
    {
        auto* cfg = ConfigManager::instance();
        cfg->addCustomApp(QStringLiteral("Notes"), QStringLiteral("/opt/a"));
        cfg->addCustomApp(QStringLiteral("Term"), QStringLiteral("/usr/bin/xterm"));
        cfg->setToolHidden(QStringLiteral(" Notes "), true);
        cfg->setToolHidden(QStringLiteral("Notes"), true);
        cfg->setToolHidden(QStringLiteral("Pomodoro"), true);
        QCOMPARE(cfg->read(Core::Keys::hiddenTools),
                 (QStringList{QStringLiteral("Notes"), QStringLiteral("Pomodoro")}));
        cfg->removeCustomApp(QStringLiteral("Notes "));
        QCOMPARE(cfg->read(Core::Keys::customApps), QStringList{QStringLiteral("Term|/usr/bin/xterm")});
        QCOMPARE(cfg->read(Core::Keys::hiddenTools), QStringList{QStringLiteral("Pomodoro")});
        cfg->setToolHidden(QStringLiteral("Pomodoro"), false);
        QVERIFY(cfg->read(Core::Keys::hiddenTools).isEmpty());
    }

    void removingAnAbsentShortcutLeavesHiddenToolsAlone()
    {
        auto* cfg = ConfigManager::instance();
        cfg->addCustomApp(QStringLiteral("Term"), QStringLiteral("/usr/bin/xterm"));
        cfg->setToolHidden(QStringLiteral("Clock"), false);   // not hidden: nothing written
        cfg->removeCustomApp(QStringLiteral("Notes"));
        QCOMPARE(cfg->read(Core::Keys::customApps), QStringList{QStringLiteral("Term|/usr/bin/xterm")});
        QVERIFY(!cfg->has(Core::Keys::hiddenTools));
    }

    void shortcutNameWithBarComparesItsFirstPart()
    {
        auto* cfg = ConfigManager::instance();
        cfg->addCustomApp(QStringLiteral("A|B"), QStringLiteral("/opt/x"));
        cfg->removeCustomApp(QStringLiteral("A|B"));
        QCOMPARE(cfg->read(Core::Keys::customApps), QStringList{QStringLiteral("A|B|/opt/x")});
        cfg->addCustomApp(QStringLiteral("A"), QStringLiteral("/opt/y"));
        QCOMPARE(cfg->read(Core::Keys::customApps), QStringList{QStringLiteral("A|/opt/y")});
    }

private:
    QScopedPointer<Test::TestProfile> m_profile;
};

MB_TEST_MAIN(ConfigManagerHotkeysTest)
#include "ConfigManagerHotkeysTest.moc"
