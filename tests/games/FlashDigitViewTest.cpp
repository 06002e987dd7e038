#include "core/ConfigManager.h"
#include "games/FlashDigitRules.h"
#include "games/FlashDigitView.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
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

QStringList keyTexts(const FlashDigitView& view)
{
    QStringList texts;
    for (const QPushButton* key : view.keys())
        texts << key->text();
    return texts;
}

struct Fixture
{
    Fixture()
    {
        view.resize(420, 560);
        view.show();
    }
    void start() { view.findChild<QPushButton*>(QStringLiteral("playStart"))->click(); }
    // Waits out the flash, then types `digits`.
    void answer(const QString& digits)
    {
        QTRY_VERIFY_WITH_TIMEOUT(view.isAccepting(), 2000);
        for (const QChar c : digits)
            view.pressDigitKey(c.digitValue());
    }

    Test::TestProfile profile;
    FlashDigitView view;
};
} // namespace

class FlashDigitViewTest : public QObject
{
    Q_OBJECT

private slots:
    void roundsGrowAndFlashShorter_data()
    {
        QTest::addColumn<int>("levelIndex");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("flashMs");
        QTest::newRow("level 1") << 0 << 1 << 800;
        QTest::newRow("level 3") << 2 << 1 << 750;
        QTest::newRow("level 4") << 3 << 2 << 725;
        QTest::newRow("level 7") << 6 << 3 << 650;
        QTest::newRow("level 28") << 27 << 10 << 125;
        QTest::newRow("level 29") << 28 << 10 << 120;
        QTest::newRow("level 40") << 39 << 14 << 120;
    }

    void roundsGrowAndFlashShorter()
    {
        QFETCH(int, levelIndex);
        QFETCH(int, digits);
        QFETCH(int, flashMs);
        QCOMPARE(FlashDigitRules::digitsFor(levelIndex), digits);
        QCOMPARE(FlashDigitRules::flashMsFor(levelIndex), flashMs);
    }

    void numbersNeverStartWithZero()
    {
        QRandomGenerator random(37);
        for (int i = 0; i < 3000; ++i) {
            const QString number = FlashDigitRules::drawNumber(1 + i % 3, random);
            QCOMPARE(number.size(), 1 + i % 3);
            QVERIFY2(number.toInt() >= (i % 3 == 2 ? 100 : i % 3 == 1 ? 10 : 1), qPrintable(number));
        }
    }

    void aWrongFirstAnswerIsAFirstRecordOfZero()
    {
        Fixture f;
        const int balance = Core::ConfigManager::instance()->pointsBalance();
        f.start();
        QCOMPARE(labelText(&f.view, "flashLevel"), QStringLiteral("第 1 关 · 1 位数字 · 闪 0.80 秒"));
        QCOMPARE(labelText(&f.view, "flashPrompt"), QStringLiteral("看好了……"));
        const QString target = f.view.target();
        QCOMPARE(labelText(&f.view, "flashDigits"), target);
        // Keys do nothing while the number shows.
        f.view.pressDigitKey(target.toInt());
        QCOMPARE(f.view.input(), QString());

        QTRY_VERIFY_WITH_TIMEOUT(f.view.isAccepting(), 2000);
        QCOMPARE(labelText(&f.view, "flashDigits"), QString());
        QCOMPARE(labelText(&f.view, "flashPrompt"), QStringLiteral("按出你看到的数字"));
        f.view.findChild<QPushButton*>(QStringLiteral("flashDelete"))->click();
        QCOMPARE(f.view.input(), QString());
        QCOMPARE(page(&f.view), 1);

        // The key enters the digit it shows, wherever the shuffle put it.
        QPushButton* wrongKey = nullptr;
        for (QPushButton* key : f.view.keys())
            if (key->text() != target)
                wrongKey = key;
        wrongKey->click();
        QCOMPARE(labelText(&f.view, "flashInput"), wrongKey->text());
        QCOMPARE(page(&f.view), 2);
        QCOMPARE(labelText(&f.view, "playScore"), QStringLiteral("其实是 %1，这局结束").arg(target));
        QCOMPARE(labelText(&f.view, "playVerdict"), QStringLiteral("新纪录！+2 分"));
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::flashDigitBest), 0);
        QCOMPARE(Core::ConfigManager::instance()->pointsBalance() - balance, 2);
    }

    void rightAnswersClimbAndDeleteTakesBackADigit()
    {
        Fixture f;
        f.start();
        for (int level = 0; level < 3; ++level)
            f.answer(f.view.target());
        QCOMPARE(f.view.level(), 3);
        QCOMPARE(f.view.digits(), 2);
        QCOMPARE(labelText(&f.view, "flashLevel"), QStringLiteral("第 4 关 · 2 位数字 · 闪 0.72 秒"));
        const QString target = f.view.target();
        f.answer(target.left(1));
        QCOMPARE(labelText(&f.view, "flashInput"), target.left(1));
        f.view.findChild<QPushButton*>(QStringLiteral("flashDelete"))->click();
        QCOMPARE(f.view.input(), QString());
        QCOMPARE(labelText(&f.view, "flashInput"), QString());
        f.view.pressDigitKey(0);
        f.view.pressDigitKey(0);
        QCOMPARE(page(&f.view), 2);
        QCOMPARE(f.view.lastScore(), 3);
        QCOMPARE(labelText(&f.view, "playResultBest"), QStringLiteral("最好成绩：第 3 关"));
    }

    void keypadIsReshuffledEachGame()
    {
        Fixture f;
        const QStringList sorted{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        QCOMPARE(keyTexts(f.view), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}));
        QStringList previous = keyTexts(f.view);
        int moved = 0;
        for (int game = 0; game < 10; ++game) {
            f.view.showPlayPage();
            QStringList now = keyTexts(f.view);
            moved += now.first() != previous.first();
            previous = now;
            now.sort();
            QCOMPARE(now, sorted);
        }
        // 1 in 10 a game to keep the top left digit: ten games keeping it is a broken shuffle.
        QVERIFY(moved > 0);
    }

    void probes()
    {
        Fixture f;
        f.view.probeAutoPlay();
        QCOMPARE(page(&f.view), 2);
        QCOMPARE(f.view.lastScore(), 3);
        // No hide step left over from the probe's last round reopens the keypad.
        QTest::qWait(900);
        QVERIFY(!f.view.isAccepting());

        f.view.showPlayPage();
        f.view.probeStartAtLevel(5);
        QCOMPARE(f.view.digits(), 2);
        QCOMPARE(labelText(&f.view, "flashLevel"), QStringLiteral("第 6 关 · 2 位数字 · 闪 %1 秒").arg(0.675, 0, 'f', 2));
        // Past the flash: the probe's round is never hidden.
        QTest::qWait(900);
        QCOMPARE(labelText(&f.view, "flashDigits"), f.view.target());
        QVERIFY(!f.view.isAccepting());
        QVERIFY(f.view.target().toInt() >= 10);

        const QString dir = QString::fromUtf8(qgetenv("MB_BINARY_DIR")) + QStringLiteral("/test-output/games");
        QDir().mkpath(dir);
        QVERIFY(f.view.grab().save(dir + QStringLiteral("/flash-digit-keypad.png")));
    }
};

MB_TEST_MAIN(FlashDigitViewTest)
#include "FlashDigitViewTest.moc"
