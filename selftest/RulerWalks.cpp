// The ruler walks: the screen ruler reached from the tools window, and opened over the running program.
#include "selftest/EarlyWalks.h"
#include "selftest/LateWalks.h"

#include "command/RulerOverlay.h"
#include "core/Logger.h"
#include "selftest/SpikeSteps.h"
#include "tools/FuncWindow.h"
#include "tools/ToolsTexts.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace {

void logRuler(const QString& line)
{
    logInfo(LogCategory::SpikeRuler, line);
}

int clickToolButtons(QWidget* root, const QString& text)
{
    int clicked = 0;
    for (QToolButton* button : root->findChildren<QToolButton*>()) {
        if (button->isVisible() && button->text() == text) {
            button->click();
            ++clicked;
        }
    }
    return clicked;
}

void closeActiveWindow()
{
    QWidget* active = QApplication::activeWindow();
    logRuler(QStringLiteral("close overlay: active=%1").arg(active ? active->windowTitle() : QStringLiteral("<none>")));
    if (active)
        active->close();
}

void rulerPage(const QPointer<FuncWindow>& window)
{
    if (!window)
        return;
    const bool saved = SelfTest::saveGrab(window, QStringLiteral("ruler_2_page.png"));
    logRuler(QStringLiteral("grab ruler page ok=%1").arg(int(saved)));
    const int hits = spikeFindButtonByText(window, SelfTest::text(Texts::RulerLauncherLength));
    logRuler(QStringLiteral("click open button: %1 hit(s)").arg(hits));
    QTimer::singleShot(2100,
                       [] { spikeGrabPrimaryScreen(SelfTest::outputPath(QStringLiteral("ruler_before_close.png"))); });
    QTimer::singleShot(2200, closeActiveWindow);
    QTimer::singleShot(2800, [window] {
        const int angleHits =
            window ? spikeFindButtonByText(window, SelfTest::text(Texts::RulerLauncherAngle)) : 0;
        logRuler(QStringLiteral("click open-angle button: %1 hit(s)").arg(angleHits));
        spikeGrabPrimaryScreen(SelfTest::outputPath(QStringLiteral("ruler_reopen_t0.png")));
        QTimer::singleShot(500,
                           [] { spikeGrabPrimaryScreen(SelfTest::outputPath(QStringLiteral("ruler_reopen_t1.png"))); });
    });
}

void rulerTool(const QPointer<FuncWindow>& window)
{
    if (!window)
        return;
    const bool saved = SelfTest::saveGrab(window, QStringLiteral("ruler_1_tools.png"));
    logRuler(QStringLiteral("grab tools page ok=%1").arg(int(saved)));
    const int hits = clickToolButtons(window, SelfTest::text(Texts::ToolRuler));
    logRuler(QStringLiteral("click ruler tab: %1 hit(s)").arg(hits));
    if (hits != 1) {
        SelfTest::quitAfter(0);
        return;
    }
    QTimer::singleShot(300, [window] { rulerPage(window); });
}

} // namespace

void spikeRulerUi()
{
    auto* created = new FuncWindow(nullptr);
    created->resize(680, 440);
    created->show();
    logRuler(QStringLiteral("ui mode: window shown"));
    const QPointer<FuncWindow> window = created;
    QTimer::singleShot(700, [window] {
        const int hits = window ? spikeFindButtonByText(window, SelfTest::text(Texts::ToolsNavTools)) : 0;
        logRuler(QStringLiteral("click toolbox nav: %1 hit(s)").arg(hits));
        if (hits != 1) {
            SelfTest::quitAfter(0);
            return;
        }
        QTimer::singleShot(300, [window] { rulerTool(window); });
    });
}

void spikeRuler(MainWindow*)
{
    logRuler(QStringLiteral("opening ruler overlay"));
    RulerOverlay::open(false);
}
