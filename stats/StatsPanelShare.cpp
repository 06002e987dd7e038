#include "stats/StatsPanel.h"
#include "stats/StatsPosters.h"
#include "stats/UsageStats.h"

#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "stats/StatsTexts.h"
#include "tools/DiaryManager.h"
#include "ui/ShareDialog.h"
#include "ui/SharePoster.h"

#include <QPushButton>

namespace {
constexpr int kPosterWidth = 480;
constexpr int kPosterHeight = 720;
} // namespace

QPushButton* makeShareButton(QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(Texts::StatsShare), parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(22);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; border-radius: 11px; padding: 2px 14px; color: #EC6684; background: #FCE9EC;"
        " font-size: 12px; }"
        "QPushButton:hover { background: #F6D5DB; }"));
    return button;
}

ShareDialog* showStatsPoster(QWidget* parent, const PosterSpec& spec, const QString& title)
{
    const QString link = ShareDialog::defaultShareLink();
    const QImage image = paintSharePoster(spec, link, kPosterWidth, kPosterHeight);
    return ShareDialog::showNew(image, title, link, parent);
}

void StatsPanel::shareToday()
{
    UsageStats::ensureToday();
    const PosterSpec spec = todayPoster(UsageStats::today());
    showStatsPoster(this, spec, spec.title);
}

void StatsPanel::shareHistory()
{
    UsageStats::ensureToday();
    const PosterSpec spec = historyPoster(UsageStats::today(), UsageStats::history(), Core::Clock::today());
    showStatsPoster(this, spec, spec.title);
}

void StatsPanel::shareCompanion()
{
    UsageStats::ensureToday();
    Core::ConfigManager* config = Core::ConfigManager::instance();
    CompanionFigures figures;
    figures.daysTogether = daysTogether(config->read(Core::Keys::firstRunDate), Core::Clock::today());
    figures.streak = config->read(Core::Keys::streak);
    figures.activeMinutes = UsageStats::today().activeSeconds / 60;
    figures.chats = config->read(Core::Keys::chatCount);
    figures.reminders = config->read(Core::Keys::reminderCount);
    figures.points = config->pointsBalance();
    figures.diaryStreak = Core::DiaryManager::instance()->streakDays();
    figures.interactionPoints = config->interactionPointsToday();
    const PosterSpec spec = companionPoster(figures);
    showStatsPoster(this, spec, spec.title);
}
