#include "stats/MoodCurve.h"
#include "stats/StatsPanel.h"
#include "stats/StatsPosters.h"
#include "stats/UsageStats.h"

#include "companion/NeedSystem.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "stats/StatsTexts.h"
#include "tools/DiaryManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Texts::text;

namespace {

QLabel* styledLabel(const QString& content, const char* style)
{
    auto* label = new QLabel(content);
    label->setStyleSheet(QString::fromLatin1(style));
    return label;
}

const char kCaptionStyle[] = "font-weight: bold; color: #333; font-size: 13px;";
const char kChipStyle[] = "color: #666; font-size: 12px; padding: 4px 8px; background: #f9f9f9; border-radius: 4px;";
const char kMarkStyle[] = "font-size: 16px; font-weight: bold; background: transparent; color: %1;";

void setCheckMark(QLabel* mark, bool done)
{
    mark->setText(text(done ? Texts::StatsCheckDone : Texts::StatsCheckOpen));
    mark->setStyleSheet(QString::fromLatin1(kMarkStyle).arg(done ? QStringLiteral("#27ae60") : QStringLiteral("#ccc")));
}

QString emotionsText()
{
    const QMap<QString, int> counts = Core::DiaryManager::instance()->emotionCounts(7);
    QStringList parts;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > 0)
            parts << Core::DiaryManager::emotionLabel(it.key()) + QString::number(it.value());
    return parts.isEmpty() ? text(Texts::StatsNoEmotion) : parts.join(QStringLiteral(" · "));
}

} // namespace

QWidget* StatsPanel::buildCompanionPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 10);
    layout->setSpacing(6);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(styledLabel(text(Texts::StatsCompanionCaption), kCaptionStyle));
    header->addStretch();
    QPushButton* share = makeShareButton(page);
    connect(share, &QPushButton::clicked, this, &StatsPanel::shareCompanion);
    header->addWidget(share);
    layout->addLayout(header);

    addStatRow(layout, text(Texts::StatsRowDays), &m_daysValue);
    addStatRow(layout, text(Texts::StatsRowStreak), &m_streakValue);
    addStatRow(layout, text(Texts::StatsRowActive), &m_activeValue);
    addStatRow(layout, text(Texts::StatsRowChat), &m_chatValue);
    addStatRow(layout, text(Texts::StatsRowReminder), &m_reminderValue);
    addStatRow(layout, text(Texts::StatsRowPoints), &m_pointsValue);
    addStatRow(layout, text(Texts::StatsRowSatiety), &m_satietyValue);
    addStatRow(layout, text(Texts::StatsRowEnergy), &m_energyValue);
    addStatRow(layout, text(Texts::StatsRowMood), &m_moodValue);
    addStatRow(layout, text(Texts::StatsRowInteraction), &m_interactionValue);
    addStatRow(layout, text(Texts::StatsRowEmotion), &m_emotionValue);

    layout->addWidget(styledLabel(text(Texts::StatsWeekCaption), kCaptionStyle));
    auto* week = new QHBoxLayout;
    week->setSpacing(8);
    for (QLabel** label : {&m_weekActiveLabel, &m_weekCharsLabel, &m_weekClickLabel}) {
        *label = styledLabel(QString(), kChipStyle);
        week->addWidget(*label);
    }
    layout->addLayout(week);
    layout->addStretch();
    return page;
}

