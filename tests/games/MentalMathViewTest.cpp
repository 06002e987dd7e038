#include "core/ConfigManager.h"
#include "games/MentalMathQuestion.h"
#include "games/MentalMathView.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QStackedWidget>

namespace {
QString labelText(const QWidget* view, const char* name)
{
    const auto* label = view->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no label>");
}

int page(const QWidget* view)
{
    return view->findChild<QStackedWidget*>(QStringLiteral("playStack"))->currentIndex();
}

// The value as written, × and ÷ first; false when a division does not come out whole.
bool evaluate(const MathQuestion& q, int& value)
{
    const auto apply = [](int x, int op, int y, int& out) {
        switch (op) {
        case MathQuestion::Plus: out = x + y; return true;
        case MathQuestion::Minus: out = x - y; return true;
        case MathQuestion::Times: out = x * y; return true;
        default: out = y ? x / y : 0; return y != 0 && x % y == 0;
        }
    };
    if (!q.twoOps)
        return apply(q.a, q.op1, q.b, value);
    int right = 0;
    return apply(q.b, q.op2, q.c, right) && apply(q.a, q.op1, right, value);
}

struct Fixture
{
    Fixture()
    {
        view.resize(420, 560);
        view.show();
    }
    void start() { view.findChild<QPushButton*>(QStringLiteral("playStart"))->click(); }
    void waitForQuestion() { QTRY_VERIFY_WITH_TIMEOUT(!view.isLocked(), 2000); }
    QString tierShown() const { return labelText(&view, "mathStatus").section(QStringLiteral(" · "), 0, 0); }

    Test::TestProfile profile;
    Test::FakeClock clock;
    MentalMathView view;
};
} // namespace

class MentalMathViewTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv("MB_EYECARE_SPIKE"); }

    void everyQuestionOffersFourDistinctNonNegativeChoicesWithItsAnswer()
    {
        QRandomGenerator random(3710);
        bool sawZero = false;
        QSet<int> twoOpKinds;
        for (int i = 0; i < 10000; ++i) {
            const int tier = i % 6;
            const MathQuestion q = MentalMath::makeQuestion(tier, random);
            int value = 0;
            QVERIFY2(evaluate(q, value) && value == q.answer, qPrintable(q.text()));
            QVERIFY2(q.answer >= 0, qPrintable(q.text()));
            QCOMPARE(q.twoOps, tier == 5 && q.twoOps);
            sawZero = sawZero || q.answer == 0;

            const QVector<int> choices = MentalMath::buildChoices(q.answer, q.wrong, random);
            QCOMPARE(choices.size(), 4);
            QVERIFY(choices.contains(q.answer));
            QCOMPARE(QSet<int>(choices.begin(), choices.end()).size(), 4);
            for (int choice : choices)
                QVERIFY2(choice >= 0, qPrintable(q.text()));

            if (q.twoOps) {
                twoOpKinds.insert(q.op1 * 4 + q.op2);
                // Read from left to right the question gives another number, offered only as a wrong one.
                const int left = q.op1 == MathQuestion::Plus ? q.a + q.b : q.a - q.b;
                const bool whole = q.op2 == MathQuestion::Times || left % q.c == 0;
                const int slip = q.op2 == MathQuestion::Times ? left * q.c : left / q.c;
                QCOMPARE(q.wrong, whole ? QVector<int>{slip} : QVector<int>{});
                QVERIFY(slip != q.answer);
            }
        }
        QVERIFY(sawZero);
        QCOMPARE(twoOpKinds.size(), 4);
    }

    void questionsReadWithTheirOwnSigns()
    {
        MathQuestion q;
        q.a = 7;
        q.op1 = MathQuestion::Minus;
        q.b = 7;
        QCOMPARE(q.text(), QStringLiteral("7 − 7 = ?"));
        q.twoOps = true;
        q.op1 = MathQuestion::Plus;
        q.op2 = MathQuestion::Divided;
        q.c = 2;
        QCOMPARE(q.text(), QStringLiteral("7 + 7 ÷ 2 = ?"));
        QCOMPARE(MentalMath::tierName(-1), QStringLiteral("简单"));
        QCOMPARE(MentalMath::tierName(6), QStringLiteral("非常难"));
    }

    void tiersClimbEveryTwoRightAnswersAndWrongOnesNeverLowerThem()
    {
        Fixture f;
        f.start();
        QCOMPARE(labelText(&f.view, "mathStatus"), QStringLiteral("简单 · 剩余 60 秒 · 答对 0 题"));
        // By right answers so far: a new tier at 2, 4, 6, 8 and 10.
        const QStringList expected{"简单", "简单", "容易", "容易", "还好", "还好", "难", "难", "困难", "困难", "非常难",
                                   "非常难"};
        for (int right = 1; right <= 11; ++right) {
            f.view.pressCorrect();
            QCOMPARE(labelText(&f.view, "mathFeedback"), QStringLiteral("答对了"));
            QCOMPARE(f.tierShown(), expected.at(right));
            f.waitForQuestion();
            if (right % 4 == 3) {
                f.view.pressWrong();
                QCOMPARE(labelText(&f.view, "mathFeedback"),
                         QStringLiteral("答错了，是 %1（扣 3 秒）").arg(f.view.answer()));
                QCOMPARE(f.tierShown(), expected.at(right));
                f.waitForQuestion();
            }
        }
        QCOMPARE(f.view.correct(), 11);
        QCOMPARE(f.view.maxTier(), 5);
        QCOMPARE(f.view.remainingMs(), 60000 - 3 * 3000);
    }

    void aWrongAnswerInTheLastSecondsEndsTheGameBeforeTheNextQuestion()
    {
        Fixture f;
        f.start();
        f.clock.advanceMs(57500);
        f.view.pressWrong();
        const QString question = labelText(&f.view, "mathQuestion");
        QTRY_COMPARE_WITH_TIMEOUT(page(&f.view), 2, 2000);
        QCOMPARE(labelText(&f.view, "playScore"), QStringLiteral("答对 0 题 · 冲到「简单」"));
        QCOMPARE(labelText(&f.view, "playVerdict"), QStringLiteral("新纪录！+2 分"));
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::mentalMathBest), 0);
        // The next-question step that was due belongs to the finished game.
        QTest::qWait(600);
        QCOMPARE(labelText(&f.view, "mathQuestion"), question);
        QVERIFY(f.view.isLocked());
        f.view.pressCorrect();
        QCOMPARE(f.view.correct(), 0);
    }

    void leavingForTheIntroEndsTheGameWithoutAResult()
    {
        Fixture f;
        f.start();
        f.view.showIntro();
        f.clock.advanceMs(61000);
        // The due end of game finds the intro and leaves it.
        QTest::qWait(250);
        QCOMPARE(page(&f.view), 0);
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::mentalMathBest), -1);
    }

    void selfTestGamesLastOnePointTwoSeconds()
    {
        qputenv("MB_EYECARE_SPIKE", "1");
        Fixture f;
        f.start();
        QCOMPARE(f.view.remainingMs(), 1200);
        f.clock.advanceMs(1199);
        // One ms short of the end: the game goes on.
        QTest::qWait(250);
        QCOMPARE(page(&f.view), 1);
        f.clock.advanceMs(1);
        QTRY_COMPARE_WITH_TIMEOUT(page(&f.view), 2, 2000);
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::mentalMathBest), -1);
    }

    void probes()
    {
        Fixture f;
        f.view.probeAutoPlay();
        QTRY_COMPARE_WITH_TIMEOUT(f.view.correct(), 2, 3000);

        f.view.probeSetDifficulty(9);
        QCOMPARE(f.view.correct(), 10);
        QCOMPARE(f.tierShown(), QStringLiteral("非常难"));
        f.view.probeSetDifficulty(-3);
        QCOMPARE(f.view.correct(), 0);
        QCOMPARE(f.tierShown(), QStringLiteral("简单"));

        f.view.probeSetDifficulty(5);
        while (!f.view.question().twoOps)
            f.view.probeSetDifficulty(5);
        const QString dir = QString::fromUtf8(qgetenv("MB_BINARY_DIR")) + QStringLiteral("/test-output/games");
        QDir().mkpath(dir);
        QVERIFY(f.view.grab().save(dir + QStringLiteral("/mental-math-question.png")));
    }
};

MB_TEST_MAIN(MentalMathViewTest)
#include "MentalMathViewTest.moc"
