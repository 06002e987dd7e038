#include "stats/HistoryBars.h"
#include "stats/StatsPanel.h"
#include "stats/StatsWording.h"
#include "stats/UsageStats.h"

#include "core/Clock.h"
#include "core/Texts.h"
#include "stats/StatsTexts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using Texts::text;

namespace {

constexpr int kTrendDays = 14;
constexpr int kRankingRows = 10;

const char kPillStyle[] =
    "QPushButton { background: #f7f7f7; border: 1px solid #d9d9d9; border-radius: 12px; padding: 4px 14px;"
    " font-size: 12px; color: #666; }"
    "QPushButton:hover { background: #ededed; border-color: #c8c8c8; }"
    "QPushButton:pressed { background: #e0e0e0; }"
    "QPushButton:checked { background: #ff8c42; border-color: #ff8c42; color: white; font-weight: bold; }";
const char kChipStyle[] = "color: #666; font-size: 12px; padding: 4px 8px; background: #f9f9f9; border-radius: 4px;";
const char kCaptionStyle[] = "font-weight: bold; color: #333; font-size: 13px;";
const char kSmallCaptionStyle[] = "color: #999; font-size: 11px;";
const char kBestRowStyle[] = "color:#ff8c42;font-weight:bold;";
const char kRowStyle[] = "color:#555;";

QLabel* styledLabel(const QString& content, const char* style)
{
    auto* label = new QLabel(content);
    label->setStyleSheet(QString::fromLatin1(style));
    return label;
}

struct DayTotal
{
    QString date;
    int total = 0;
};

QString todayText()
{
    return Core::Clock::now().toString(QStringLiteral("yyyy-MM-dd"));
}

// The key codes of today, most pressed first.
QList<int> rankedKeys()
{
    const QMap<int, int>& keys = UsageStats::today().keys;
    QList<int> codes = keys.keys();
    std::stable_sort(codes.begin(), codes.end(), [&](int a, int b) { return keys.value(a) > keys.value(b); });
    return codes;
}

QString dayLabel(const QString& date, const QString& today)
{
    if (date == today)
        return text(Texts::StatsTodayLabel);
    return date.mid(5) + QLatin1Char(' ')
           + weekdayName(QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).dayOfWeek());
}

} // namespace

QWidget* StatsPanel::buildKeysPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(6);

    auto* switchRow = new QHBoxLayout;
    switchRow->setSpacing(8);
    m_todayButton = new QPushButton(text(Texts::StatsToday));
    m_historyButton = new QPushButton(text(Texts::StatsHistory));
    for (QPushButton* button : {m_todayButton, m_historyButton}) {
        button->setCheckable(true);
        button->setStyleSheet(QString::fromLatin1(kPillStyle));
        switchRow->addWidget(button);
    }
    switchRow->addStretch();
    layout->addLayout(switchRow);

    m_keyViews = new QStackedWidget;
    m_keyViews->addWidget(buildTodayView());
    m_keyViews->addWidget(buildHistoryView());
    layout->addWidget(m_keyViews, 1);

    m_todayButton->setChecked(true);
    connect(m_todayButton, &QPushButton::clicked, this, [this] { showKeyView(0); });
    connect(m_historyButton, &QPushButton::clicked, this, [this] { showKeyView(1); });
    return page;
}

void StatsPanel::showKeyView(int view)
{
    m_keyViews->setCurrentIndex(view);
    m_todayButton->setChecked(view == 0);
    m_historyButton->setChecked(view == 1);
}

