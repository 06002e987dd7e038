#include "tests/support/TestProfile.h"
#include "tests/support/WalkRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// `cmake --install` of this build into a fresh prefix: the program runs from there, finds its
// resources beside itself, logs to the per-user data folder, and the launcher is a valid desktop entry.
class InstallTest : public QObject
{
    Q_OBJECT

    static QString run(const QString& program, const QStringList& arguments, int* exitCode,
                       const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForFinished(120000))
            process.kill();
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return QString::fromUtf8(process.readAll());
    }
    static QString fileText(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static QStringList logsIn(const QString& folder)
    {
        return QDir(folder).entryList({QStringLiteral("mb_*.log")}, QDir::Files);
    }

private slots:
    void installedProgramRunsFromItsPrefix()
    {
        QTemporaryDir root;
        const QString prefix = root.filePath(QStringLiteral("prefix dir"));
        int code = -1;
        const QString installed = run(QStringLiteral("cmake"),
                                      {QStringLiteral("--install"), qEnvironmentVariable("MB_BINARY_DIR"),
                                       QStringLiteral("--prefix"), prefix},
                                      &code);
        QVERIFY2(code == 0, qPrintable(installed));

        const QString programDir = prefix + QStringLiteral("/lib/mossbell");
        QCOMPARE(QFileInfo(prefix + QStringLiteral("/bin/mossbell")).canonicalFilePath(),
                 QFileInfo(programDir + QStringLiteral("/mossbell")).canonicalFilePath());
        for (const char* file : {"/resources/pets/corgi/config.json", "/resources/wallpapers/manifest.json",
                                 "/resources/rooms/warm_bedroom.png", "/content/riddles.json"})
            QVERIFY2(QFileInfo::exists(programDir + QLatin1String(file)), file);
        QVERIFY(QFileInfo::exists(prefix + QStringLiteral("/share/icons/hicolor/512x512/apps/mossbell.png")));

        const QString launcher = prefix + QStringLiteral("/share/applications/mossbell.desktop");
        const QString entry = fileText(launcher);
        QVERIFY(entry.contains(QStringLiteral("\nName=栗墩墩\n")));
        QVERIFY(entry.contains(QStringLiteral("\nIcon=mossbell\n")));
        QVERIFY2(entry.contains(QStringLiteral("\nExec=\"%1/bin/mossbell\"\n").arg(prefix)), qPrintable(entry));
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        QVERIFY2(!validator.isEmpty(), "desktop-file-validate is missing: run scripts/install-deps.sh");
        const QString verdict = run(validator, {launcher}, &code);
        QVERIFY2(code == 0 && !verdict.contains(QStringLiteral("error")), qPrintable(verdict));

        // An early walk that ends by itself: enough to see where the program looks and logs.
        const QString home = root.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home + QStringLiteral("/run")));
        QFile::setPermissions(home + QStringLiteral("/run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = Test::profileEnvironment(home);
        env.insert(QStringLiteral("MB_FIREWORK_SPIKE"), QStringLiteral("no_such_show"));
        const QString output = run(prefix + QStringLiteral("/bin/mossbell"), {}, &code, env);
        QVERIFY2(code == 0, qPrintable(output));
        QVERIFY(logsIn(programDir).isEmpty());
        const QString dataDir = home + QStringLiteral("/.local/share/栗墩墩");
        const QStringList logs = logsIn(dataDir);
        QCOMPARE(logs.size(), 1);
        const QString log = fileText(dataDir + QLatin1Char('/') + logs.first());
        QVERIFY2(log.contains(QStringLiteral("presetDir=%1/resources/fireworks ").arg(programDir)), qPrintable(log));
    }
};

MB_TEST_MAIN(InstallTest)
#include "InstallTest.moc"
