#include "core/ConfigManager.h"
#include "core/WebSearch.h"
#include "tests/support/TestProfile.h"

#include <QtTest>

class WebSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void encodesText_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::newRow("chinese") << "https://www.baidu.com" << QString::fromUtf8("煮饺子")
                                 << "https://www.baidu.com/s?wd=%E7%85%AE%E9%A5%BA%E5%AD%90";
        QTest::newRow("plus and blank") << "https://www.baidu.com" << "a+b c"
                                        << "https://www.baidu.com/s?wd=a%2Bb%20c";
        QTest::newRow("unreserved kept") << "https://www.baidu.com" << "A-z_0.9~"
                                         << "https://www.baidu.com/s?wd=A-z_0.9~";
        QTest::newRow("reserved escaped") << "https://www.baidu.com" << "&wd=x#y/?"
                                          << "https://www.baidu.com/s?wd=%26wd%3Dx%23y%2F%3F";
        QTest::newRow("base slash dropped") << "https://s.example.org/ " << "x" << "https://s.example.org/s?wd=x";
    }
    void encodesText()
    {
        QFETCH(QString, base);
        QFETCH(QString, text);
        QFETCH(QString, url);
        QCOMPARE(Core::webSearchUrl(base, text), url);
    }

    void baseFromSettings()
    {
        Test::TestProfile profile;
        QCOMPARE(Core::webSearchUrl(QStringLiteral("x")), QStringLiteral("https://www.baidu.com/s?wd=x"));
        Core::ConfigManager::instance()->write(Core::Keys::searchBase, QStringLiteral("https://search.example"));
        QCOMPARE(Core::webSearchUrl(QStringLiteral("x")), QStringLiteral("https://search.example/s?wd=x"));
    }
};

MB_TEST_MAIN(WebSearchTest)
#include "WebSearchTest.moc"
