#include "command/CommandParser.h"
#include "command/SiteTable.h"
#include "core/Logger.h"
#include "tests/support/TestProfile.h"

class SiteTableTest : public QObject
{
    Q_OBJECT
private slots:
    // First: the table is read again on every use while it is empty.
    void missingResourceGivesNoSites()
    {
        Q_CLEANUP_RESOURCE(sites);
        QStringList lines;
        const Logger::Observer previous = Logger::instance().setObserver(
            [&](int, const QString& category, const QString& message) {
                if (category == QLatin1String("SiteDiag"))
                    lines.append(message);
            });
        Command::CommandParser parser;
        const Command::ParsedCommand command = parser.resolve(QStringLiteral("打开百度"));
        Logger::instance().setObserver(previous);
        QVERIFY(Command::loadSites().isEmpty());
        QVERIFY(!Command::findSite(QStringLiteral("百度")));
        QVERIFY(command.isWebSearch);
        QCOMPARE(lines.value(1), QStringLiteral("keyword=百度 sites=0 hit=(none)"));
        Q_INIT_RESOURCE(sites);
    }

    void entriesInOrder()
    {
        const QList<Command::SiteEntry>& sites = Command::loadSites();
        QCOMPARE(sites.size(), 152);
        for (const Command::SiteEntry& site : sites)
            QVERIFY2(site.url.startsWith(QLatin1String("https://")), qPrintable(site.name));
        // Category keys in ascending order: 体育 first, 音乐 last, 军事 from the eighth entry.
        QCOMPARE(sites.first().name, QStringLiteral("虎扑"));
        QCOMPARE(sites.at(7).name, QStringLiteral("中国军网"));
        QCOMPARE(sites.at(15).name, QStringLiteral("Military.com"));
        QCOMPARE(sites.last().name, QStringLiteral("Apple Music"));
        QCOMPARE(sites.at(3).url, QStringLiteral("https://sports.sina.com.cn"));
        QStringList hupu;
        for (const Command::SiteEntry& site : sites) {
            if (site.name == QStringLiteral("虎扑"))
                hupu.append(site.url);
        }
        QCOMPARE(hupu, (QStringList{"https://www.hupu.com", "https://www.hupu.com"}));
    }

    void lookup_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("site");   // empty: none
        QTest::newRow("equal ignoring case") << "qq音乐" << "QQ音乐";
        QTest::newRow("one letter equal") << "x" << "X";
        QTest::newRow("keyword begins with a name") << "百度一下" << "百度";
        QTest::newRow("equal beats a shorter prefix") << "百度网盘" << "百度网盘";
        QTest::newRow("category order decides") << "腾讯体育新闻" << "腾讯体育";
        QTest::newRow("name inside the keyword") << "我想刷知乎" << "知乎";
        QTest::newRow("name begins with the keyword") << "哔哩" << "哔哩哔哩";
        QTest::newRow("one character inside no name start") << "度" << "";
        QTest::newRow("one character, first name it begins") << "百" << "百度文库";
        QTest::newRow("listed twice, one address") << "虎扑" << "虎扑";
        QTest::newRow("nothing") << "火星文" << "";
    }
    void lookup()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, site);
        const auto hit = Command::findSite(keyword);
        QCOMPARE(hit ? hit->name : QString(), site);
    }
};

MB_TEST_MAIN(SiteTableTest)
#include "SiteTableTest.moc"
