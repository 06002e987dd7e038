#include "tests/support/TestProfile.h"
#include "tests/support/WalkRunner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// `cmake --install` of this build into a fresh prefix: the program, stripped of its debug information,
// runs from there through either launcher, finds its resources beside itself and logs to the per-user
// data folder; the launcher is a valid desktop entry, and the debug information installs apart.
class InstallTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_prefix;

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
    QString programDir() const { return m_prefix + QStringLiteral("/lib/mossbell"); }
    QString launcher() const { return m_prefix + QStringLiteral("/share/applications/mossbell.desktop"); }
    QString install(const QStringList& extra = {}) const
    {
        int code = -1;
        const QString output = run(QStringLiteral("cmake"),
                                   QStringList{QStringLiteral("--install"), qEnvironmentVariable("MB_BINARY_DIR"),
                                               QStringLiteral("--prefix"), m_prefix}
                                       + extra,
                                   &code);
        return code == 0 ? QString() : output;
    }
    // The source line of the library's settings store as addr2line reads it from the installed copy.
    QString sourceLineOfTheSettingsStore() const
    {
        const QString library = programDir() + QStringLiteral("/libmossbell_core.so");
        int code = -1;
        const QString symbols =
            run(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), library}, &code);
        QString address;
        for (const QString& line : symbols.split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1String(" T _ZN4Core13ConfigManager8instanceEv")))
                address = line.section(QLatin1Char(' '), 0, 0);
        }
        if (address.isEmpty())
            return QStringLiteral("no symbol");
        return run(QStringLiteral("addr2line"), {QStringLiteral("-e"), library, address}, &code).trimmed();
    }

private slots:
    void initTestCase()
    {
        m_prefix = m_root.filePath(QStringLiteral("prefix dir"));
        const QString failed = install();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    void installedTree()
    {
        QCOMPARE(QFileInfo(m_prefix + QStringLiteral("/bin/mossbell")).canonicalFilePath(),
                 QFileInfo(programDir() + QStringLiteral("/mossbell")).canonicalFilePath());
        for (const char* file : {"/resources/pets/corgi/config.json", "/resources/wallpapers/manifest.json",
                                 "/resources/rooms/warm_bedroom.png", "/content/riddles.json"})
            QVERIFY2(QFileInfo::exists(programDir() + QLatin1String(file)), file);
        QVERIFY(QFileInfo::exists(m_prefix + QStringLiteral("/share/icons/hicolor/512x512/apps/mossbell.png")));

        // The library's debug information alone was some 200 MB.
        qint64 bytes = 0;
        QDirIterator files(m_prefix, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            files.next();
            bytes += files.fileInfo().size();
        }
        QVERIFY2(bytes < 80 * 1024 * 1024, qPrintable(QString::number(bytes)));
        QVERIFY(!QFileInfo::exists(programDir() + QStringLiteral("/.debug")));

        const QString entry = fileText(launcher());
        QVERIFY(entry.contains(QStringLiteral("\nName=栗墩墩\n")));
        QVERIFY(entry.contains(QStringLiteral("\nIcon=mossbell\n")));
        QVERIFY2(entry.contains(QStringLiteral("\nExec=\"%1/bin/mossbell\"\n").arg(m_prefix)), qPrintable(entry));
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        QVERIFY2(!validator.isEmpty(), "desktop-file-validate is missing: run scripts/install-deps.sh");
        int code = -1;
        const QString verdict = run(validator, {launcher()}, &code);
        QVERIFY2(code == 0 && !verdict.contains(QStringLiteral("error")), qPrintable(verdict));
    }

    // An early walk that ends by itself: enough to see where the program looks and logs.
    void startsThroughItsLaunchers_data()
    {
        QTest::addColumn<bool>("desktopEntry");
        QTest::newRow("PREFIX/bin/mossbell") << false;
        QTest::newRow("the desktop launcher") << true;
    }
    void startsThroughItsLaunchers()
    {
        QFETCH(bool, desktopEntry);
        const QString home = m_root.filePath(QStringLiteral("home_%1").arg(int(desktopEntry)));
        QVERIFY(QDir().mkpath(home + QStringLiteral("/run")));
        QFile::setPermissions(home + QStringLiteral("/run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = Test::profileEnvironment(home);
        env.insert(QStringLiteral("MB_FIREWORK_SPIKE"), QStringLiteral("no_such_show"));
        int code = -1;
        if (desktopEntry) {
            const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
            if (gio.isEmpty())
                QSKIP("gio is not installed");
            const QString output = run(gio, {QStringLiteral("launch"), launcher()}, &code, env);
            QVERIFY2(code == 0, qPrintable(output));
        } else {
            const QString output = run(m_prefix + QStringLiteral("/bin/mossbell"), {}, &code, env);
            QVERIFY2(code == 0, qPrintable(output));
        }
        const QString dataDir = home + QStringLiteral("/.local/share/栗墩墩");
        const QString presets = QStringLiteral("presetDir=%1/resources/fireworks ").arg(programDir());
        // The desktop launcher starts the program and returns: its log tells when it has run.
        QTRY_VERIFY_WITH_TIMEOUT(logsIn(dataDir).size() == 1
                                     && fileText(dataDir + QLatin1Char('/') + logsIn(dataDir).first()).contains(presets),
                                 60000);
        QVERIFY(logsIn(programDir()).isEmpty());
    }

    // The debug information comes in beside the program, where the tools that read it look.
    void symbolsInstallApart()
    {
        QCOMPARE(sourceLineOfTheSettingsStore(), QStringLiteral("??:?"));
        const QString failed = install({QStringLiteral("--component"), QStringLiteral("symbols")});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        for (const char* name : {"mossbell.debug", "libmossbell_core.so.debug"})
            QVERIFY2(QFileInfo::exists(programDir() + QStringLiteral("/.debug/") + QLatin1String(name)), name);
        const QString line = sourceLineOfTheSettingsStore();
        QVERIFY2(line.contains(QStringLiteral("core/ConfigManager.cpp:")), qPrintable(line));
    }
};

MB_TEST_MAIN(InstallTest)
#include "InstallTest.moc"