void StatsPanel::addStatRow(QVBoxLayout* into, const QString& name, QLabel** value)
{
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("statCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // Named, so the frame stays on the card instead of boxing each label inside it.
    card->setStyleSheet(QStringLiteral("QWidget#statCard { background: #fafafa; border: 1px solid #eee; border-radius: 8px; }"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 5, 12, 5);
    row->setSpacing(8);
    row->addWidget(styledLabel(name, "font-size: 13px; color: #555;"));
    row->addStretch();
    *value = styledLabel(QString(), "font-size: 15px; font-weight: bold; color: #ff8c42;");
    row->addWidget(*value);
    into->addWidget(card);
}

QWidget* StatsPanel::buildCheckinPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(8);

    layout->addWidget(styledLabel(text(Texts::StatsCheckinTitle), "font-size: 18px; font-weight: bold; color: #333;"));
    layout->addSpacing(2);

    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("checkCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("QWidget#checkCard { background: #fff; border: 1px solid #eee; border-radius: 8px; }"));
    auto* marks = new QHBoxLayout(card);
    marks->setContentsMargins(8, 10, 8, 10);
    marks->setSpacing(4);
    addCheckItem(marks, text(Texts::StatsCheckRead), &m_readMark);
    addCheckItem(marks, text(Texts::StatsCheckMood), &m_moodMark);
    addCheckItem(marks, text(Texts::StatsCheckTask), &m_taskMark);
    addCheckItem(marks, text(Texts::StatsCheckPomo), &m_pomoMark);
    layout->addWidget(card);

    m_checkProgress = styledLabel(QString(), "color: #ff8c42; font-size: 13px; font-weight: bold;");
    layout->addWidget(m_checkProgress);
    layout->addSpacing(6);

    layout->addWidget(styledLabel(text(Texts::StatsMoodCaption), "font-size: 14px; font-weight: bold; color: #555;"));
    m_moodCurve = new MoodCurve;
    m_moodCurve->setMinimumHeight(90);
    m_moodCurve->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_moodCurve);
    m_moodPlaceholder = styledLabel(text(Texts::StatsMoodPlaceholder), "color: #aaa; font-size: 12px;");
    m_moodPlaceholder->setWordWrap(true);
    layout->addWidget(m_moodPlaceholder);
    layout->addStretch();
    return page;
}

void StatsPanel::addCheckItem(QHBoxLayout* into, const QString& name, QLabel** mark)
{
    auto* column = new QWidget;
    auto* box = new QVBoxLayout(column);
    box->setContentsMargins(4, 2, 4, 2);
    box->setSpacing(2);
    QLabel* title = styledLabel(name, "font-size: 12px; color: #888; background: transparent;");
    title->setAlignment(Qt::AlignCenter);
    box->addWidget(title);
    *mark = styledLabel(QString(), "font-size: 16px; font-weight: bold; background: transparent;");
    (*mark)->setAlignment(Qt::AlignCenter);
    box->addWidget(*mark);
    into->addWidget(column, 1);
}

void StatsPanel::refreshCompanion()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QDate today = Core::Clock::today();
    m_daysValue->setText(text(Texts::StatsDaysValue).arg(daysTogether(config->read(Core::Keys::firstRunDate), today)));
    m_streakValue->setText(text(Texts::StatsDayCount).arg(config->read(Core::Keys::streak)));
    m_activeValue->setText(text(Texts::StatsMinutes).arg(UsageStats::today().activeSeconds / 60));
    m_reminderValue->setText(text(Texts::StatsTimes).arg(config->read(Core::Keys::reminderCount)));
    m_chatValue->setText(text(Texts::StatsLines).arg(config->read(Core::Keys::chatCount)));
    m_pointsValue->setText(text(Texts::StatsPoints).arg(config->pointsBalance()));
    Core::NeedSystem* needs = Core::NeedSystem::instance();
    m_satietyValue->setText(text(Texts::StatsNeed).arg(needs->satiety()));
    m_energyValue->setText(text(Texts::StatsNeed).arg(needs->energy()));
    m_moodValue->setText(text(Texts::StatsNeed).arg(needs->mood()));
    m_interactionValue->setText(text(Texts::StatsPoints).arg(config->interactionPointsToday()));
    m_emotionValue->setText(emotionsText());
}

void StatsPanel::refreshCheckins()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QDate today = Core::Clock::today();
    const bool done[] = {
        config->read(Core::Keys::dailyReadDate) == today,
        config->read(Core::Keys::moodLastDate) == today,
        config->dailyCount(Core::Keys::tasksDone.count.name(), Core::Keys::tasksDone.date.name()) > 0,
        config->read(Core::Keys::pomoDate) == today,
    };
    QLabel* const marks[] = {m_readMark, m_moodMark, m_taskMark, m_pomoMark};
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        setCheckMark(marks[i], done[i]);
        count += done[i] ? 1 : 0;
    }
    m_checkProgress->setText(text(Texts::StatsCheckProgress).arg(count));
}

void StatsPanel::refreshMoodCurve()
{
    const QList<MoodPoint> points = parseMoodHistory(Core::ConfigManager::instance()->read(Core::Keys::moodHistory));
    if (points.size() >= 2) {
        m_moodCurve->setPoints(points);
        m_moodCurve->show();
        m_moodPlaceholder->hide();
    } else {
        m_moodPlaceholder->show();
    }
}
