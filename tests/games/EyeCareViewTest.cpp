#include "core/ConfigManager.h"
#include "games/CalibDialog.h"
#include "games/EyeCareView.h"
#include "games/EyeChartCanvas.h"
#include "games/Optotypes.h"
#include "games/RecordBurst.h"
#include "platform/ScreenMetrics.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>

#include <functional>

namespace {
QString labelText(const QWidget* view, const char* name)
{
    const auto* label = view->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no label>");
}

QPushButton* button(const QWidget* view, const char* name)
{
    return view->findChild<QPushButton*>(QString::fromLatin1(name));
}

QVector<int> sizesOf(const QVector<OptotypeSize>& levels)
{
    QVector<int> sizes;
    for (const OptotypeSize& level : levels) {
        sizes.append(level.size);
        if (level.stroke * 5 != level.size)
            sizes.append(-1);
    }
    return sizes;
}

// A view over a fresh profile, laid out at a size where 3.78 px/mm at 60 cm gives its eight levels.
struct Fixture
{
    explicit Fixture(double storedPxPerMm, double estimate = 3.78, int best = -1)
    {
        Platform::simSetPxPerMmEstimate(estimate);
        if (storedPxPerMm > 0)
            Core::ConfigManager::instance()->write(Core::Keys::eyeCarePxPerMm, storedPxPerMm);
        if (best >= 0)
            Core::ConfigManager::instance()->write(Core::Keys::eyeCareBest, best);
        view.resize(520, 640);
        view.show();
        view.showIntro();
    }
    ~Fixture() { Platform::simResetPxPerMmEstimate(); }

    // Answers the whole of `levels` levels right, then the next letter wrong `wrong` times.
    void play(int levels, int wrong)
    {
        while (view.currentLevel() < levels && view.currentPage() == 1)
            QTest::keyClick(&view, arrowFor(view.probeExpectedDirection()));
        for (int i = 0; i < wrong && view.currentPage() == 1; ++i)
            QTest::keyClick(&view, arrowFor((view.probeExpectedDirection() + 1) % 4));
    }
    static Qt::Key arrowFor(int direction)
    {
        static const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
        return keys[direction];
    }
    void start() { button(&view, "eyeStart")->click(); }

    Test::TestProfile profile;
    EyeCareView view;
};

QString burstAfterTest()
{
    QCoreApplication::processEvents();
    const QList<QWidget*> shown = Test::visibleTopLevels(QStringLiteral("recordBurst"));
    if (shown.isEmpty())
        return QString();
    const auto* burst = dynamic_cast<RecordBurst*>(shown.first());
    return burst && burst->isBig() ? QStringLiteral("big") : QStringLiteral("small");
}

// Runs `act` on the calibration dialog once it is open and modal.
void whenCalibrationOpens(const std::function<void(CalibDialog*)>& act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* dialog = dynamic_cast<CalibDialog*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            poll->stop();
            act(dialog);
        }
    });
    poll->start(10);
}

QString outDir()
{
    const QString dir = QString::fromUtf8(qgetenv("MB_BINARY_DIR")) + QStringLiteral("/test-output/games");
    QDir().mkpath(dir);
    return dir;
}
} // namespace

class EyeCareViewTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Test::deleteTopLevels(QStringLiteral("recordBurst"));
        qunsetenv("MB_EYECARE_SPIKE");
    }

    void letterSizesFollowTheScreenAndDistance_data()
    {
        QTest::addColumn<double>("pxPerMm");
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("height");
        QTest::addColumn<QVector<int>>("sizes");
        QTest::newRow("400 px chart") << 3.78 << 60 << 400 << QVector<int>{100, 80, 65, 50, 40, 35, 25, 20};
        QTest::newRow("low chart: cap 90") << 3.78 << 60 << 199 << QVector<int>{80, 65, 50, 40, 35, 25, 20};
        QTest::newRow("no px per mm") << 0.0 << 60 << 400 << QVector<int>{};
        QTest::newRow("no distance") << 3.78 << 0 << 400 << QVector<int>{};
        QTest::newRow("oversized start: capped, repeats dropped")
            << 20.0 << 100 << 400 << QVector<int>{120, 95, 75, 60, 50, 40, 30, 25};
    }

    void letterSizesFollowTheScreenAndDistance()
    {
        QFETCH(double, pxPerMm);
        QFETCH(int, distance);
        QFETCH(int, height);
        QFETCH(QVector<int>, sizes);
        QCOMPARE(sizesOf(computeOptotypeSizes(pxPerMm, distance, height)), sizes);
    }

    void rowsAndGaps()
    {
        QCOMPARE(lettersPerRow(100, 512), 4);
        QCOMPARE(lettersPerRow(20, 512), 8);
        QCOMPARE(lettersPerRow(4, 512), 1);
        QCOMPARE(lettersPerRow(220, 100), 1);
        QCOMPARE(lettersPerRow(50, 0), 1);
        QCOMPARE(optotypeGap(100), 25);
        QCOMPARE(optotypeGap(20), 6);
    }

    void introSaysWhatTheScreenAllows_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("estimate");
        QTest::addColumn<QString>("info");   // %1: the number of levels
        QTest::addColumn<QString>("calib");
        QTest::addColumn<double>("used");
        QTest::newRow("calibrated") << 3.78 << 3.6 << "按这块屏幕和这个距离，最多能测到第 %1 关"
                                    << "重新校准" << 3.78;
        QTest::newRow("not calibrated: the estimate") << 0.0 << 3.6 << "按这块屏幕和这个距离，最多能测到第 %1 关"
                                                      << "先校准屏幕" << 3.6;
        QTest::newRow("calibration draws nothing")
            << 0.005 << 3.78 << "标定值画不出一关，已按屏幕尺寸自动估算：这个距离下能玩 %1 关"
            << "重新校准" << 3.78;
        QTest::newRow("neither draws")
            << 0.005 << 0.006 << "这块屏在这个距离下连一关都画不出来：重新校准屏幕（拿银行卡比着拖滑块），或者坐远一点再来。"
            << "重新校准" << 0.005;
        QTest::newRow("no size known") << 0.0 << 0.0 << "先校准屏幕，才知道能测到第几关"
                                       << "先校准屏幕" << 0.0;
    }

    void introSaysWhatTheScreenAllows()
    {
        QFETCH(double, stored);
        QFETCH(double, estimate);
        QFETCH(QString, info);
        QFETCH(QString, calib);
        QFETCH(double, used);
        Fixture f(stored, estimate);
        const int n = f.view.levels().size();
        QCOMPARE(labelText(&f.view, "eyeIntroInfo"), info.contains(QLatin1String("%1")) ? info.arg(n) : info);
        QCOMPARE(button(&f.view, "eyeCalib")->text(), calib);
        QCOMPARE(f.view.pxPerMm(), used);
        QCOMPARE(button(&f.view, "eyeStart")->isEnabled(), n > 0);
        f.start();
        QCOMPARE(f.view.currentPage(), n > 0 ? 1 : 0);
        // The estimate standing in for the calibration is stored with the first test.
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::eyeCarePxPerMm), n > 0 ? used : stored);
    }

    void introOffersTheDistancesAndReadsTheStoredOne()
    {
        Test::TestProfile profile;
        Core::ConfigManager::instance()->write(Core::Keys::eyeCareDistanceCm, 100);
        EyeCareView view;
        auto* combo = view.findChild<QComboBox*>(QStringLiteral("eyeDistance"));
        QCOMPARE(combo->count(), 4);
        QCOMPARE(combo->itemText(0), QStringLiteral("40 厘米"));
        QCOMPARE(combo->currentData().toInt(), 100);
        Core::ConfigManager::instance()->write(Core::Keys::eyeCareDistanceCm, 55);
        view.showIntro();
        QCOMPARE(combo->currentData().toInt(), 60);
    }

    void wrongAnswersRestartTheRowAndTheThirdEndsTheTest()
    {
        Fixture f(3.78);
        auto* canvas = f.view.findChild<EyeChartCanvas*>(QStringLiteral("eyeCanvas"));
        // Arrows do nothing before the test.
        QCOMPARE(f.view.probeExpectedDirection(), -1);
        QTest::keyClick(&f.view, Qt::Key_Up);
        QCOMPARE(f.view.currentPage(), 0);

        const int balance = Core::ConfigManager::instance()->pointsBalance();
        // The intro announces the levels the test draws, though it laid the chart out unseen.
        const int announced = f.view.levels().size();
        QCOMPARE(labelText(&f.view, "eyeIntroInfo"), QStringLiteral("按这块屏幕和这个距离，最多能测到第 %1 关").arg(announced));
        f.start();
        QCOMPARE(f.view.window()->focusWidget(), &f.view);
        QCOMPARE(labelText(&f.view, "eyeLevel"), QStringLiteral("第 1 / %1 关").arg(announced));
        QCOMPARE(canvas->letterSize(), f.view.levels().first().size);
        QVERIFY(canvas->directions().size() >= 2);
        QTest::keyClick(&f.view, Fixture::arrowFor(f.view.probeExpectedDirection()));
        QCOMPARE(canvas->position(), 1);
        f.play(0, 1);
        QCOMPARE(labelText(&f.view, "eyeFeedback"), QStringLiteral("答错了，这一排从头再来 —— 这一关还能错 2 次"));
        QCOMPARE(canvas->position(), 0);
        QCOMPARE(f.view.wrongAnswers(), 1);
        // A right answer clears the message; the count holds for the level.
        QTest::keyClick(&f.view, Fixture::arrowFor(f.view.probeExpectedDirection()));
        QCOMPARE(labelText(&f.view, "eyeFeedback"), QString());
        f.play(0, 2);

        QCOMPARE(f.view.currentPage(), 2);
        QCOMPARE(labelText(&f.view, "eyeResultTitle"), QStringLiteral("过到第 0 关"));
        QCOMPARE(labelText(&f.view, "eyeVerdict"), QStringLiteral("新纪录！+2 分"));
        QCOMPARE(labelText(&f.view, "eyeResultBest"), QStringLiteral("最好成绩：第 0 关"));
        QVERIFY(f.view.findChild<QLabel*>(QStringLiteral("eyeFarHint"))->isHidden());
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::eyeCareBest), 0);
        QCOMPARE(Core::ConfigManager::instance()->pointsBalance() - balance, 2);
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::eyeCareDistanceCm), 60);
        QCOMPARE(burstAfterTest(), QString());
        QCOMPARE(f.view.probeExpectedDirection(), -1);
        QTest::keyClick(&f.view, Qt::Key_Left);
        QCOMPARE(f.view.currentPage(), 2);
    }

    void passingEveryLevelShowsTheFarHintUntilATestFails()
    {
        Fixture f(3.78);
        f.start();
        f.play(f.view.levels().size(), 0);
        QCOMPARE(f.view.currentPage(), 2);
        QCOMPARE(labelText(&f.view, "eyeResultTitle"), QStringLiteral("全部通关！"));
        QVERIFY(f.view.findChild<QLabel*>(QStringLiteral("eyeFarHint"))->isVisible());
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::eyeCareBest), f.view.levels().size());

        button(&f.view, "eyeAgain")->click();
        QCOMPARE(f.view.currentPage(), 1);
        QCOMPARE(f.view.currentLevel(), 0);
        f.play(1, 3);
        QCOMPARE(labelText(&f.view, "eyeResultTitle"), QStringLiteral("过到第 1 关"));
        QCOMPARE(labelText(&f.view, "eyeVerdict"), QStringLiteral("没超过最好成绩，这局不加分"));
        QVERIFY(f.view.findChild<QLabel*>(QStringLiteral("eyeFarHint"))->isHidden());
    }

    void beatingTheBestBurstsByTheMargin_data()
    {
        QTest::addColumn<int>("passed");
        QTest::addColumn<QString>("burst");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<int>("bestAfter");
        QTest::newRow("by 2") << 5 << "big" << "新纪录！+2 分" << 5;
        QTest::newRow("by 1") << 4 << "small" << "新纪录！+2 分" << 4;
        QTest::newRow("equal") << 3 << "" << "没超过最好成绩，这局不加分" << 3;
    }

    void beatingTheBestBurstsByTheMargin()
    {
        QFETCH(int, passed);
        QFETCH(QString, burst);
        QFETCH(QString, verdict);
        QFETCH(int, bestAfter);
        Fixture f(3.78, 3.78, 3);
        QCOMPARE(labelText(&f.view, "eyeIntroBest"), QStringLiteral("最好成绩：第 3 关"));
        f.start();
        f.play(passed, 3);
        QCOMPARE(labelText(&f.view, "eyeVerdict"), verdict);
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::eyeCareBest), bestAfter);
        QCOMPARE(burstAfterTest(), burst);
    }

    void selfTestStoresNothing()
    {
        qputenv("MB_EYECARE_SPIKE", "1");
        Fixture f(0.0, 3.78);
        const int balance = Core::ConfigManager::instance()->pointsBalance();
        f.view.findChild<QComboBox*>(QStringLiteral("eyeDistance"))->setCurrentIndex(3);
        f.start();
        f.play(2, 3);
        QCOMPARE(labelText(&f.view, "eyeVerdict"), QStringLiteral("新纪录！+2 分"));
        Core::ConfigManager* config = Core::ConfigManager::instance();
        QCOMPARE(config->read(Core::Keys::eyeCareBest), -1);
        QCOMPARE(config->read(Core::Keys::eyeCarePxPerMm), 0.0);
        QCOMPARE(config->read(Core::Keys::eyeCareDistanceCm), 60);
        QCOMPARE(config->pointsBalance(), balance);
    }

    void calibrationDialogClampsAndReadsTheSlider_data()
    {
        QTest::addColumn<int>("initial");
        QTest::addColumn<int>("start");
        QTest::newRow("below") << 100 << 150;
        QTest::newRow("above") << 800 << 700;
        QTest::newRow("inside") << 324 << 324;
    }

    void calibrationDialogClampsAndReadsTheSlider()
    {
        QFETCH(int, initial);
        QFETCH(int, start);
        CalibDialog dialog(initial);
        QCOMPARE(dialog.slider()->value(), start);
        QCOMPARE(dialog.ruler()->cardPx(), start);
        QCOMPARE(dialog.pxPerMm(), start / 85.6);
        const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
        QCOMPARE(dialog.infoLabel()->text(), QStringLiteral("对好了的话，这块屏大约 %1 英寸宽")
                                                 .arg(screenWidth / (start / 85.6) / 25.4, 0, 'f', 1));
        dialog.slider()->setValue(324);
        QCOMPARE(dialog.ruler()->cardPx(), 324);
        QVERIFY(qAbs(dialog.pxPerMm() - 3.785) < 0.0001);
        // The figure for a 1920 px wide screen.
        QCOMPARE(QString::number(1920 / dialog.pxPerMm() / 25.4, 'f', 1), QStringLiteral("20.0"));
    }

    void acceptedCalibrationIsStoredAndClosedOneChangesNothing()
    {
        Fixture f(0.0, 3.6);
        QPushButton* calib = button(&f.view, "eyeCalib");
        int opened = -1;
        whenCalibrationOpens([&opened](CalibDialog* dialog) {
            opened = dialog->slider()->value();
            dialog->close();
        });
        calib->click();
        QCOMPARE(opened, 308);   // 3.6 px/mm on the card's 85.6 mm
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::eyeCarePxPerMm), 0.0);
        QCOMPARE(calib->text(), QStringLiteral("先校准屏幕"));
        QCOMPARE(f.view.pxPerMm(), 3.6);

        whenCalibrationOpens([](CalibDialog* dialog) {
            dialog->slider()->setValue(324);
            dialog->findChild<QPushButton*>(QStringLiteral("calibDone"))->click();
        });
        calib->click();
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::eyeCarePxPerMm), 324 / 85.6);
        QCOMPARE(f.view.pxPerMm(), 324 / 85.6);
        QCOMPARE(calib->text(), QStringLiteral("重新校准"));
        QCOMPARE(labelText(&f.view, "eyeIntroInfo"),
                 QStringLiteral("按这块屏幕和这个距离，最多能测到第 %1 关").arg(f.view.levels().size()));
    }

    void calibrationStartsFromTheEstimateWhenTheCurrentValueDrawsNothing()
    {
        qputenv("MB_EYECARE_SPIKE", "1");
        Fixture f(0.005, 0.006);
        QVERIFY(f.view.levels().isEmpty());
        Platform::simSetPxPerMmEstimate(4.0);
        int opened = -1;
        whenCalibrationOpens([&opened](CalibDialog* dialog) {
            opened = dialog->slider()->value();
            dialog->findChild<QPushButton*>(QStringLiteral("calibDone"))->click();
        });
        button(&f.view, "eyeCalib")->click();
        QCOMPARE(opened, 342);
        // The user's own measurement is kept even in the self-test.
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::eyeCarePxPerMm), 342 / 85.6);
        QVERIFY(button(&f.view, "eyeStart")->isEnabled());
    }

    void pictures()
    {
        Fixture f(3.78);
        QVERIFY(f.view.grab().save(outDir() + QStringLiteral("/eyecare-intro.png")));
        f.start();
        f.play(1, 0);
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(&f.view, Fixture::arrowFor(f.view.probeExpectedDirection()));
        const QImage test = f.view.grab().toImage();
        QVERIFY(test.save(outDir() + QStringLiteral("/eyecare-test.png")));
        // The marker under the third letter is drawn in its orange.
        auto* canvas = f.view.findChild<EyeChartCanvas*>(QStringLiteral("eyeCanvas"));
        const QImage chart = canvas->grab().toImage();
        bool orange = false;
        for (int y = 0; y < chart.height() && !orange; ++y)
            for (int x = 0; x < chart.width() && !orange; ++x)
                orange = chart.pixelColor(x, y) == QColor(255, 140, 66);
        QVERIFY(orange);
        f.play(2, 3);
        QVERIFY(f.view.grab().save(outDir() + QStringLiteral("/eyecare-result.png")));

        CalibDialog dialog(340);
        dialog.show();
        QVERIFY(dialog.grab().save(outDir() + QStringLiteral("/eyecare-calibration.png")));
    }
};

MB_TEST_MAIN(EyeCareViewTest)
#include "EyeCareViewTest.moc"
