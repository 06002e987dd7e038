#include "command/CommandHistory.h"
#include "tests/support/TestProfile.h"

using Command::CommandHistory;

class CommandHistoryTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheNewestThousandNewestFirst()
    {
        Test::TestProfile profile;
        CommandHistory* h = CommandHistory::instance();
        QVERIFY(h->entries().isEmpty());
        QVERIFY(h->lastCommand().isEmpty());
        for (int i = 0; i <= 1000; ++i)
            h->add(QString::number(i));
        const QStringList entries = h->entries();
        QCOMPARE(entries.size(), 1000);
        QCOMPARE(entries.first(), QStringLiteral("1000"));
        QCOMPARE(entries.last(), QStringLiteral("1"));
    }

    void duplicatesKeptAndLastCommandApart()
    {
        Test::TestProfile profile;
        CommandHistory* h = CommandHistory::instance();
        h->add(QStringLiteral(" 锁屏 "));
        h->add(QStringLiteral(" 锁屏 "));
        QCOMPARE(h->entries(), (QStringList{" 锁屏 ", " 锁屏 "}));
        QVERIFY(h->lastCommand().isEmpty());
        h->setLastCommand(QStringLiteral("截图"));
        QCOMPARE(h->entries().size(), 2);
        h->clear();
        QCOMPARE(h->lastCommand(), QStringLiteral("截图"));
    }
};

MB_TEST_MAIN(CommandHistoryTest)
#include "CommandHistoryTest.moc"
