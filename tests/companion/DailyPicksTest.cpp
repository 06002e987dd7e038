#include "companion/DailyContentLibrary.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QTemporaryDir>

namespace DCL = DailyContentLibrary;

class DailyPicksTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_nowhere;

private slots:
    void initTestCase()
    {
        // The built-in items alone.
        qputenv("MB_CONTENT_DIR", QByteArray("/nonexistent/mb-content"));
        QDir::setCurrent(m_nowhere.path());
        DCL::resetForTests(m_nowhere.path());
    }

    void avoidedRiddleNeverComesAndHandsItsTurnOn()
    {
        Test::TestProfile profile;
        QMap<int, int> counts;
        DailyContentItem out;
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) {
            QVERIFY(DCL::pickRiddle(out, 5));
            QCOMPARE(out.category, 0);
            ++counts[out.index];
        }
        QCOMPARE(counts.value(5), 0);
        const double share = draws / 20.0;
        QVERIFY(counts.value(6) > 1.6 * share && counts.value(6) < 2.4 * share);
        for (int i = 0; i < 20; ++i) {
            if (i != 5 && i != 6)
                QVERIFY(counts.value(i) > 0.6 * share && counts.value(i) < 1.4 * share);
        }
    }

    void avoidingAnotherCategoryChangesNothing()
    {
        Test::TestProfile profile;
        QMap<int, int> counts;
        DailyContentItem out;
        for (int i = 0; i < 10000; ++i) {
            QVERIFY(DCL::pickFromCategory(0, out, 25));
            ++counts[out.index];
        }
        QCOMPARE(counts.size(), 20);
        for (int count : qAsConst(counts))
            QVERIFY(count > 300 && count < 700);
    }

    void indexIsThePositionInTheWholeLibrary()
    {
        Test::TestProfile profile;
        DailyContentItem out;
        for (int i = 0; i < 200; ++i) {
            QVERIFY(DCL::pickFromCategory(9, out, -1));
            QVERIFY(out.index >= 180 && out.index <= 199);
            QCOMPARE(out.text, DCL::items().at(out.index).text);
            QCOMPARE(DCL::items().at(out.index).index, -1);   // the library's own items stay unpicked
        }
        QVERIFY(DCL::pickJoke(out, -1));
        QCOMPARE(out.category, 1);
    }

    void pickAnyNeverReturnsTheAvoidedIndex()
    {
        Test::TestProfile profile;
        DailyContentItem out;
        for (int i = 0; i < 3000; ++i) {
            QVERIFY(DCL::pickAny(out, 0));
            QVERIFY(out.index > 0 && out.index < 200);
        }
    }

    void singleCandidateIsReturnedEvenWhenAvoided()
    {
        const QList<DailyContentItem> list{DailyContentItem("只有一句谜语", "答", 0), DailyContentItem("笑话", "", 1)};
        DailyContentItem out;
        QVERIFY(DCL::pick(list, 0, out, 0));
        QCOMPARE(out.index, 0);
        QCOMPARE(out.answer, QString("答"));
        QVERIFY(!DCL::pick(list, 7, out, -1));
        QCOMPARE(out.index, 0);
    }
};

MB_TEST_MAIN(DailyPicksTest)
#include "DailyPicksTest.moc"
