#include "core/ConfigManager.h"
#include "core/SettingsKeys.h"
#include "core/SettingsProbe.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using Core::ConfigManager;
using Saved = ConfigManager::SaveResult;

namespace {
// How the disk fails during the save.
enum class Failure { FullTmpfs, TmpfsWithOnePageLeft, SizeLimit };

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString favoritesPath()
{
    return ConfigManager::instance()->dataDir() + QStringLiteral("/favorites.json");
}

// Fills the file system of `folder` up to its last byte, then frees `pages` pages again.
bool fillUp(const QString& folder, int pages)
{
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray page(4096, 'f');
    while (filler.write(page) == page.size()) {
    }
    return filler.resize(filler.size() / 4096 * 4096 - qint64(pages) * 4096);
}

struct Lines
{
    QStringList warnings;
    QStringList infos;
};

// Saves over a disk made to fail by `starve`, then again after `feed` gave the space back. Returns
// what did not hold; empty when everything did.
QString saveOverAFailingDisk(const std::function<void()>& starve, const std::function<void()>& feed)
{
    ConfigManager* config = ConfigManager::instance();
    // About 10 KiB of settings: more than a page, less than the writer's buffer.
    for (int i = 0; i < 200; ++i)
        Core::SettingsProbe::of(*config).setValue(QStringLiteral("Filler/key%1").arg(i), QString(40, QLatin1Char('v')));
    Core::SettingsProbe::of(*config).setValue(QStringLiteral("Probe/value"), QStringLiteral("old"));
    config->addFavorite(QString(3000, QLatin1Char('o')), QStringLiteral("quote"));
    if (config->save() != Saved::Written)
        return QStringLiteral("the first save failed");
    const QString ini = config->configDir() + QStringLiteral("/mossbell.ini");
    const QByteArray iniBefore = contents(ini);
    const QByteArray favoritesBefore = contents(favoritesPath());

    Lines lines;
    const Logger::Observer previous = Logger::instance().setObserver(
        [&lines](int level, const QString& category, const QString& message) {
            if (category != LogCategory::Config)
                return;
            if (level == LogWarning)
                lines.warnings.append(message);
            else if (level == LogInfo)
                lines.infos.append(message);
        });
    int toasts = 0;
    const QMetaObject::Connection told =
        QObject::connect(config, &ConfigManager::settingsSaveFailed, [&toasts] { ++toasts; });
    const auto done = [&](const QString& failure) {
        Logger::instance().setObserver(previous);
        QObject::disconnect(told);
        return failure;
    };

    starve();
    Core::SettingsProbe::of(*config).setValue(QStringLiteral("Probe/value"), QStringLiteral("new"));
    config->addFavorite(QString(3000, QLatin1Char('n')), QStringLiteral("quote"));
    const Saved savedOnce = config->save();
    const Saved savedTwice = config->save();
    if (savedOnce != Saved::Failed || savedTwice != Saved::Failed)
        return done(QStringLiteral("a save on the failing disk reported success"));
    if (contents(ini) != iniBefore)
        return done(QStringLiteral("mossbell.ini changed: ") + QString::fromUtf8(contents(ini).left(80)));
    if (contents(favoritesPath()) != favoritesBefore)
        return done(QStringLiteral("favorites.json changed"));
    const QStringList settingsWarnings = lines.warnings.filter(QStringLiteral("cannot save settings ") + ini);
    if (settingsWarnings.size() != 1 || toasts != 1 || !config->settingsUnsaved())
        return done(QStringLiteral("settings warnings: %1, toasts: %2").arg(settingsWarnings.size()).arg(toasts));
    if (lines.warnings.filter(QStringLiteral("cannot write ") + favoritesPath()).isEmpty())
        return done(QStringLiteral("no warning for favorites.json"));

    feed();
    if (config->save() != Saved::Written || config->settingsUnsaved())
        return done(QStringLiteral("the save after the space came back failed"));
    if (lines.infos.filter(QStringLiteral("settings saved again")).size() != 1)
        return done(QStringLiteral("the recovery was not logged"));
    Test::TestProfile::restartStore();
    config = ConfigManager::instance();
    if (Core::SettingsProbe::of(*config).value(QStringLiteral("Probe/value")).toString() != QStringLiteral("new")
        || Core::SettingsProbe::of(*config).value(QStringLiteral("Filler/key199")).toString().size() != 40)
        return done(QStringLiteral("the settings saved later are not whole"));
    if (!config->isFavorite(QString(3000, QLatin1Char('o'))) || !config->isFavorite(QString(3000, QLatin1Char('n'))))
        return done(QStringLiteral("the favourites saved later are not whole"));
    return done(QString());
}

// Runs the scenario in a child whose writes past `limit` bytes fail; returns its findings.
QString inChildUnderSizeLimit(rlim_t limit)
{
    int channel[2];
    if (pipe(channel) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = fork();
    if (child < 0)
        return QStringLiteral("no child");
    if (child == 0) {
        close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const QByteArray failure = saveOverAFailingDisk(
                                       [&] {
                                           rlimit limited = saved;
                                           limited.rlim_cur = limit;
                                           setrlimit(RLIMIT_FSIZE, &limited);
                                       },
                                       [&] { setrlimit(RLIMIT_FSIZE, &saved); })
                                       .toUtf8();
        const bool written = write(channel[1], failure.constData(), size_t(failure.size())) == failure.size();
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    QByteArray failure;
    char buffer[256];
    ssize_t n;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0)
        failure.append(buffer, int(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child ended abnormally: ") + QString::fromUtf8(failure);
    return QString::fromUtf8(failure);
}

// What happens to mossbell.ini from outside while the program runs.
enum class Damage { EmptiedInPlace, NoiseInPlace, OneKeyLeft, ThirdCutAway, PastTheReadCap, Deleted };

bool damageFile(const QString& path, Damage damage)
{
    QByteArray text;
    switch (damage) {
    case Damage::EmptiedInPlace:
    case Damage::Deleted:
        break;
    case Damage::NoiseInPlace:
        text.resize(3000);
        for (int i = 0; i < text.size(); ++i)
            text[i] = char((i * 7919 + 13) % 251);
        break;
    case Damage::OneKeyLeft:
        text = "[Meta]\nPriorInstall=false\n";
        break;
    case Damage::ThirdCutAway: {
        const QByteArrayList lines = contents(path).split('\n');
        text = lines.mid(0, lines.size() * 2 / 3).join('\n') + '\n';
        break;
    }
    case Damage::PastTheReadCap:
        text = contents(path) + "[Junk]\nkey=" + QByteArray(int(Core::FileIo::kDefaultMaxBytes), 'j') + '\n';
        break;
    }
    const bool inPlace = damage == Damage::EmptiedInPlace || damage == Damage::NoiseInPlace;
    if (!inPlace && !QFile::remove(path))
        return false;
    if (damage == Damage::Deleted)
        return true;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}
} // namespace
Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(Damage)

class ConfigManagerSaveTest : public QObject
{
    Q_OBJECT

private slots:
    void failingDiskKeepsTheLastGoodFiles_data()
    {
        QTest::addColumn<Failure>("failure");
        // Not even the writer's lock file fits: nothing is replaced.
        QTest::newRow("full tmpfs") << Failure::FullTmpfs;
        // The lock fits, the settings do not: the writer replaces the file with a short one.
        QTest::newRow("tmpfs with one page left") << Failure::TmpfsWithOnePageLeft;
        QTest::newRow("file-size limit below the files") << Failure::SizeLimit;
    }
    void failingDiskKeepsTheLastGoodFiles()
    {
        QFETCH(Failure, failure);
        Test::TestProfile profile;
        const QString folder = profile.configDir();
        QVERIFY(QDir().mkpath(folder));
        if (failure == Failure::SizeLimit) {
            const QString findings = inChildUnderSizeLimit(2048);
            QVERIFY2(findings.isEmpty(), qPrintable(findings));
            profile.restartStore();
            QCOMPARE(Core::SettingsProbe::of(*ConfigManager::instance()).value("Probe/value").toString(), QString("new"));
            return;
        }
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=256k") != 0)
            QSKIP("this test process may not mount a file system");
        const int pagesLeft = failure == Failure::FullTmpfs ? 0 : 1;
        const QString findings = saveOverAFailingDisk([&] { QVERIFY(fillUp(folder, pagesLeft)); },
                                                      [&] { QVERIFY(QFile::remove(folder + "/filler")); });
        ConfigManager::resetInstance();
        QCOMPARE(::umount2(QFile::encodeName(folder).constData(), MNT_DETACH), 0);
        QVERIFY2(findings.isEmpty(), qPrintable(findings));
    }

    void fileCutShortBeforeAStartGivesWayToTheLastGoodCopy_data()
    {
        QTest::addColumn<QByteArray>("cut");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("ends inside a line") << QByteArray("[Probe]\nval");
    }
    void fileCutShortBeforeAStartGivesWayToTheLastGoodCopy()
    {
        QFETCH(QByteArray, cut);
        Test::TestProfile profile;
        Core::SettingsProbe::of(*ConfigManager::instance()).setValue("Probe/value", "kept");
        QCOMPARE(ConfigManager::instance()->save(), Saved::Written);
        ConfigManager::resetInstance();
        // A write outside the store's checks replaced the file with a short one, and the process ended.
        QVERIFY(QFile::remove(profile.iniPath()));
        QFile file(profile.iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cut);
        file.close();

        QCOMPARE(Core::SettingsProbe::of(*ConfigManager::instance()).value("Probe/value").toString(), QString("kept"));
        QVERIFY(profile.logText().contains("[W][Config] settings file cut short, the last good copy restored: "
                                           + profile.iniPath()));
    }

    void fileDamagedWhileRunningIsRestoredUnderThePendingChanges_data()
    {
        QTest::addColumn<Damage>("damage");
        // How the good copy's taking the file's place is logged; empty where the lost keys are put back instead.
        QTest::addColumn<QString>("restored");
        const QString cutShort = QStringLiteral("settings file cut short, the last good copy restored");
        const QString damaged = QStringLiteral("settings file damaged, the last good copy restored");
        QTest::newRow("emptied in place") << Damage::EmptiedInPlace << cutShort;
        QTest::newRow("3000 bytes of noise in place") << Damage::NoiseInPlace << damaged;
        QTest::newRow("replaced by a file with one key") << Damage::OneKeyLeft << damaged;
        QTest::newRow("a third of the keys cut away") << Damage::ThirdCutAway << QString();
        QTest::newRow("grown past the read cap") << Damage::PastTheReadCap << QStringLiteral("damaged file set aside");
        QTest::newRow("deleted") << Damage::Deleted << QString();
    }
    void fileDamagedWhileRunningIsRestoredUnderThePendingChanges()
    {
        QFETCH(Damage, damage);
        QFETCH(QString, restored);
        Test::TestProfile profile;
        ConfigManager* config = ConfigManager::instance();
        for (int i = 0; i < 60; ++i)
            Core::SettingsProbe::of(*config).setValue(QStringLiteral("Filler/key%1").arg(i), i);
        Core::SettingsProbe::of(*config).setValue("Probe/value", "old");
        Core::SettingsProbe::of(*config).setValue("Gone/value", "removed by the program");
        const QString device = config->deviceId();
        QCOMPARE(config->save(), Saved::Written);
        const int keys = Core::SettingsProbe::of(*config).allKeys().size();

        QVERIFY(damageFile(profile.iniPath(), damage));
        Core::SettingsProbe::of(*config).setValue("Probe/value", "new");
        Core::SettingsProbe::of(*config).remove("Gone/value");
        QCOMPARE(config->save(), Saved::Written);
        QCOMPARE(config->save(), Saved::Written);

        const QSettings good(profile.iniPath() + ".good", QSettings::IniFormat);
        QCOMPARE(good.allKeys().size(), keys - 1);
        profile.restartStore();
        config = ConfigManager::instance();
        QCOMPARE(Core::SettingsProbe::of(*config).allKeys().size(), keys - 1);
        QCOMPARE(Core::SettingsProbe::of(*config).value("Filler/key59").toInt(), 59);
        QCOMPARE(Core::SettingsProbe::of(*config).value("Probe/value").toString(), QString("new"));
        QVERIFY(!Core::SettingsProbe::of(*config).contains("Gone/value"));
        QCOMPARE(config->deviceId(), device);
        const QString log = profile.logText();
        if (!restored.isEmpty())
            QCOMPARE(log.count("[W][Config] " + restored), 1);
        QCOMPARE(log.count("the last good copy restored"), restored.endsWith("restored") ? 1 : 0);
        QVERIFY(!log.contains("written incompletely"));
        QCOMPARE(log.count("[W][Config] settings file changed from outside lost"), restored.isEmpty() ? 1 : 0);
    }

    void settingsFilePastTheReadCapIsSetAsideAtStart_data()
    {
        QTest::addColumn<int>("junkMiB");
        QTest::addColumn<bool>("goodCopy");
        QTest::addColumn<QString>("value");   // what the started store holds
        QTest::newRow("17 MiB over a good copy") << 17 << true << "good";
        QTest::newRow("17 MiB, no good copy: the defaults") << 17 << false << "";
        QTest::newRow("10 MiB is read") << 10 << true << "big";
    }
    void settingsFilePastTheReadCapIsSetAsideAtStart()
    {
        QFETCH(int, junkMiB);
        QFETCH(bool, goodCopy);
        QFETCH(QString, value);
        Test::TestProfile profile;
        Core::SettingsProbe::of(*ConfigManager::instance()).setValue("Probe/value", "good");
        QCOMPARE(ConfigManager::instance()->save(), Saved::Written);
        ConfigManager::resetInstance();
        if (!goodCopy)
            QVERIFY(QFile::remove(profile.iniPath() + ".good"));
        QByteArray text = "[Probe]\nvalue=big\n[Junk]\n";
        const QByteArray junk(1024 * 1024, 'j');
        for (int i = 0; i < junkMiB; ++i)
            text += "key" + QByteArray::number(i) + '=' + junk + '\n';
        QVERIFY(Core::FileIo::writeFileAtomic(profile.iniPath(), text, Core::FileIo::kNotReadBack));
        const bool setAside = text.size() > Core::FileIo::kDefaultMaxBytes;

        ConfigManager* config = ConfigManager::instance();
        QCOMPARE(Core::SettingsProbe::of(*config).value("Probe/value").toString(), value);
        // The file set aside still tells of an earlier run, where the good copy does not speak for it.
        if (!goodCopy)
            QVERIFY(!config->isFreshInstall());
        QCOMPARE(config->save(), Saved::Written);
        QCOMPARE(config->save(), Saved::Written);
        QCOMPARE(Core::FileIo::stamp(profile.iniPath() + ".bad").size, setAside ? text.size() : 0);
        const QString log = profile.logText();
        QCOMPARE(log.count("[W][Config] "), setAside ? 1 : 0);
        QVERIFY(!log.contains("written incompletely"));
    }

    // A name of 1.5 M CJK characters written by hand (4.5 MB) is read, but the writer's escapes would
    // make it 18 MB, which the next start sets aside: the save refuses it instead, so the next start
    // reads the run's changes and keeps the device id.
    void valueThatWouldGrowTheFilePastTheReadCapIsRefused_data()
    {
        QTest::addColumn<bool>("goodCopy");
        QTest::addColumn<QString>("name");   // what the next start holds
        QTest::newRow("the last good name comes back") << true << "Pip";
        QTest::newRow("no good copy yet: no name") << false << "";
    }
    void valueThatWouldGrowTheFilePastTheReadCapIsRefused()
    {
        QFETCH(bool, goodCopy);
        QFETCH(QString, name);
        Test::TestProfile profile;
        ConfigManager* config = ConfigManager::instance();
        const QString device = config->deviceId();
        config->setPetName("Pip");
        QCOMPARE(config->save(), Saved::Written);
        ConfigManager::resetInstance();
        if (!goodCopy)
            QVERIFY(QFile::remove(profile.iniPath() + ".good"));
        QByteArray text = contents(profile.iniPath());
        QVERIFY(text.contains("Name=Pip\n"));
        text.replace("Name=Pip\n", "Name=" + QString(1'500'000, QChar(0x6817)).toUtf8() + '\n');
        QVERIFY(text.size() > 4'500'000 && text.size() < Core::FileIo::kDefaultMaxBytes);
        QVERIFY(Core::FileIo::writeFileAtomic(profile.iniPath(), text));

        config = ConfigManager::instance();
        QVERIFY(config->read(Core::Keys::petName).size() >= 1'500'000);
        Core::SettingsProbe::of(*config).setValue("Probe/value", "this run");
        QCOMPARE(config->save(), Saved::Written);
        QCOMPARE(config->save(), Saved::Written);
        QVERIFY(Core::FileIo::stamp(profile.iniPath()).size < Core::FileIo::kDefaultMaxBytes);
        ConfigManager::resetInstance();

        config = ConfigManager::instance();
        QVERIFY(!QFileInfo::exists(profile.iniPath() + ".bad"));
        QCOMPARE(config->deviceId(), device);
        QCOMPARE(config->read(Core::Keys::petName), name);
        QCOMPARE(Core::SettingsProbe::of(*config).value("Probe/value").toString(), QString("this run"));
        const QString log = profile.logText();
        QCOMPARE(log.count("[W][Config] "), 1);
        QVERIFY(log.contains("settings values refused, the file would grow past 16 MiB: Character/Name"));
    }

    // A value that may take more than the cap once escaped, but does not, is kept.
    void largeValueThatFitsIsKept()
    {
        Test::TestProfile profile;
        ConfigManager* config = ConfigManager::instance();
        const QString text(4'000'000, QLatin1Char('a'));
        config->setPetName(text);
        QCOMPARE(config->save(), Saved::Written);
        ConfigManager::resetInstance();
        QCOMPARE(ConfigManager::instance()->read(Core::Keys::petName), text);
        QVERIFY(!profile.logText().contains("[W][Config] "));
    }

    void fileEmptiedInPlaceWhileStoppedGivesWayToTheLastGoodCopy()
    {
        Test::TestProfile profile;
        Core::SettingsProbe::of(*ConfigManager::instance()).setValue("Probe/value", "kept");
        QCOMPARE(ConfigManager::instance()->save(), Saved::Written);
        ConfigManager::resetInstance();
        QVERIFY(QFile(profile.iniPath()).resize(0));
        QCOMPARE(Core::SettingsProbe::of(*ConfigManager::instance()).value("Probe/value").toString(), QString("kept"));
    }

    // Start-up holds the syncs until its first frame is up: meanwhile nothing reaches the disk, the
    // release that ends the last hold writes it all at once, and a release past that changes nothing.
    void heldSyncsReachTheDiskWhenTheLastHoldEnds()
    {
        Test::TestProfile profile;
        ConfigManager* config = ConfigManager::instance();
        const auto onDisk = [&profile](const char* line) { return contents(profile.iniPath()).contains(line); };
        config->holdSyncs();
        config->holdSyncs();
        Core::SettingsProbe::of(*config).setValue("Probe/value", "held");
        config->write(Core::Keys::lastBonusRewardDate, QDate(2026, 12, 27));   // a setter that syncs at once
        QCOMPARE(config->save(), Saved::Deferred);
        QCoreApplication::processEvents();   // the settings' own deferred write
        QVERIFY(!onDisk("value=held"));
        config->releaseSyncs();
        QVERIFY(!onDisk("value=held"));
        config->releaseSyncs();
        QVERIFY(onDisk("value=held"));
        QVERIFY(onDisk("LastBonusRewardDate="));

        config->releaseSyncs();
        Core::SettingsProbe::of(*config).setValue("Probe/value", "at once");
        QCOMPARE(config->save(), Saved::Written);
        QVERIFY(onDisk("value=at once"));
    }

    void aFolderInPlaceOfTheFileIsReportedOnce()
    {
        Test::TestProfile profile;
        ConfigManager* config = ConfigManager::instance();
        QCOMPARE(config->save(), Saved::Written);
        QVERIFY(QFile::remove(profile.iniPath()));
        QVERIFY(QDir().mkpath(profile.iniPath()));
        QSignalSpy failed(config, &ConfigManager::settingsSaveFailed);
        config->setPetName("豆豆");
        QCOMPARE(config->save(), Saved::Failed);
        QCOMPARE(config->save(), Saved::Failed);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QString("a folder stands in its place"));
        QCOMPARE(profile.logText().count("[W][Config] cannot save settings " + profile.iniPath()
                                         + ": a folder stands in its place"),
                 1);
        QVERIFY(QDir(profile.iniPath()).removeRecursively());
        QCOMPARE(config->save(), Saved::Written);
        profile.restartStore();
        QCOMPARE(ConfigManager::instance()->read(Core::Keys::petName), QString("豆豆"));
    }
};

MB_TEST_MAIN(ConfigManagerSaveTest)
#include "ConfigManagerSaveTest.moc"
