// The shop, wallpaper-download and update walks run by the real executable under xvfb-run against
// the stand-in server in this process, checked by their log lines and the files they leave.
#include "server/ReleaseSigning.h"
#include "server/Routes.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"
#include "tests/support/WalkRunner.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

QByteArray jpeg()
{
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 200));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return buffer.data();
}

// What a failure shows of a walk's log: its end, which tells where the walk stood. QTest cuts a
// failure message at about a thousand characters, so the whole log would show only its start.
QString logEnd(const QString& log)
{
    return log.right(800);
}

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class DownloadWalksTest : public QObject
{
    Q_OBJECT

    Test::WalkRunner m_runner;
    Test::StandInServer m_server;

    QString downloads() const { return m_runner.workDir() + QStringLiteral("/../home/Downloads"); }

private slots:
    void initTestCase()
    {
        for (const char* tool : {"xvfb-run", "setsid", "xauth"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP("xvfb-run, setsid or xauth is not installed");
        }
        QVERIFY(m_runner.isValid());
        m_server.writeDataFile(QStringLiteral("wallpapers/sky_dl.jpg"), jpeg());
    }

    void init()
    {
        QDir(m_runner.outDir()).removeRecursively();
        QDir().mkpath(m_runner.outDir());
        m_server.clearFaults();
        QFile::remove(m_runner.iniPath());
    }

    void wallpaperDownload_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("noServer");
        QTest::addColumn<QString>("finished");
        QTest::newRow("served") << 0 << false << "finished sky_dl ok=1 reason= onDisk=1";
        QTest::newRow("not found") << 404 << false << "finished sky_dl ok=0 reason=download_404 onDisk=0";
        QTest::newRow("no server") << 0 << true << "finished sky_dl ok=0 reason=no_server onDisk=0";
    }

    void wallpaperDownload()
    {
        QFETCH(int, status);
        QFETCH(bool, noServer);
        QFETCH(QString, finished);
        if (status)
            m_server.setStatus(QStringLiteral("/api/wallpaper/"), status);
        if (noServer)
            Test::PlantedSettings(m_runner.iniPath()).set(Core::Keys::serverMockMode, true);
        QMap<QString, QString> variables{{QStringLiteral("MB_WALLPAPER_DL_SPIKE"), QStringLiteral("sky_dl")}};
        // Mock mode gives no server unless an address is named outright.
        if (!noServer)
            variables.insert(QStringLiteral("MB_SERVER_URL"), m_server.baseUrl());
        const auto result = m_runner.run(variables);
        QVERIFY2(result.exited, qPrintable(logEnd(result.log)));
        QCOMPARE(result.exitCode, 0);
        const QRegularExpressionMatch target =
            QRegularExpression(QStringLiteral("\\[SpikeWallpaper\\] acquire sky_dl target=(\\S+)")).match(result.log);
        QVERIFY2(target.hasMatch(), qPrintable(logEnd(result.log)));
        QVERIFY2(result.log.contains(QStringLiteral("[SpikeWallpaper] ") + finished), qPrintable(logEnd(result.log)));
        QCOMPARE(QFile::exists(target.captured(1)), finished.endsWith(QStringLiteral("onDisk=1")));
        QFile::remove(target.captured(1));
    }

    void updateDownloadsAndRemovesOnlyItsOwnInstaller()
    {
        const QString url = QStringLiteral("/api/installer/9.9.9");
        m_server.writeDataFile(QStringLiteral("version.json"),
                               QJsonDocument(QJsonObject{{QStringLiteral("latest"), QStringLiteral("9.9.9")},
                                                         {QStringLiteral("url"), url},
                                                         {QStringLiteral("sha256"), StandIn::installerSha256()}})
                                   .toJson());
        const QString users = downloads() + QStringLiteral("/MossBellSetup_1.5.2.exe");
        writeFile(users, "the user's own file");
        const QString ours = QDir::cleanPath(downloads() + QStringLiteral("/MossBellSetup_9.9.9.exe"));
        // The stand-in signs with its demo key: trusted here, the installer is ready to start.
        const auto result = m_runner.run({{QStringLiteral("MB_UPDATE_SPIKE"), QString()},
                                          {QStringLiteral("MB_UPDATE_SPIKE_API"), m_server.baseUrl()},
                                          {QStringLiteral("MB_RELEASE_KEY"), StandIn::demoReleasePublicKey()}});
        QVERIFY2(result.exited, qPrintable(logEnd(result.log)));
        QCOMPARE(result.exitCode, 0);
        for (const QString& line : QStringList{
                 QStringLiteral("api=") + m_server.baseUrl(), QStringLiteral("step1 click 检查更新 hits=1"),
              QStringLiteral("step2 click 立即更新 hits=1"),
              QStringLiteral("step2 done=1 status=[安装包已下载，点「立即安装」开始安装] path=%1 exists=1 size=2097152 "
                             "folderBtn=1")
                  .arg(ours),
              QStringLiteral("step3 recheck status=[安装包已下载，点「立即安装」开始安装] installBtn=1 folderBtn=1"),
              QStringLiteral("cleanup removed=1 ") + ours})
            QVERIFY2(result.log.contains(QStringLiteral("[SpikeUpdate] ") + line), qPrintable(line + result.log));
        QVERIFY(!QFile::exists(ours));
        QVERIFY(QFile::exists(users));
        QVERIFY(QFile::exists(m_runner.outDir() + QStringLiteral("/update_downloaded.png")));
        QVERIFY(QFile::exists(m_runner.outDir() + QStringLiteral("/update_recheck.png")));
    }

    // Start-up schedules the late walks of the shop and the content together. Last: the walks leave the
    // program running, so it is ended from outside, and a sanitized build takes a while to go; on a
    // loaded machine the four walks together take the longest wait a walk gets.
    void shopAndContentWalksFromStartUp()
    {
        const QStringList expected{QStringLiteral("[SpikeShop] wrote selftest-out/shop_spike.png 760x480"),
                                   QStringLiteral("[SpikeWallpaper] rendered mist_green"),
                                   QStringLiteral("[SpikeArt] total="), QStringLiteral("[SpikeContent] total items=")};
        const auto result = m_runner.run({{QStringLiteral("MB_SHOP_SPIKE"), QStringLiteral("1")},
                                          {QStringLiteral("MB_SHOP_ITEM"), QStringLiteral("0")},
                                          {QStringLiteral("MB_WALLPAPER_SPIKE"), QStringLiteral("none,mist_green")},
                                          {QStringLiteral("MB_ART_SPIKE"), QString()},
                                          {QStringLiteral("MB_CONTENT_SPIKE"), QString()}},
                                         expected, Test::WalkRunner::WalkLimitMs);
        QStringList missing;
        for (const QString& line : expected) {
            if (!result.log.contains(line))
                missing << line;
        }
        QVERIFY2(result.sawLines, qPrintable(missing.join(QLatin1Char('\n')) + QLatin1Char('\n') + logEnd(result.log)));
        QVERIFY(result.log.contains(QStringLiteral("[SpikeShop] list ")));
        QVERIFY(result.log.contains(QStringLiteral("[SpikeWallpaper] lookup none -> NULL")));
        QCOMPARE(QDir(m_runner.outDir() + QStringLiteral("/wallpaper_spike")).entryList(QDir::Files).size(), 6);
    }

};

MB_TEST_MAIN(DownloadWalksTest)
#include "DownloadWalksTest.moc"
