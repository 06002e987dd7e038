#include "core/ConfigManager.h"
#include "tests/support/TestProfile.h"

#include <QSignalSpy>

using Core::ConfigManager;

class ConfigManagerCharacterSettingsTest : public QObject
{
    Q_OBJECT
private slots:
    void emptyFileGivesDefaults()
    {
        Test::TestProfile profile;
        auto* cfg = ConfigManager::instance();
        QCOMPARE(cfg->read(Core::Keys::currentCharacter), QStringLiteral("swordsman"));
        QCOMPARE(cfg->read(Core::Keys::petName), QString());
        QCOMPARE(cfg->read(Core::Keys::characterSize), 100);
        QCOMPARE(cfg->read(Core::Keys::homeMode), 2);
        QCOMPARE(cfg->read(Core::Keys::idleWalkMode), Core::WalkMode::Often);
        QCOMPARE(cfg->read(Core::Keys::autoHideOnFullscreen), false);
        QCOMPARE(cfg->read(Core::Keys::audioEnabled), true);
        QCOMPARE(cfg->read(Core::Keys::audioVolume), 80);
        QCOMPARE(cfg->read(Core::Keys::deleteShredEffect), false);
    }

    void modesAreClampedOnReadAndWrite_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("read");
        QTest::newRow("above") << "7" << 2;
        QTest::newRow("below") << "-3" << 0;
        QTest::newRow("quiet") << "1" << 1;
        QTest::newRow("not a number") << "x" << 0;
    }
    void modesAreClampedOnReadAndWrite()
    {
        QFETCH(QString, stored);
        QFETCH(int, read);
        Test::TestProfile profile;
        profile.writeIni(QStringLiteral("[Character]\nHomeMode=%1\nIdleWalkMode=%1\n").arg(stored));
        auto* cfg = ConfigManager::instance();
        QCOMPARE(cfg->read(Core::Keys::homeMode), read);
        QCOMPARE(int(cfg->read(Core::Keys::idleWalkMode)), read);
    }

    void settersClampModesButNotTheSize()
    {
        Test::TestProfile profile;
        auto* cfg = ConfigManager::instance();
        cfg->setIdleWalkMode(Core::WalkMode(5));
        cfg->write(Core::Keys::homeMode, -1);
        cfg->setCharacterSize(500);
        cfg->write(Core::Keys::audioVolume, 250);
        QCOMPARE(cfg->stored(Core::Keys::idleWalkMode).toInt(), 2);
        QCOMPARE(cfg->stored(Core::Keys::homeMode).toInt(), 0);
        QCOMPARE(cfg->read(Core::Keys::characterSize), 500);
        QCOMPARE(cfg->read(Core::Keys::audioVolume), 250);
    }

    // The pets follow the walk mode by its signal: one for each change, none for the same mode.
    void aChangedWalkModeIsSignalled()
    {
        Test::TestProfile profile;
        auto* cfg = ConfigManager::instance();
        QList<Core::WalkMode> changed;
        connect(cfg, &ConfigManager::idleWalkModeChanged, this, [&changed](Core::WalkMode mode) { changed.append(mode); });
        cfg->setIdleWalkMode(Core::WalkMode::Often);
        QVERIFY(changed.isEmpty());
        cfg->setIdleWalkMode(Core::WalkMode::Off);
        cfg->setIdleWalkMode(Core::WalkMode::Off);
        QCOMPARE(changed, QList<Core::WalkMode>{Core::WalkMode::Off});
        QCOMPARE(cfg->stored(Core::Keys::idleWalkMode).toInt(), 0);
    }

    void nameAndSizeSignalOnEveryCall()
    {
        Test::TestProfile profile;
        auto* cfg = ConfigManager::instance();
        QSignalSpy names(cfg, &ConfigManager::petNameChanged);
        QSignalSpy sizes(cfg, &ConfigManager::characterSizeChanged);
        cfg->setPetName(QStringLiteral("栗子"));
        cfg->setPetName(QStringLiteral("栗子"));
        cfg->setCharacterSize(100);
        QCOMPARE(names.count(), 2);
        QCOMPARE(names.at(1).at(0).toString(), QStringLiteral("栗子"));
        QCOMPARE(sizes.count(), 1);
        QCOMPARE(sizes.at(0).at(0).toInt(), 100);
        QCOMPARE(cfg->read(Core::Keys::petName), QStringLiteral("栗子"));
    }
};

MB_TEST_MAIN(ConfigManagerCharacterSettingsTest)
#include "ConfigManagerCharacterSettingsTest.moc"