QWidget* StatsPanel::buildTodayView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    m_dateLabel = styledLabel(todayText(), "color: #999; font-size: 11px;");
    header->addWidget(m_dateLabel);
    header->addStretch();
    QPushButton* share = makeShareButton(view);
    connect(share, &QPushButton::clicked, this, &StatsPanel::shareToday);
    header->addWidget(share);
    layout->addLayout(header);

    m_totalLabel = styledLabel(QStringLiteral("0"), "font-size: 32px; font-weight: bold; color: #ff8c42;");
    m_totalLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_totalLabel);
    QLabel* totalCaption = styledLabel(text(Texts::StatsTotalKeys), "color: #666; font-size: 12px;");
    totalCaption->setAlignment(Qt::AlignCenter);
    layout->addWidget(totalCaption);

    auto* counts = new QHBoxLayout;
    counts->setSpacing(12);
    for (QLabel** label : {&m_copyLabel, &m_pasteLabel, &m_cutLabel, &m_clickLabel}) {
        *label = styledLabel(QString(), kChipStyle);
        counts->addWidget(*label);
    }
    layout->addLayout(counts);

    layout->addWidget(styledLabel(text(Texts::StatsRemarksCaption), kCaptionStyle));
    for (QLabel** label : {&m_charsRemark, &m_topKeyRemark, &m_nightRemark}) {
        *label = styledLabel(QString(), "color: #888; font-size: 12px; padding: 1px 0;");
        layout->addWidget(*label);
    }
    layout->addSpacing(12);
    layout->addWidget(styledLabel(text(Texts::StatsRankingCaption), kCaptionStyle));

    m_rankingLabel = styledLabel(QString(), "color: #555; font-size: 12px; line-height: 1.6;");
    m_rankingLabel->setWordWrap(true);
    m_rankingLabel->setMinimumHeight(0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->setWidget(m_rankingLabel);
    // setWidget turns the fill on; the panel's background shows through instead.
    scroll->viewport()->setAutoFillBackground(false);
    m_rankingLabel->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);
    layout->addStretch();
    return view;
}

QWidget* StatsPanel::buildHistoryView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(styledLabel(text(Texts::StatsWeekCaption), kCaptionStyle));
    header->addStretch();
    QPushButton* share = makeShareButton(view);
    connect(share, &QPushButton::clicked, this, &StatsPanel::shareHistory);
    header->addWidget(share);
    layout->addLayout(header);

    m_weekTotalLabel = styledLabel(QStringLiteral("0"), "font-size: 26px; font-weight: bold; color: #ff8c42;");
    m_weekTotalLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_weekTotalLabel);
    m_weekCompareLabel = styledLabel(QString(), "color: #888; font-size: 12px;");
    m_weekCompareLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_weekCompareLabel);
    m_weekBestLabel = styledLabel(QString(), "color: #ff8c42; font-size: 13px; font-weight: bold;");
    m_weekBestLabel->setWordWrap(true);
    layout->addWidget(m_weekBestLabel);

    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: #d0d0d0; border: none;"));
    layout->addWidget(line);
    layout->addSpacing(4);

    m_bestDayLabel = styledLabel(QString(), "color: #ff8c42; font-size: 13px; font-weight: bold;");
    m_bestDayLabel->setWordWrap(true);
    layout->addWidget(m_bestDayLabel);

    m_trendBox = new QWidget;
    auto* trend = new QVBoxLayout(m_trendBox);
    trend->setContentsMargins(0, 0, 0, 0);
    trend->setSpacing(2);
    trend->addWidget(styledLabel(text(Texts::StatsTrendCaption).arg(kTrendDays), kSmallCaptionStyle));
    m_historyBars = new HistoryBars;
    m_historyBars->setFixedHeight(112);
    trend->addWidget(m_historyBars);
    layout->addWidget(m_trendBox);

    layout->addWidget(styledLabel(text(Texts::StatsAllRecords).arg(UsageStats::kHistoryDays), kSmallCaptionStyle));
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    m_historyTable = styledLabel(QString(), "color: #555; font-size: 12px;");
    m_historyTable->setWordWrap(false);
    contentLayout->addWidget(m_historyTable);
    contentLayout->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
    return view;
}

void StatsPanel::refreshToday()
{
    const UsageToday& t = UsageStats::today();
    m_totalLabel->setText(QString::number(t.totalKeys));
    m_copyLabel->setText(text(Texts::StatsCopy) + QString::number(t.copy));
    m_pasteLabel->setText(text(Texts::StatsPaste) + QString::number(t.paste));
    m_cutLabel->setText(text(Texts::StatsCut) + QString::number(t.cut));
    m_clickLabel->setText(text(Texts::StatsClick) + QString::number(t.click));
}

void StatsPanel::refreshRanking()
{
    const UsageToday& t = UsageStats::today();
    const QList<int> codes = rankedKeys();

    QString chars = text(Texts::StatsCharsRemark).arg(t.charCount);
    if (t.charCount >= 500)
        chars += text(Texts::StatsCharsEssays).arg(t.charCount / 500);
    m_charsRemark->setText(chars);
    m_topKeyRemark->setText(codes.isEmpty() ? QString() : topKeyRemark(codes.first()));
    m_nightRemark->setText(t.nightKeys > 0 ? text(Texts::StatsNightRemark).arg(Core::Clock::now().time().hour())
                                           : QString());

    QString html = QStringLiteral("<table style='font-size:12px;color:#555;'>");
    for (int i = 0; i < std::min<int>(codes.size(), kRankingRows); ++i)
        html += QStringLiteral("<tr><td style='width:24px;color:#999;'>%1.</td><td style='width:80px;'>%2</td>"
                               "<td style='color:#ff8c42;font-weight:bold;'>x%3</td></tr>")
                    .arg(i + 1)
                    .arg(keyName(codes.at(i)))
                    .arg(t.keys.value(codes.at(i)));
    html += QStringLiteral("</table>");
    m_rankingLabel->setText(html);
}

