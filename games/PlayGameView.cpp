#include "games/PlayGameView.h"

#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "games/EyeCareSpike.h"
#include "games/GamesTexts.h"
#include "games/PlayResultPage.h"
#include "games/PlayShare.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using Texts::text;

namespace {
constexpr int RecordPoints = 2;


QLabel* makeLabel(const QString& objectName, const QString& style, Qt::Alignment alignment = {})
{
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setStyleSheet(style);
    if (alignment)
        label->setAlignment(alignment);
    return label;
}

} // namespace

PlayGameView::PlayGameView(QWidget* parent)
    : QWidget(parent)
{
}

PlayGameView::~PlayGameView() = default;

void PlayGameView::setTexts(const QString& title, const QString& subtitle, const QString& description)
{
    m_title = title;
    m_subtitle = subtitle;
    m_description = description;
}

void PlayGameView::buildPages()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("playStack"));
    layout->addWidget(m_stack);
    m_stack->addWidget(buildIntroPage());
    m_stack->addWidget(buildPlayPage());
    m_stack->addWidget(buildResultPage());
    showIntro();
}

QWidget* PlayGameView::buildIntroPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);

    auto* title = makeLabel(QStringLiteral("playTitle"), QStringLiteral("color: #333;"));
    title->setText(m_title);
    PlayResultPage::enlargeBold(title, 4);
    layout->addWidget(title);
    auto* subtitle = makeLabel(QStringLiteral("playSubtitle"), QStringLiteral("color: #888; font-size: 11px;"));
    subtitle->setText(m_subtitle);
    layout->addWidget(subtitle);
    if (!m_description.isEmpty()) {
        auto* description = makeLabel(QStringLiteral("playDescription"), QStringLiteral("color: #666;"));
        description->setText(m_description);
        description->setWordWrap(true);
        layout->addWidget(description);
    }
    if (QWidget* extra = introExtra())
        layout->addWidget(extra);
    m_introBestLabel = makeLabel(QStringLiteral("playIntroBest"), QStringLiteral("color: #e07830;"));
    layout->addWidget(m_introBestLabel);
    layout->addStretch();

    QPushButton* start = PlayResultPage::makeMainButton(text(Texts::PlayStart));
    start->setObjectName(QStringLiteral("playStart"));
    connect(start, &QPushButton::clicked, this, &PlayGameView::onStartClicked);
    layout->addWidget(start);
    return page;
}

QWidget* PlayGameView::buildResultPage()
{
    m_resultPage = new PlayResultPage(
        {"playScore", "playVerdict", "playResultBest", "playResultActions", "playShare", "playSnap", "playAgain"});
    connect(m_resultPage, &PlayResultPage::shareClicked, this, &PlayGameView::onShareClicked);
    connect(m_resultPage, &PlayResultPage::saveClicked, this, &PlayGameView::onSaveClicked);
    connect(m_resultPage->addButtons(), &QPushButton::clicked, this, &PlayGameView::onStartClicked);
    return m_resultPage;
}

void PlayGameView::showIntro()
{
    if (m_stack)
        m_stack->setCurrentIndex(0);
    if (m_introBestLabel)
        m_introBestLabel->setText(introBestText());
}

void PlayGameView::probeAutoPlay() {}

QWidget* PlayGameView::introExtra()
{
    return nullptr;
}

int PlayGameView::effectiveBest() const
{
    return m_forceBest ? m_forcedBest : loadBest();
}

bool PlayGameView::hasNoRecord(int best) const
{
    return best < 0;
}

bool PlayGameView::isBigWin(int score, int best) const
{
    return !hasNoRecord(best) && score - best >= 2;
}

PlayGameView::ShareRows PlayGameView::shareRows(int) const
{
    return {};
}

QString PlayGameView::introBestText() const
{
    const int best = loadBest();
    return hasNoRecord(best) ? text(Texts::PlayBestNone) : text(Texts::PlayBest).arg(bestText(best));
}

QString PlayGameView::posterFooter() const
{
    return footerText(m_lastBetter, hasNoRecord(m_lastBest));
}

QString PlayGameView::footerText(bool better, bool first)
{
    if (!better)
        return text(Texts::PlayFooterPlain);
    return first ? text(Texts::PlayFooterFirst) : text(Texts::PlayFooterAgain);
}

bool PlayGameView::rewardRecord(bool better, const std::function<void()>& save)
{
    if (isEyeCareSpike())
        return better;
    if (!better)
        return false;
    const bool awarded = Core::ConfigManager::instance()->awardInteractionPoints(RecordPoints);
    save();
    return awarded;
}

QString PlayGameView::verdictText(bool better, bool awarded)
{
    // The text names the full reward even when only what was left of the allowance was paid.
    return !better   ? text(Texts::PlayNotBetter)
           : awarded ? text(Texts::PlayRecordPoints).arg(RecordPoints)
                     : text(Texts::PlayRecordCapped);
}

QPair<QString, QString> PlayGameView::storedBestRow() const
{
    const int best = loadBest();
    return {text(Texts::PlayRowBest), hasNoRecord(best) ? text(Texts::PlayNotPlayed) : bestText(best)};
}

void PlayGameView::showPlayPage()
{
    if (m_stack)
        m_stack->setCurrentIndex(1);
    startRound();
}

void PlayGameView::onStartClicked()
{
    showPlayPage();
}

void PlayGameView::finishRound(int score)
{
    const int best = effectiveBest();
    const bool better = isBetter(score, best);
    const bool awarded = rewardRecord(better, [this, score] { saveBest(score); });
    m_lastBest = best;
    m_lastScore = score;
    m_lastBetter = better;

    if (m_resultPage) {
        m_resultPage->scoreLabel()->setText(scoreText(score));
        m_resultPage->verdictLabel()->setText(verdictText(better, awarded));
        m_resultPage->bestLabel()->setText(text(Texts::PlayBest).arg(bestText(better ? score : best)));
    }
    if (m_stack)
        m_stack->setCurrentIndex(2);

    if (better && !hasNoRecord(best)) {
        const bool big = isBigWin(score, best);
        QTimer::singleShot(0, this, [this, big] { playRecordBurst(big); });
    }
}

void PlayGameView::playRecordBurst(bool big)
{
    if (m_resultPage)
        m_resultPage->playRecordBurst(big);
}

void PlayGameView::probeFinishRound(int score, int forcedBest)
{
    m_forcedBest = forcedBest;
    m_forceBest = true;
    finishRound(score);
    m_forceBest = false;
}

void PlayGameView::onSaveClicked()
{
    m_resultPage->savePhoto(this, m_title);
}

void PlayGameView::onShareClicked()
{
    PosterSpec spec;
    spec.title = m_title;
    spec.bigValue = bestText(m_lastScore);
    spec.bigLabel = text(Texts::PlayBigLabel);
    spec.rows = shareRows(m_lastScore);
    spec.footer = posterFooter();
    sharePlayPoster(this, spec);
}
