// The vision-test walk: the chart table, a free-standing vision test through calibration, answers
// and results, card 0 of the games hub and the health reminders, then the mini-game walk.
#include "selftest/EarlyWalks.h"

#include "core/Logger.h"
#include "games/EyeCareView.h"
#include "games/GamesTexts.h"
#include "games/Optotypes.h"
#include "selftest/MiniGameWalk.h"
#include "selftest/SpikeSteps.h"
#include "tools/FuncWindow.h"
#include "tools/ToolsTexts.h"
#include "windows/SettingsPanel.h"
#include "windows/WindowsTexts.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr double FallbackPxPerMm = 3.61;
constexpr int ChartHeight = 320;
constexpr int RowWidth = 512;
constexpr int RightAnswersPerRow = 6;
constexpr int MostRightAnswers = 200;
constexpr int RemindersRow = 3;

void logEye(const QString& line)
{
    logInfo(LogCategory::SpikeEye, line);
}

void grabLogged(QWidget* widget, const QString& label, const QString& name)
{
    const bool ok = SelfTest::saveGrab(widget, name);
    logEye(QStringLiteral("grab %1 -> %2 ok=%3").arg(label, SelfTest::outputPath(name)).arg(int(ok)));
}

void logChartTable()
{
    for (double pxPerMm : {3.61, 5.56, 11.11}) {
        for (int distance : {40, 60, 80, 100}) {
            const QVector<OptotypeSize> levels = computeOptotypeSizes(pxPerMm, distance, ChartHeight);
            QStringList heights;
            QStringList perRow;
            for (const OptotypeSize& level : levels) {
                heights << QString::number(level.size);
                perRow << QString::number(lettersPerRow(level.size, RowWidth));
            }
            logEye(QStringLiteral("pxPerMm=%1 dist=%2cm levels=%3 h=[%4] perRow=[%5]")
                       .arg(pxPerMm, 0, 'g', 6)
                       .arg(distance)
                       .arg(levels.size())
                       .arg(heights.join(QLatin1Char(',')), perRow.join(QLatin1Char(','))));
        }
    }
}

void answer(EyeCareView* view, bool right)
{
    const int expected = view->probeExpectedDirection();
    if (expected < 0 || expected > 3)
        return;
    const int index = right ? expected : (expected + 1) % 4;
    if (QPushButton* button = spikeFirstButtonByText(view, SelfTest::text(Texts::EyeDirections[index])))
        button->click();
}

void reminderRowGrab(const QPointer<SettingsPanel>& panel)
{
    if (!panel)
        return;
    const bool ok = SelfTest::saveGrab(panel, QStringLiteral("eyecare_6_reminderrow.png"));
    logEye(QStringLiteral("grab reminder row -> %1 ok=%2")
               .arg(SelfTest::outputPath(QStringLiteral("eyecare_6_reminderrow.png")))
               .arg(int(ok)));
    logEye(QStringLiteral("reminder row done"));
    spikePlayHub();
}

void spikeEyeReminderRow()
{
    auto* panel = new SettingsPanel(nullptr);
    panel->resize(900, 640);
    if (auto* nav = panel->findChild<QListWidget*>())
        nav->setCurrentRow(RemindersRow);
    panel->show();
    QTimer::singleShot(600, panel, [panel] {
        int clicked = 0;
        for (QToolButton* button : panel->findChildren<QToolButton*>()) {
            if (button->text().contains(SelfTest::text(Texts::SettingsHealthSection))) {
                button->click();
                ++clicked;
            }
        }
        logEye(QStringLiteral("expanded health groups: %1").arg(clicked));
        QTimer::singleShot(300, panel, [guard = QPointer<SettingsPanel>(panel)] { reminderRowGrab(guard); });
    });
}

void hubStep(FuncWindow* window)
{
    QPushButton* entry = spikeFirstButtonByText(window, SelfTest::text(Texts::ToolsNavShowcase));
    if (!entry) {
        logEye(QStringLiteral("sidebar item not found -- index/order mismatch?"));
        SelfTest::quitAfter(0);
        return;
    }
    entry->click();
    QTimer::singleShot(250, window, [window] {
        const bool ok = SelfTest::saveGrab(window, QStringLiteral("eyecare_4_hub.png"));
        logEye(QStringLiteral("grab hub -> %1 ok=%2")
                   .arg(SelfTest::outputPath(QStringLiteral("eyecare_4_hub.png")))
                   .arg(int(ok)));
        auto* card = window->findChild<QPushButton*>(QStringLiteral("playCard0"));
        if (!card) {
            logEye(QStringLiteral("playCard0 not found"));
            SelfTest::quitAfter(0);
            return;
        }
        card->click();
        QTimer::singleShot(250, window, [window] {
            const bool embedded = SelfTest::saveGrab(window, QStringLiteral("eyecare_5_embedded.png"));
            logEye(QStringLiteral("grab embedded -> %1 ok=%2")
                       .arg(SelfTest::outputPath(QStringLiteral("eyecare_5_embedded.png")))
                       .arg(int(embedded)));
            logEye(QStringLiteral("funcwindow part done"));
            spikeEyeReminderRow();
        });
    });
}