void StatsPanel::refreshHistory()
{
    const QString today = todayText();
    QList<DayTotal> days{{today, UsageStats::today().totalKeys}};
    for (const UsageDay& day : UsageStats::history())
        days.append({day.date, day.totalKeys});

    const bool anyPresses = std::any_of(days.cbegin(), days.cend(), [](const DayTotal& d) { return d.total > 0; });
    if (!anyPresses) {
        m_bestDayLabel->setText(text(Texts::StatsNoHistory));
        m_trendBox->setVisible(false);
        m_historyTable->clear();
        return;
    }
    m_trendBox->setVisible(days.size() >= 2);

    int best = 0;
    for (int i = 1; i < days.size(); ++i)
        if (days.at(i).total > days.at(best).total)
            best = i;
    m_bestDayLabel->setText(
        text(Texts::StatsBestDay).arg(dayLabel(days.at(best).date, today)).arg(days.at(best).total));

    QList<HistoryBars::Bar> bars;
    for (int i = std::min<int>(days.size(), kTrendDays) - 1; i >= 0; --i) {
        const QDate date = QDate::fromString(days.at(i).date, QStringLiteral("yyyy-MM-dd"));
        bars.append({date, date.isValid() ? date.toString(QStringLiteral("MM-dd")) : QString(), days.at(i).total});
    }
    m_historyBars->setBars(bars);

    QString html = QStringLiteral("<table style='font-size:12px;color:#555;'>");
    for (int i = 0; i < days.size(); ++i) {
        const bool isBest = i == best;
        html += QStringLiteral("<tr><td style='padding:4px 2px;%1'>%2%3</td><td align='right' style='%1'>%4</td></tr>")
                    .arg(QString::fromLatin1(isBest ? kBestRowStyle : kRowStyle),
                         isBest ? text(Texts::StatsBestMark) : QString(), dayLabel(days.at(i).date, today),
                         text(Texts::StatsTimes).arg(days.at(i).total));
    }
    html += QStringLiteral("</table>");
    m_historyTable->setText(html);
}

void StatsPanel::refreshWeekly()
{
    const QDate today = Core::Clock::today();
    const QDate weekStart = today.addDays(1 - today.dayOfWeek());
    const QDate lastWeekStart = weekStart.addDays(-7);
    const QDate lastWeekEnd = weekStart.addDays(-1);

    const UsageToday& t = UsageStats::today();
    qint64 total = t.totalKeys;
    qint64 clicks = t.click;
    qint64 active = t.activeSeconds;
    qint64 chars = t.charCount;
    int bestTotal = 0;
    QString bestLabel;
    qint64 lastWeek = 0;
    for (const UsageDay& day : UsageStats::history()) {
        const QDate date = QDate::fromString(day.date, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            continue;
        if (date >= weekStart && date <= today) {
            total += day.totalKeys;
            clicks += day.click;
            active += day.activeSeconds;
            chars += day.charCount;
            if (day.totalKeys > bestTotal) {
                bestTotal = day.totalKeys;
                bestLabel = date.toString(QStringLiteral("MM-dd"));
            }
        } else if (date >= lastWeekStart && date <= lastWeekEnd) {
            lastWeek += day.totalKeys;
        }
    }
    if (t.totalKeys > bestTotal) {
        bestTotal = t.totalKeys;
        bestLabel = text(Texts::StatsTodayLabel);
    }

    m_weekTotalLabel->setText(QString::number(total));
    m_weekCompareLabel->setText(weekCompareText(total, lastWeek));
    if (bestTotal > 0 && !bestLabel.isEmpty())
        m_weekBestLabel->setText(text(Texts::StatsWeekBest).arg(bestLabel).arg(bestTotal));
    else
        m_weekBestLabel->clear();

    m_weekActiveLabel->setText(text(Texts::StatsWeekActive).arg(active / 60));
    m_weekCharsLabel->setText(text(Texts::StatsWeekChars).arg(chars));
    m_weekClickLabel->setText(text(Texts::StatsWeekClicks).arg(clicks));
}
