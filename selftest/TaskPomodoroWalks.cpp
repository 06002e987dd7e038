// The task-window and pomodoro walks: a tools window of their own beside the normal run.
#include "selftest/LateWalks.h"

#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/SettingsKeys.h"
#include "effects/AmbiencePlayer.h"
#include "selftest/SpikeSteps.h"
#include "tools/FuncWindow.h"
#include "tools/ToolsTexts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int SideBarEntries = 7;
constexpr int PomodoroEntry = 1;

void logPomo(const QString& line)
{
    logInfo(LogCategory::SpikePomo, line);
}

// Visible as the widget itself says, so a window kept off the screen still counts.
bool spikePomoClick(QWidget* window, const QString& text)
{
    QPushButton* button = spikeFirstButtonByText(window, text, true);
    if (button)
        button->click();
    return button;
}

QString playingNow()
{
    return QString::number(int(Desktop::AmbiencePlayer::instance()->isPlaying()));
}

void pomoSound(FuncWindow* window)
{
    const bool started = spikePomoClick(window, SelfTest::text(Texts::PomoStart));
    logPomo(QStringLiteral("click 开始=%1 playing=%2").arg(int(started)).arg(playingNow()));
    QTimer::singleShot(4000, window, [] {
        logPomo(QStringLiteral("4s in playing=%1 pos=%2ms")
                    .arg(playingNow())
                    .arg(Desktop::AmbiencePlayer::instance()->position()));
    });
    QTimer::singleShot(6000, window, [window] {
        const bool reset = spikePomoClick(window, SelfTest::text(Texts::PomoReset));
        logPomo(QStringLiteral("click 重置=%1 playing=%2").arg(int(reset)).arg(playingNow()));
        logPomo(QStringLiteral("done"));
    });
}

} // namespace

void spikeTaskWin(FuncWindow* window)
{
    QPushButton* entry = spikeFirstButtonByText(window, SelfTest::text(Texts::ToolsNavTimed));
    if (!entry) {
        logInfo(LogCategory::SpikeTaskWin, QStringLiteral("sidebar item not found"));
        return;
    }
    entry->click();
    // Closing only hides the tools window, so the grab still has something to render.
    QTimer::singleShot(400, [guard = QPointer<FuncWindow>(window)] {
        if (!guard)
            return;
        const bool saved = SelfTest::saveGrab(guard, QStringLiteral("tasklist.png"));
        logInfo(LogCategory::SpikeTaskWin, QStringLiteral("task list grabbed=%1").arg(int(saved)));
    });
}

void spikePomo(MainWindow*, bool second)
{
    // Before the window exists: its pomodoro page reads the soundscape as it is built.
    if (second)
        Core::ConfigManager::instance()->write(Core::Keys::pomodoroAmbience, QStringLiteral("rain"));
    auto* window = new FuncWindow(nullptr);
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->show();
    for (QButtonGroup* group : window->findChildren<QButtonGroup*>()) {
        if (group->buttons().size() == SideBarEntries && group->button(PomodoroEntry))
            group->button(PomodoroEntry)->click();
    }
    QTimer::singleShot(500, window, [window, second] {
        const QPixmap picture = window->grab();
        const QString path = SelfTest::outputPath(QStringLiteral("pomo_spike.png"));
        const bool saved = picture.save(path, "PNG");
        logPomo(QStringLiteral("grab %1x%2 -> %3 saved=%4")
                    .arg(picture.width())
                    .arg(picture.height())
                    .arg(path)
                    .arg(int(saved)));
        if (second)
            pomoSound(window);
    });
}