void testStep(EyeCareView* view)
{
    grabLogged(view, QStringLiteral("test"), QStringLiteral("eyecare_1_test.png"));
    answer(view, true);
    answer(view, true);
    grabLogged(view, QStringLiteral("row partial"), QStringLiteral("eyecare_1b_row_partial.png"));
    for (int r = 1; r <= 3; ++r) {
        for (int i = 0; i < RightAnswersPerRow; ++i)
            answer(view, true);
        if (view->probeExpectedDirection() < 0)
            break;
        grabLogged(view, QStringLiteral("row deeper"), QStringLiteral("eyecare_1c_row_%1.png").arg(r));
    }
    answer(view, false);
    grabLogged(view, QStringLiteral("wrong feedback"), QStringLiteral("eyecare_1d_wrong.png"));
    answer(view, false);
    answer(view, false);
    grabLogged(view, QStringLiteral("result"), QStringLiteral("eyecare_2_result.png"));

    const int shares = spikeFindButtonByText(view, SelfTest::text(Texts::PlayShare));
    const int saves = spikeFindButtonByText(view, SelfTest::text(Texts::PlaySnap));
    logEye(QStringLiteral("result share clicks: %1, save clicks: %2").arg(shares).arg(saves));
    if (spikeFindButtonByText(view, SelfTest::text(Texts::PlayAgain)) == 0) {
        logEye(QStringLiteral("EC_AGAIN not found -- cleared-path grab skipped"));
    } else {
        for (int i = 0; i < MostRightAnswers && view->probeExpectedDirection() >= 0; ++i)
            answer(view, true);
        grabLogged(view, QStringLiteral("result cleared"), QStringLiteral("eyecare_2b_result_cleared.png"));
    }
    logEye(QStringLiteral("standalone pages done"));

    auto* window = new FuncWindow(nullptr);
    window->resize(680, 440);
    window->show();
    QTimer::singleShot(600, window, [window] { hubStep(window); });
}

void setupStep(EyeCareView* view)
{
    const bool ok = SelfTest::saveGrab(view, QStringLiteral("eyecare_0_setup.png"));
    logEye(QStringLiteral("grab setup -> %1 ok=%2")
               .arg(SelfTest::outputPath(QStringLiteral("eyecare_0_setup.png")))
               .arg(int(ok)));
    QPushButton* calibrate = spikeFirstButtonByText(view, SelfTest::text(Texts::EyeCalibFirst));
    if (!calibrate)
        calibrate = spikeFirstButtonByText(view, SelfTest::text(Texts::EyeCalibAgain));
    if (!calibrate) {
        logEye(QStringLiteral("calibration button not found"));
    } else {
        // Fires inside the dialog's own event loop; the click below returns once it has closed.
        QTimer::singleShot(400, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) {
                logEye(QStringLiteral("no modal widget for calibration"));
                return;
            }
            const bool saved = SelfTest::saveGrab(dialog, QStringLiteral("eyecare_3_calib.png"));
            logEye(QStringLiteral("grab calib -> %1 ok=%2 size=%3x%4")
                       .arg(SelfTest::outputPath(QStringLiteral("eyecare_3_calib.png")))
                       .arg(int(saved))
                       .arg(dialog->width())
                       .arg(dialog->height()));
            dialog->close();
        });
        calibrate->click();
    }
    QPushButton* start = spikeFirstButtonByText(view, SelfTest::text(Texts::EyeStart));
    if (!start) {
        logEye(QStringLiteral("EC_START not found -- UI not built?"));
        SelfTest::quitAfter(0);
        return;
    }
    const QList<QLabel*> labels = view->findChildren<QLabel*>();
    for (int k = 0; k < labels.size(); ++k)
        logEye(QStringLiteral("setupLabel[%1] \"%2\"").arg(k).arg(labels.at(k)->text()));
    if (!start->isEnabled()) {
        logEye(QStringLiteral("start disabled (stored calibration draws 0 levels) -- forcing pxPerMm=3.61 for the "
                              "next two grabs"));
        view->setPxPerMm(FallbackPxPerMm);
    }
    start->click();
    QTimer::singleShot(150, view, [view] { testStep(view); });
}

} // namespace

void spikeEyeCare()
{
    logChartTable();
    auto* view = new EyeCareView(nullptr);
    view->resize(560, 470);
    view->show();
    QTimer::singleShot(700, view, [view] { setupStep(view); });
}
