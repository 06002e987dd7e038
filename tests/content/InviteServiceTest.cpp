#include "content/InviteService.h"
#include "core/ConfigManager.h"
#include "tests/support/TestProfile.h"

class InviteServiceTest : public QObject
{
    Q_OBJECT

private slots:
    void submittedCodeIsNormalisedAndKept_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("prefix and case") << QStringLiteral(" mbab12cd ") << QStringLiteral("AB12CD");
        QTest::newRow("separators dropped") << QStringLiteral("MB ab-12 cd") << QStringLiteral("AB12CD");
        QTest::newRow("nothing usable") << QStringLiteral(" mb ") << QString();
    }

    void submittedCodeIsNormalisedAndKept()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Test::TestProfile profile;
        Core::InviteService::instance()->submitCode(typed);
        Core::ConfigManager* config = Core::ConfigManager::instance();
        QCOMPARE(config->inviteCode(), kept);
        QCOMPARE(config->inviteCodeSource(), kept.isEmpty() ? QString() : QStringLiteral("manual"));
    }
};

MB_TEST_MAIN(InviteServiceTest)
#include "InviteServiceTest.moc"
