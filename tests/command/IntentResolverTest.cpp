#include "command/CommandParser.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/WebSearch.h"
#include "tests/support/TestProfile.h"

using Command::ParsedCommand;

namespace {
QVariantMap params(std::initializer_list<std::pair<const char*, QVariant>> items)
{
    QVariantMap map;
    for (const auto& [key, value] : items)
        map.insert(QString::fromLatin1(key), value);
    return map;
}
QVariantMap search(const QString& text)
{
    return params({{"url", Core::webSearchUrl(text)}, {"site", text}});
}
QVariantMap site(const char* name, const char* url)
{
    return params({{"url", QString::fromLatin1(url)}, {"site", QString::fromUtf8(name)}});
}
} // namespace

class IntentResolverTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void resolves_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("action");   // empty: not valid
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<bool>("webSearch");

        QTest::newRow("row 22 before row 28") << "关闭蓝牙" << "close_app" << params({{"app", "蓝牙"}}) << false;
        QTest::newRow("short form reaches bluetooth") << "关蓝牙" << "bluetooth_off" << QVariantMap() << false;
        QTest::newRow("firewall row first") << "关闭防火墙" << "firewall" << QVariantMap() << false;
        QTest::newRow("synonym to shutdown") << "关闭电脑" << "shutdown" << QVariantMap() << false;
        QTest::newRow("percent level") << "音量调到50%" << "volume" << params({{"level", 50}}) << false;
        QTest::newRow("plain number unclamped") << "音量200" << "volume" << params({{"level", 200}}) << false;
        QTest::newRow("word level beats digits") << "音量最大30" << "volume" << params({{"level", 100}}) << false;
        QTest::newRow("no level") << "音量" << "volume" << QVariantMap() << false;
        QTest::newRow("synonym to volume_up") << "调大音量" << "volume_up" << QVariantMap() << false;
        QTest::newRow("synonym to time") << "现在几点" << "get_time" << QVariantMap() << false;
        QTest::newRow("spaced percent") << "亮度 80 %" << "brightness" << params({{"level", 80}}) << false;
        QTest::newRow("resolution size") << "分辨率 1920 x 1080" << "resolution"
                                         << params({{"width", 1920}, {"height", 1080}}) << false;
        QTest::newRow("resolution preset") << "分辨率4K" << "resolution"
                                           << params({{"width", 3840}, {"height", 2160}}) << false;
        QTest::newRow("resolution alone") << "分辨率" << "resolution" << QVariantMap() << false;
        QTest::newRow("wifi name") << "连接WiFi MyHome" << "network_connect" << params({{"ssid", "MyHome"}}) << false;
        QTest::newRow("picture and caption") << "发图片 D:\\a.png 你好" << "lan_announce_image"
                                             << params({{"rest", "D:\\a.png 你好"}}) << false;
        QTest::newRow("announcement") << "发公告 明天放假" << "lan_announce" << params({{"text", "明天放假"}}) << false;
        QTest::newRow("question is talk") << "怎么煮饺子" << "" << QVariantMap() << false;
        QTest::newRow("interjection is talk") << "你好啊" << "" << QVariantMap() << false;
        QTest::newRow("request is talk") << "讲讲你的故事" << "" << QVariantMap() << false;
        QTest::newRow("other text searched") << "煮饺子" << "open_site" << search("煮饺子") << true;
        QTest::newRow("site, punctuation dropped") << "打开百度！" << "open_site"
                                                   << site("百度", "https://www.baidu.com") << false;
        QTest::newRow("site, blank dropped") << "打开 百度。" << "open_site"
                                             << site("百度", "https://www.baidu.com") << false;
        QTest::newRow("site by prefix") << "打开百度一下" << "open_site" << site("百度", "https://www.baidu.com")
                                        << false;
        QTest::newRow("site by exact name") << "打开百度网盘" << "open_site"
                                            << site("百度网盘", "https://pan.baidu.com") << false;
        QTest::newRow("digit site") << "打开12306" << "open_site" << site("12306", "https://www.12306.cn") << false;
        QTest::newRow("digit-led site") << "打开360搜索" << "open_site" << site("360搜索", "https://www.so.com")
                                        << false;
        QTest::newRow("row name after open") << "打开计算器" << "app_calc" << params({{"app", "计算器"}}) << false;
        QTest::newRow("open synonym") << "启动记事本" << "app_notepad" << params({{"app", "记事本"}}) << false;
        QTest::newRow("unknown after open") << "打开火星文" << "open_site" << search("火星文") << true;
        QTest::newRow("open alone") << "打开" << "open_site" << search("打开") << true;
        QTest::newRow("open folder, no path") << "打开文件夹" << "open_folder" << params({{"path", ""}}) << false;
        QTest::newRow("directory word searched") << "打开目录" << "open_site" << search("目录") << true;
        QTest::newRow("row names compared as written") << "打开Windows设置" << "open_site"
                                                       << search("windows设置") << true;
        QTest::newRow("close synonym before the name") << "退出 微信" << "close_app" << params({{"app", "微信"}})
                                                       << false;
        QTest::newRow("empty") << "" << "" << QVariantMap() << false;
        QTest::newRow("blank") << "  \u3000 " << "" << QVariantMap() << false;

        // Local paths stay on the machine, and the cut follows the typed text.
        QTest::newRow("folder path") << "打开文件夹 D:\\Work" << "open_folder" << params({{"path", "D:\\Work"}})
                                     << false;
        QTest::newRow("folder path, slash drive") << "打开文件夹 d:/Work" << "open_folder"
                                                  << params({{"path", "d:/Work"}}) << false;
        QTest::newRow("home path not searched") << "打开 ~/下载" << "" << QVariantMap() << false;
        QTest::newRow("absolute path not searched") << "/etc/hosts" << "" << QVariantMap() << false;
        QTest::newRow("address is no path") << "https://example.org" << "open_site" << search("https://example.org")
                                            << true;
        QTest::newRow("blanks before the word") << "  删除文件 ~/a.txt" << "delete_file"
                                                << params({{"path", "~/a.txt"}}) << false;
        QTest::newRow("synonym of another length") << "调时间12:00" << "set_time" << params({{"time", "12:00"}})
                                                   << false;
    }
    void resolves()
    {
        QFETCH(QString, text);
        QFETCH(QString, action);
        QFETCH(QVariantMap, params);
        QFETCH(bool, webSearch);
        Command::CommandParser parser;
        const ParsedCommand c = parser.resolve(text);
        QCOMPARE(c.rawText, text);
        QCOMPARE(c.action, action);
        QCOMPARE(c.valid, !action.isEmpty());
        QCOMPARE(c.params, params);
        QCOMPARE(c.isWebSearch, webSearch);
        if (action.isEmpty())
            QVERIFY(c.displayName.isEmpty() && !c.needsConfirm && !c.requiresAdmin);
    }

    void rowFlagsAndNames()
    {
        Command::CommandParser parser;
        const ParsedCommand close = parser.resolve(QStringLiteral("关闭蓝牙"));
        QVERIFY(close.needsConfirm && close.requiresAdmin);
        QCOMPARE(close.displayName, QStringLiteral("关闭应用"));
        const ParsedCommand speedUp = parser.resolve(QStringLiteral("怎么给电脑加速"));
        QCOMPARE(speedUp.action, QStringLiteral("cleanup"));
        QVERIFY(speedUp.needsConfirm);
        QCOMPARE(parser.resolve(QStringLiteral("音量")).displayName, QStringLiteral("音量已调好啦~"));
        QCOMPARE(parser.resolve(QStringLiteral("打开百度")).displayName, QStringLiteral("百度"));
        QCOMPARE(parser.resolve(QStringLiteral(" 煮饺子 ")).displayName, QStringLiteral("煮饺子"));
    }

    void searchEncodesPlus()
    {
        Command::CommandParser parser;
        const ParsedCommand c = parser.resolve(QStringLiteral("煮饺子 a+b"));
        QVERIFY(c.isWebSearch);
        QCOMPARE(c.params.value(QStringLiteral("url")).toString(),
                 QStringLiteral("https://www.baidu.com/s?wd=%E7%85%AE%E9%A5%BA%E5%AD%90%20a%2Bb"));
    }

    void ownPrograms()
    {
        auto* config = Core::ConfigManager::instance();
        config->addCustomApp(QStringLiteral("微信"), QStringLiteral("D:\\Tools\\wx.exe"));
        config->addCustomApp(QStringLiteral("笔记"), QStringLiteral("D:\\Tools\\notes.exe"));
        config->addCustomApp(QStringLiteral("画"), QStringLiteral("/opt/draw"));
        config->addCustomApp(QStringLiteral("画板"), QStringLiteral("/opt/board|v2"));
        Command::CommandParser parser;

        // The site step comes first.
        QCOMPARE(parser.resolve(QStringLiteral("打开微信")).action, QStringLiteral("open_site"));
        const struct
        {
            const char* text;
            const char* path;
            const char* name;
        } cases[] = {
            {"微信 工作", "D:\\Tools\\wx.exe", "微信"},
            {"打开笔记", "D:\\Tools\\notes.exe", "笔记"},
            {"画板设计", "/opt/board|v2", "画板"},   // the longest name wins; a path may hold "|"
            {"画 猫", "/opt/draw", "画"},
        };
        for (const auto& c : cases) {
            const ParsedCommand r = parser.resolve(QString::fromUtf8(c.text));
            QCOMPARE(r.action, QStringLiteral("app_custom"));
            QCOMPARE(r.params, params({{"app", QString::fromUtf8(c.path)}}));
            QCOMPARE(r.displayName, QString::fromUtf8(c.name));
            QVERIFY(r.valid && !r.isWebSearch);
        }
    }

    void siteDiagLines()
    {
        QList<QPair<int, QString>> lines;
        const Logger::Observer previous = Logger::instance().setObserver(
            [&](int level, const QString& category, const QString& message) {
                if (category == QLatin1String("SiteDiag"))
                    lines.append({level, message});
            });
        Command::CommandParser parser;
        parser.resolve(QStringLiteral("打开 百度！"));
        parser.resolve(QStringLiteral("打开火星文"));
        parser.resolve(QStringLiteral("音量 50"));
        Logger::instance().setObserver(previous);
        const QList<QPair<int, QString>> expected{
            {LogDebug, QStringLiteral("expanded=打开百度！ openIdx=0")},
            {LogDebug, QStringLiteral("keyword=百度 sites=152 hit=百度 -> https://www.baidu.com")},
            {LogDebug, QStringLiteral("expanded=打开火星文 openIdx=0")},
            {LogDebug, QStringLiteral("keyword=火星文 sites=152 hit=(none)")},
            {LogDebug, QStringLiteral("expanded=音量50 openIdx=-1")},
        };
        QCOMPARE(lines, expected);
    }

    // A command of 100,000 characters (a paste gone wrong): each line that repeats it keeps its two ends
    // within the log's bound, not the whole text.
    void longCommandLeavesBoundedLogLines()
    {
        Command::CommandParser parser;
        parser.resolve(QStringLiteral("打开") + QString(100000, QLatin1Char('x')) + QStringLiteral("尾"));
        const QStringList lines =
            m_profile->logText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).filter(QStringLiteral("[SiteDiag]"));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).contains(QStringLiteral("[SiteDiag] expanded=打开xxx")));
        QVERIFY(lines.at(0).endsWith(QStringLiteral("x尾 openIdx=0")));
        QVERIFY(lines.at(1).endsWith(QStringLiteral("x尾 sites=152 hit=(none)")));
        for (const QString& line : lines) {
            QVERIFY(line.contains(QStringLiteral(" characters cut]… ")));
            QVERIFY2(line.size() < Logger::MaxMessageChars + 100, qPrintable(QString::number(line.size())));
        }
    }

    void suggestions()
    {
        Command::CommandParser parser;
        QCOMPARE(parser.suggest(QString()),
                 (QStringList{"锁屏", "音量增加", "截图", "睡眠", "调整亮度", "设置分辨率"}));
        QCOMPARE(parser.suggest(QStringLiteral("音量")), (QStringList{"音量增加", "音量减少", "音量已调好啦~"}));
        QCOMPARE(parser.suggest(QStringLiteral("POWER")), QStringList{"PowerShell"});
        QCOMPARE(parser.suggest(QStringLiteral(" ")), QStringList());
        QCOMPARE(parser.suggest(QStringLiteral("关")), (QStringList{"关机", "关闭应用", "关闭蓝牙"}));
        Core::ConfigManager::instance()->addCustomApp(QStringLiteral("画板"), QStringLiteral("D:\\Tools\\draw.exe"));
        QCOMPARE(parser.suggest(QStringLiteral("画")), (QStringList{"画图", "画板"}));
    }

    void parameterlessCommands()
    {
        Command::CommandParser parser;
        const QStringList all = parser.parameterlessCommands({});
        QCOMPARE(all.size(), 57);
        QCOMPARE(all.mid(0, 6), (QStringList{"亮度增加", "亮度减少", "音量增加", "音量减少", "静音", "锁屏"}));
        QCOMPARE(all.mid(54), (QStringList{"计算机管理", "讲个笑话", "出个谜语"}));
        const QStringList fewer = parser.parameterlessCommands({QStringLiteral("lock"), QStringLiteral("app_calc")});
        QCOMPARE(fewer.size(), 55);
        QVERIFY(!fewer.contains(QStringLiteral("锁屏")) && !fewer.contains(QStringLiteral("计算器")));
    }

private:
    std::unique_ptr<Test::TestProfile> m_profile;
};

MB_TEST_MAIN(IntentResolverTest)
#include "IntentResolverTest.moc"
