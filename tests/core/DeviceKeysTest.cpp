#include "core/ConfigManager.h"
#include "core/EnvironmentOverrides.h"
#include "platform/AutoStart.h"
#include "platform/ProtectedData.h"
#include "platform/Registry.h"
#include "tests/support/TestProfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using Core::ConfigManager;

namespace {
const QString kCrypto = QStringLiteral("SOFTWARE\\Microsoft\\Cryptography");
QString runValue()
{
    return Platform::Registry::value(Platform::Registry::CurrentUser, Platform::AutoStart::RunKey,
                                     Platform::AutoStart::ValueName)
        .toString();
}
} // namespace

class DeviceKeysTest : public QObject
{
    Q_OBJECT
private slots:
    void deviceIdIsStableAndHidesTheMachineId()
    {
        Test::TestProfile profile;
        const QString guid = QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
        Platform::Registry::setValue(Platform::Registry::LocalMachine, kCrypto, "MachineGuid", guid);
        const QString id = ConfigManager::instance()->deviceId();
        QVERIFY(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$").match(id).hasMatch());
        QVERIFY(id != guid);
        QCOMPARE(ConfigManager::instance()->machineGuid(), guid);
        QVERIFY(QFile(profile.iniPath()).open(QIODevice::ReadOnly));
        profile.restartStore();
        QCOMPARE(ConfigManager::instance()->deviceId(), id);
        // A new settings file on the same machine gets the same id again.
        QFile::remove(profile.iniPath());
        profile.restartStore();
        QCOMPARE(ConfigManager::instance()->deviceId(), id);
    }

    void deviceIdWithoutMachineIdIsShortHex()
    {
        Test::TestProfile profile;
        const QString id = ConfigManager::instance()->deviceId();
        QVERIFY(QRegularExpression("^[0-9a-f]{1,16}$").match(id).hasMatch());
        QCOMPARE(ConfigManager::instance()->stored(Core::Keys::deviceId).toString(), id);
        QCOMPARE(ConfigManager::instance()->deviceId(), id);
    }

    void keyIsStoredProtected_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("plain") << "sk-test-1234567890";
        QTest::newRow("quote, backslash, non-ascii") << "sk-\"\\密钥";
    }
    void keyIsStoredProtected()
    {
        QFETCH(QString, key);
        Test::TestProfile profile;
        auto* cfg = ConfigManager::instance();
        cfg->setAiApiKey(key);
        const QString stored = cfg->stored(Core::Keys::aiApiKey).toString();
        QVERIFY(stored.startsWith("enc:"));
        QVERIFY(!stored.contains(key));
        QCOMPARE(cfg->aiApiKey(), key);
        QCOMPARE(QFileInfo(Platform::ProtectedData::keyFilePath()).permissions() & 0x7077,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        cfg->setAiApiKey(QString());
        QCOMPARE(cfg->stored(Core::Keys::aiApiKey).toString(), QString());
        QCOMPARE(cfg->aiApiKey(), QString());
    }

    void plainKeyConvertsOnceAndForeignKeyReadsEmpty()
    {
        Test::TestProfile profile;
        profile.writeIni("[AI]\nApiKey=sk-old-plain\n");
        auto* cfg = ConfigManager::instance();
        QCOMPARE(cfg->aiApiKey(), QString("sk-old-plain"));
        const QString converted = cfg->stored(Core::Keys::aiApiKey).toString();
        QVERIFY(converted.startsWith("enc:"));
        QCOMPARE(cfg->aiApiKey(), QString("sk-old-plain"));

        // Another account has another key file: the sealed value no longer opens and is left alone.
        QVERIFY(QFile::remove(Platform::ProtectedData::keyFilePath()));
        QCOMPARE(cfg->aiApiKey(), QString());
        QCOMPARE(cfg->stored(Core::Keys::aiApiKey).toString(), converted);
    }

    void weatherKeysAreKeptProtected()
    {
        Test::TestProfile profile;
        profile.writeIni("[Weather]\nDefaultKey=deployment-plain\n");
        auto* cfg = ConfigManager::instance();
        cfg->setWeatherApiKey("own-weather-key");
        QVERIFY(!cfg->stored(Core::Keys::weatherApiKey).toString().contains("own-weather-key"));
        QCOMPARE(cfg->weatherApiKey(), QString("own-weather-key"));
        QCOMPARE(cfg->weatherDefaultKey(), QString("deployment-plain"));
        QVERIFY(cfg->stored(Core::Keys::weatherDefaultKey).toString().startsWith("enc:"));
        QCOMPARE(cfg->weatherDefaultKey(), QString("deployment-plain"));
    }

    void defaultsOfTheServiceKeys()
    {
        Test::TestProfile profile;
        auto* cfg = ConfigManager::instance();
        QVERIFY(cfg->read(Core::Keys::aiEndpoint).endsWith("/v1/chat/completions"));
        QCOMPARE(cfg->read(Core::Keys::aiModel), QString("deepseek-v4-flash"));
        QCOMPARE(cfg->weatherApiKey(), QString());
    }

    void chatPrefersTheUsersOwnEndpointAndKey_data()
    {
        QTest::addColumn<QVariant>("storedEndpoint");   // none when invalid
        QTest::addColumn<QString>("ownKey");
        QTest::addColumn<bool>("overridden");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("key");
        const QString builtIn = QStringLiteral("https://api.deepseek.com/v1/chat/completions");
        const QString standIn = QStringLiteral("http://127.0.0.1:5000/v1/chat/completions");
        const QString own = QStringLiteral("https://own.example/v1/chat/completions");
        QTest::newRow("nothing set") << QVariant() << "" << false << builtIn << "";
        QTest::newRow("overrides") << QVariant() << "" << true << standIn << "demo-key";
        QTest::newRow("the user's own win") << QVariant(own) << "sk-own" << true << own << "sk-own";
        QTest::newRow("an emptied endpoint is none") << QVariant(QString()) << "" << true << standIn << "demo-key";
    }
    void chatPrefersTheUsersOwnEndpointAndKey()
    {
        QFETCH(QVariant, storedEndpoint);
        QFETCH(QString, ownKey);
        QFETCH(bool, overridden);
        QFETCH(QString, endpoint);
        QFETCH(QString, key);
        if (overridden) {
            qputenv(Env::ChatEndpoint, " http://127.0.0.1:5000/v1/chat/completions ");
            qputenv(Env::ChatKey, "demo-key");
        }
        Test::TestProfile profile;
        if (storedEndpoint.isValid())
            profile.plant().set(Core::Keys::aiEndpoint, storedEndpoint.toString());
        auto* cfg = ConfigManager::instance();
        cfg->setAiApiKey(ownKey);
        QCOMPARE(cfg->chatEndpoint(), endpoint);
        QCOMPARE(cfg->chatApiKey(), key);
        qunsetenv(Env::ChatEndpoint);
        qunsetenv(Env::ChatKey);
    }

    void autoStartFollowsTheSettingAtEveryStart()
    {
        Test::TestProfile profile;
        auto* cfg = ConfigManager::instance();
        cfg->setAutoStart(true);
        QCOMPARE(runValue(), "\"" + QDir::toNativeSeparators(QCoreApplication::applicationFilePath()) + "\"");
        cfg->setAutoStart(false);
        QVERIFY(!Platform::Registry::contains(Platform::Registry::CurrentUser, Platform::AutoStart::RunKey,
                                              Platform::AutoStart::ValueName));

        Platform::Registry::setValue(Platform::Registry::CurrentUser, Platform::AutoStart::RunKey,
                                     Platform::AutoStart::ValueName, "\"/old/place/mossbell\"");
        cfg->save();
        profile.restartStore();
        ConfigManager::instance();
        QVERIFY(runValue().isEmpty());
        // The simulated desktop never writes the real session's autostart folder.
        QVERIFY(!QFileInfo::exists(Platform::AutoStart::desktopEntryPath()));
    }
};

MB_TEST_MAIN(DeviceKeysTest)
#include "DeviceKeysTest.moc"
