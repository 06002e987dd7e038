#include "core/FileIo.h"
#include "core/Logger.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <thread>

class LoggerTest : public QObject
{
    Q_OBJECT

    static QString read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    void lineFormatAndLevelLetters_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("letter");
        QTest::newRow("debug") << 0 << "D";
        QTest::newRow("info") << 1 << "I";
        QTest::newRow("warning") << 2 << "W";
        QTest::newRow("error") << 3 << "E";
        QTest::newRow("seven") << 7 << "?";
    }
    void lineFormatAndLevelLetters()
    {
        QFETCH(int, level);
        QFETCH(QString, letter);
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 5, 1), QTime(9, 15, 2, 347)));
        Logger::instance().log(level, QStringLiteral("AddAppIPC"), QStringLiteral("recv activate 糯糯"));
        QCOMPARE(read(profile.logDir() + QStringLiteral("/mb_2026-05-01.log")),
                 QStringLiteral("09:15:02.347 [") + letter + QStringLiteral("][AddAppIPC] recv activate 糯糯\r\n"));
    }

    // An outside value cannot start a line of its own: control characters become escapes. A pasted
    // command, a chat answer or a server's page of any length keeps its start and its end, and the line
    // tells how many characters were cut between them, splitting no character.
    void outsideTextIsEscapedAndBounded_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("written");
        QTest::newRow("forged line") << QStringLiteral("recv add-app: x\r\n09:00:00.000 [I][Main] fake")
                                     << QStringLiteral("recv add-app: x\\r\\n09:00:00.000 [I][Main] fake");
        QTest::newRow("lone line feed") << QStringLiteral("a\nb") << QStringLiteral("a\\nb");
        QTest::newRow("tab") << QStringLiteral("a\tb") << QStringLiteral("a\\tb");
        QTest::newRow("escape and bell") << QStringLiteral("a\x1b[2Jb\x07") << QStringLiteral("a\\x{1b}[2Jb\\x{07}");
        QTest::newRow("delete and next line") << QStringLiteral("a\x7f\u0085b") << QStringLiteral("a\\x{7f}\\x{85}b");
        QTest::newRow("line separator") << QStringLiteral("a\u2028b") << QStringLiteral("a\\x{2028}b");
        QTest::newRow("windows path kept") << QStringLiteral("C:\\Users\\糯糯") << QStringLiteral("C:\\Users\\糯糯");
        const QString face = QStringLiteral("😀");
        const QString cut = QStringLiteral(" …[%1 characters cut]… ");
        QTest::newRow("at the bound") << QString(Logger::MaxMessageChars, QLatin1Char('a'))
                                      << QString(Logger::MaxMessageChars, QLatin1Char('a'));
        QTest::newRow("100,000 characters")
            << QString(1500, QLatin1Char('a')) + QString(98000, QLatin1Char('b')) + QString(500, QLatin1Char('c'))
            << QString(1500, QLatin1Char('a')) + cut.arg(98000) + QString(500, QLatin1Char('c'));
        QTest::newRow("characters of two halves")
            << QStringLiteral("x") + face.repeated(60000) + QStringLiteral("y")
            << QStringLiteral("x") + face.repeated(750) + cut.arg(118000) + face.repeated(250) + QStringLiteral("y");
        QTest::newRow("escapes count as written")
            << QString(1200, QChar(1)) << QStringLiteral("\\x{01}").repeated(250) + cut.arg(866)
                                              + QStringLiteral("\\x{01}").repeated(84);
    }
    void outsideTextIsEscapedAndBounded()
    {
        QFETCH(QString, message);
        QFETCH(QString, written);
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 5, 1), QTime(9, 15, 2, 347)));
        logInfo(QStringLiteral("AddAppIPC"), message);
        QCOMPARE(read(profile.logDir() + QStringLiteral("/mb_2026-05-01.log")),
                 QStringLiteral("09:15:02.347 [I][AddAppIPC] ") + written + QStringLiteral("\r\n"));
    }

    void midnightStartsANewFile()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)));
        logInfo(QStringLiteral("Need"), QStringLiteral("before"));
        clock.advanceMs(1);
        logInfo(QStringLiteral("Need"), QStringLiteral("after"));
        QCOMPARE(read(profile.logDir() + QStringLiteral("/mb_2026-12-31.log")),
                 QStringLiteral("23:59:59.999 [I][Need] before\r\n"));
        QCOMPARE(read(profile.logDir() + QStringLiteral("/mb_2027-01-01.log")),
                 QStringLiteral("00:00:00.000 [I][Need] after\r\n"));
    }

    // A sound server's refusal, every second for minutes: one line, then one count a minute; a warning
    // that stopped repeating is counted out and, met again later, written in full.
    void warningRepeatedWordForWordIsCounted()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
        const QString refused = QStringLiteral("PulseAudioService: pa_context_connect() failed");
        logWarning(QStringLiteral("Qt"), refused);
        for (int second = 1; second <= 70; ++second) {
            clock.advanceMs(1000);
            logWarning(QStringLiteral("Qt"), refused);
            if (second == 30) {
                logWarning(QStringLiteral("Qt"), QStringLiteral("another warning"));
                logDebug(QStringLiteral("Need"), QStringLiteral("tick"));
                logDebug(QStringLiteral("Need"), QStringLiteral("tick"));
            }
        }
        clock.advanceMs(120'000);
        logInfo(QStringLiteral("Need"), QStringLiteral("later"));
        logWarning(QStringLiteral("Qt"), refused);
        QCOMPARE(read(profile.logDir() + QStringLiteral("/mb_2026-05-01.log")),
                 QStringLiteral("09:00:00.000 [W][Qt] PulseAudioService: pa_context_connect() failed\r\n"
                                "09:00:30.000 [W][Qt] another warning\r\n"
                                "09:00:30.000 [D][Need] tick\r\n"
                                "09:00:30.000 [D][Need] tick\r\n"
                                "09:01:00.000 [W][Qt] PulseAudioService: pa_context_connect() failed … repeated 60 times\r\n"
                                "09:03:10.000 [W][Qt] PulseAudioService: pa_context_connect() failed … repeated 10 times\r\n"
                                "09:03:10.000 [I][Need] later\r\n"
                                "09:03:10.000 [W][Qt] PulseAudioService: pa_context_connect() failed\r\n"));
    }

    // A warning repeated for a run shorter than the minute's sweep: its count goes out when the run ends,
    // and met again it is written in full.
    void pendingCountsAreWrittenAtTheEnd()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
        for (int second = 0; second < 5; ++second) {
            logWarning(QStringLiteral("Qt"), QStringLiteral("refused"));
            clock.advanceMs(1000);
        }
        logWarning(QStringLiteral("Need"), QStringLiteral("once"));
        QVERIFY(Logger::instance().writePendingRepeats());
        logWarning(QStringLiteral("Qt"), QStringLiteral("refused"));
        QCOMPARE(read(profile.logDir() + QStringLiteral("/mb_2026-05-01.log")),
                 QStringLiteral("09:00:00.000 [W][Qt] refused\r\n"
                                "09:00:05.000 [W][Need] once\r\n"
                                "09:00:05.000 [W][Qt] refused … repeated 4 times\r\n"
                                "09:00:05.000 [W][Qt] refused\r\n"));
    }

    void dayPastItsCapTakesOnlyWarningsThenNothing_data()
    {
        QTest::addColumn<qint64>("written");   // what the day's file held when the program met it
        QTest::addColumn<QStringList>("lines");
        const QString warningsOnly =
            QStringLiteral("[W][Main] today's log passed 20 MiB: only warnings and errors are written until midnight");
        const QString nothing = QStringLiteral("[W][Main] today's log passed 40 MiB: nothing more is written until midnight");
        QTest::newRow("just under the cap")
            << Logger::DailyCapBytes - 10
            << QStringList{QStringLiteral("[I][Need] first"), warningsOnly, QStringLiteral("[W][Need] warning"),
                           QStringLiteral("[E][Need] past it all")};
        QTest::newRow("just under twice the cap")
            << 2 * Logger::DailyCapBytes - 10 << QStringList{QStringLiteral("[W][Need] warning"), nothing};
    }
    void dayPastItsCapTakesOnlyWarningsThenNothing()
    {
        QFETCH(qint64, written);
        QFETCH(QStringList, lines);
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
        const QString path = profile.logDir() + QStringLiteral("/mb_2026-05-01.log");
        QVERIFY(Core::FileIo::writeFileAtomic(path, QByteArray(int(written - 2), 'x') + "\r\n",
                                              Core::FileIo::kNotReadBack));
        logInfo(QStringLiteral("Need"), QStringLiteral("first"));
        logInfo(QStringLiteral("Need"), QStringLiteral("second"));
        logWarning(QStringLiteral("Need"), QStringLiteral("warning"));
        logError(QStringLiteral("Need"), QStringLiteral("past it all"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.seek(written));
        QStringList tail = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (QString& line : tail)
            line.remove(0, 13);   // the time
        QCOMPARE(tail, lines);
    }

    void qtMessagesCarryTheirSourceFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("category");
        QTest::newRow("none") << QByteArray() << "Qt";
        QTest::newRow("unix") << QByteArray("src/gui/qwidget.cpp") << "Qt/qwidget.cpp";
        QTest::newRow("backslash last") << QByteArray("a/b\\c.cpp") << "Qt/c.cpp";
        QTest::newRow("slash last") << QByteArray("a\\b/d.cpp") << "Qt/d.cpp";
    }
    void qtMessagesCarryTheirSourceFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, category);
        Test::TestProfile profile;
        Logger::instance();   // installs the handler
        const QMessageLogContext context(file.isEmpty() ? nullptr : file.constData(), 12, "f", "default");
        Logger::messageHandler(QtWarningMsg, context, QStringLiteral("careful"));
        QVERIFY2(profile.logText().endsWith(QStringLiteral(" [W][") + category + QStringLiteral("] careful\r\n")),
                 qPrintable(profile.logText()));
    }

    void qWarningGoesThroughTheHandler()
    {
        Test::TestProfile profile;
        Logger::instance();
        qWarning("through qWarning");
        QVERIFY(profile.logText().contains(
            QRegularExpression(QStringLiteral("\\[W\\]\\[Qt/LoggerTest.cpp\\] through qWarning\r\n"))));
    }

    // A build logs beside itself; an installed program, which the install marks, in the per-user data folder.
    void installedProgramLogsToTheDataFolder()
    {
        Test::TestProfile profile;
        const QString program = profile.root() + QStringLiteral("/program");
        QVERIFY(QDir().mkpath(program));
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QCOMPARE(Logger::defaultDirectoryFor(program), program);
        QFile marker(program + QLatin1Char('/') + QLatin1String(Logger::InstalledMarker));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        QCOMPARE(Logger::defaultDirectoryFor(program), data);
        QCOMPARE(Logger::defaultDirectoryFor(QString()), data);
    }

    void unwritableFolderLosesTheLineQuietly()
    {
        Test::TestProfile profile;
        const QString blocked = profile.root() + QStringLiteral("/blocked");
        QFile(blocked).open(QIODevice::WriteOnly);   // a file where the folder should be
        Logger::instance().setDirectory(blocked);
        logError(QStringLiteral("X"), QStringLiteral("lost"));
        Logger::instance().setDirectory(profile.logDir());
        logInfo(QStringLiteral("X"), QStringLiteral("kept"));
        QVERIFY(profile.logText().contains(QStringLiteral("kept")));
    }

    void streamLinesAreWordedAsTheToolkitWordsThem()
    {
        Test::TestProfile profile;
        QStringList texts;
        Logger::instance().setObserver([&texts](int, const QString&, const QString& text) { texts.append(text); });
        const QString name = QStringLiteral("we\"ird\\ 名");
        const QStringList list{QStringLiteral("a"), QStringLiteral("b")};
        qWarning() << "Unknown action:" << name << 3 << 0.5 << list;
        LogStream(LogWarning, QStringLiteral("X")) << "Unknown action:" << name << 3 << 0.5 << list;
        qDebug().noquote() << "[PetConfig] care." + name << "out of range:" << 2;
        LogStream(LogDebug, QStringLiteral("X")).noquote() << "[PetConfig] care." + name << "out of range:" << 2;
        Logger::instance().setObserver(nullptr);
        QCOMPARE(texts.size(), 4);
        QCOMPARE(texts.at(1), texts.at(0));
        QCOMPARE(texts.at(3), texts.at(2));
        QVERIFY(profile.logText().contains(QStringLiteral("[W][X] Unknown action: ")));
    }

    // The guard against the log's own lines is per thread: another thread keeps logging meanwhile.
    void anotherThreadLogsWhileOneIsInTheHandler()
    {
        Test::TestProfile profile;
        bool once = false;
        Logger::instance().setObserver([&once](int, const QString& category, const QString&) {
            if (once || !category.startsWith(QLatin1String("Qt")))
                return;
            once = true;
            qWarning("dropped: from the handler's own thread");
            std::thread other([] { qWarning("kept: from another thread"); });
            other.join();
        });
        qWarning("outer");
        Logger::instance().setObserver(nullptr);
        const QString log = profile.logText();
        QVERIFY2(log.contains(QStringLiteral("] outer\r\n")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("] kept: from another thread\r\n")), qPrintable(log));
        QVERIFY(!log.contains(QStringLiteral("dropped")));
    }
};

MB_TEST_MAIN(LoggerTest)
#include "LoggerTest.moc"
