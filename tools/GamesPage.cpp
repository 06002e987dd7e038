// The games showcase: a grid of the ten games, each opened in place, and the poster of the bests.
#include "tools/GamesPage.h"

#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "games/BubbleView.h"
#include "games/ColorBlockView.h"
#include "games/EyeCareSpike.h"
#include "games/EyeCareView.h"
#include "games/FlashDigitView.h"
#include "games/Game2048View.h"
#include "games/MentalMathView.h"
#include "games/PlayShare.h"
#include "games/RhythmView.h"
#include "games/SchulteRound.h"
#include "games/SchulteView.h"
#include "games/SnakeChainView.h"
#include "games/StickCatchView.h"
#include "tools/ToolsTexts.h"
#include "ui/ShareDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {
using Texts::text;

constexpr int CardsPerRow = 3;
constexpr int PosterWidth = 480;
constexpr int PosterHeight = 720;
constexpr int SchulteSmallest = 5;
constexpr int SchulteLargest = 8;

struct GameCard
{
    const char* name;
    const char* description;
};
// In stack order from index 1; the same order as the views are made in.
const GameCard GameCards[] = {
    {Texts::EyeTitle, Texts::EyeSubtitle},         {Texts::ColorBlockTitle, Texts::ColorBlockSubtitle},
    {Texts::SchulteTitle, Texts::SchulteSubtitle}, {Texts::FlashTitle, Texts::FlashSubtitle},
    {Texts::MathTitle, Texts::MathSubtitle},       {Texts::G2048Title, Texts::G2048Subtitle},
    {Texts::RhythmTitle, Texts::RhythmSubtitle},   {Texts::BubbleTitle, Texts::BubbleSubtitle},
    {Texts::SnakeTitle, Texts::SnakeSubtitle},     {Texts::StickTitle, Texts::StickSubtitle},
};

QLabel* cardLabel(const QString& shown, QWidget* card)
{
    auto* label = new QLabel(shown, card);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QPushButton* makeGameCard(int position, QWidget* parent)
{
    auto* card = new QPushButton(parent);
    card->setObjectName(QStringLiteral("playCard%1").arg(position));
    card->setCursor(Qt::PointingHandCursor);
    card->setFocusPolicy(Qt::NoFocus);
    card->setMinimumSize(150, 104);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    card->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #ececec; border-radius: 12px; background: #fafafa; }"
        "QPushButton:hover { background: #fff5ec; border-color: #f0c9a8; }"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(6);
    QLabel* name = cardLabel(text(GameCards[position].name), card);
    QFont font = name->font();
    font.setPointSize(font.pointSize() + 3);
    font.setBold(true);
    name->setFont(font);
    name->setStyleSheet(QStringLiteral("color: #e07830; background: transparent; border: none;"));
    QLabel* description = cardLabel(text(GameCards[position].description), card);
    description->setWordWrap(true);
    description->setStyleSheet(QStringLiteral("color: #888; font-size: 11px; background: transparent; border: none;"));
    layout->addWidget(name);
    layout->addWidget(description);
    layout->addStretch();
    return card;
}

QPushButton* headerButton(const char* label, const char* style, QWidget* parent)
{
    auto* button = new QPushButton(text(label), parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QString::fromLatin1(style));
    return button;
}

// The poster row of a game whose best counts from 0 up; below 0 it was never played.
QPair<QString, QString> bestRow(const char* label, int best, const char* played)
{
    return {text(label), best >= 0 ? text(played).arg(best) : text(Texts::PlayNotPlayed)};
}
} // namespace

GamesPage::GamesPage(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 16);
    layout->setSpacing(10);
    layout->addWidget(buildHeader());

    m_gamesStack = new QStackedWidget(this);
    m_gamesStack->addWidget(buildGrid());
    addGameViews();
    layout->addWidget(m_gamesStack, 1);
    connect(m_gamesBackButton, &QPushButton::clicked, this, &GamesPage::resetGamesHub);
    m_gamesStack->setCurrentIndex(0);
    updateGamesHeader();
}

QWidget* GamesPage::buildHeader()
{
    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(8);
    m_gamesBackButton = headerButton(Texts::BackButton,
                                     "QPushButton { border: 1px solid #e0e0e0; border-radius: 8px; background: #fff;"
                                     " padding: 4px 10px; color: #666; }"
                                     "QPushButton:hover { background: #f4f4f4; }",
                                     header);
    m_gamesBackButton->hide();
    m_gamesTitle = new QLabel(text(Texts::ToolsNavShowcase), header);
    QFont titleFont = m_gamesTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    m_gamesTitle->setFont(titleFont);
    m_gamesTitle->setStyleSheet(QStringLiteral("color: #333;"));
    m_gamesShareButton = headerButton(Texts::GamesShare,
                                      "QPushButton { border: 1px solid #e0b48c; border-radius: 8px; background: #fffaf6;"
                                      " padding: 4px 10px; color: #c86a28; }"
                                      "QPushButton:hover { background: #fff1e6; }",
                                      header);
    headerRow->addWidget(m_gamesBackButton);
    headerRow->addWidget(m_gamesTitle);
    headerRow->addStretch();
    headerRow->addWidget(m_gamesShareButton);
    connect(m_gamesShareButton, &QPushButton::clicked, this, &GamesPage::shareGamesShowcase);
    return header;
}

QWidget* GamesPage::buildGrid()
{
    auto* gridPage = new QWidget(m_gamesStack);
    auto* gridPageLayout = new QVBoxLayout(gridPage);
    gridPageLayout->setContentsMargins(0, 4, 0, 0);
    gridPageLayout->setSpacing(12);
    auto* area = new QScrollArea(gridPage);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(area);
    content->setAutoFillBackground(false);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(12);
    auto* line = new QLabel(text(Texts::GamesLine), content);
    line->setStyleSheet(QStringLiteral("color: #999; font-size: 11px;"));
    contentLayout->addWidget(line);
    auto* grid = new QWidget(content);
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(12);
    for (int i = 0; i < int(std::size(GameCards)); ++i) {
        QPushButton* card = makeGameCard(i, grid);
        gridLayout->addWidget(card, i / CardsPerRow, i % CardsPerRow);
        connect(card, &QPushButton::clicked, this, [this, i] { openGame(i + 1); });
    }
    contentLayout->addWidget(grid);
    contentLayout->addStretch();
    area->setWidget(content);
    gridPageLayout->addWidget(area, 1);
    return gridPage;
}

void GamesPage::addGameViews()
{
    m_eyeCareView = new EyeCareView(m_gamesStack);
    m_colorBlockView = new ColorBlockView(m_gamesStack);
    m_schulteView = new SchulteView(m_gamesStack);
    m_flashDigitView = new FlashDigitView(m_gamesStack);
    m_mentalMathView = new MentalMathView(m_gamesStack);
    m_game2048View = new Game2048View(m_gamesStack);
    m_rhythmView = new RhythmView(m_gamesStack);
    m_bubbleView = new BubbleView(m_gamesStack);
    m_snakeChainView = new SnakeChainView(m_gamesStack);
    m_stickCatchView = new StickCatchView(m_gamesStack);
    m_playGameViews = {m_colorBlockView, m_schulteView,  m_flashDigitView, m_mentalMathView, m_game2048View,
                       m_rhythmView,     m_bubbleView,   m_snakeChainView, m_stickCatchView};
    m_eyeCareView->setObjectName(QStringLiteral("playGame0"));
    m_gamesStack->addWidget(m_eyeCareView);
    for (int i = 0; i < m_playGameViews.size(); ++i) {
        m_playGameViews.at(i)->setObjectName(QStringLiteral("playGame%1").arg(i + 1));
        m_gamesStack->addWidget(m_playGameViews.at(i));
    }
}

void GamesPage::openGame(int index)
{
    if (!m_gamesStack || index < 0 || index >= m_gamesStack->count())
        return;
    m_gamesStack->setCurrentIndex(index);
    updateGamesHeader();
}

void GamesPage::updateGamesHeader()
{
    const bool onGrid = !m_gamesStack || m_gamesStack->currentIndex() == 0;
    if (m_gamesBackButton)
        m_gamesBackButton->setVisible(!onGrid);
    if (m_gamesTitle)
        m_gamesTitle->setVisible(onGrid);
    if (m_gamesShareButton)
        m_gamesShareButton->setVisible(onGrid);
}

void GamesPage::resetGamesHub()
{
    if (m_gamesStack)
        m_gamesStack->setCurrentIndex(0);
    if (m_eyeCareView)
        m_eyeCareView->showIntro();
    for (PlayGameView* view : qAsConst(m_playGameViews))
        view->showIntro();
    updateGamesHeader();
}

PosterSpec GamesPage::gamesPosterSpec()
{
    const Core::ConfigManager* config = Core::ConfigManager::instance();
    PosterSpec spec;
    spec.title = text(Texts::GamesPosterTitle);
    spec.bigLabel = text(Texts::GamesPosterBigLabel);
    spec.footer = text(Texts::GamesLine);

    QPair<QString, QString> schulte{text(Texts::SchulteTitle), text(Texts::PlayNotPlayed)};
    bool schultePlayed = false;
    for (int size = SchulteSmallest; size <= SchulteLargest && !schultePlayed; ++size) {
        const int ms = config->schulteBestMs(size);
        if (ms > 0) {
            schulte = {text(Texts::GamesSchulteSize).arg(size).arg(size),
                       text(Texts::SchulteSeconds).arg(SchulteRound::seconds(ms))};
            schultePlayed = true;
        }
    }
    spec.rows = {bestRow(Texts::EyeTitle, config->read(Core::Keys::eyeCareBest), Texts::EyeLevelValue),
                 bestRow(Texts::ColorBlockTitle, config->read(Core::Keys::colorBlockBest), Texts::ColorBlockBest),
                 schulte,
                 bestRow(Texts::FlashTitle, config->read(Core::Keys::flashDigitBest), Texts::FlashBest),
                 bestRow(Texts::MathTitle, config->read(Core::Keys::mentalMathBest), Texts::MathBest),
                 bestRow(Texts::G2048Title, config->read(Core::Keys::game2048Best), Texts::G2048Points),
                 bestRow(Texts::RhythmTitle, config->read(Core::Keys::rhythmBest), Texts::RhythmBest),
                 bestRow(Texts::BubbleTitle, config->read(Core::Keys::bubbleGameBest), Texts::BubbleBest)};
    const QList<int> bests{config->read(Core::Keys::eyeCareBest),    config->read(Core::Keys::colorBlockBest),
                           config->read(Core::Keys::flashDigitBest), config->read(Core::Keys::mentalMathBest),
                           config->read(Core::Keys::game2048Best),   config->read(Core::Keys::rhythmBest),
                           config->read(Core::Keys::bubbleGameBest)};
    const int played = int(std::count_if(bests.cbegin(), bests.cend(), [](int best) { return best >= 0; }))
                       + (schultePlayed ? 1 : 0);
    spec.bigValue = text(Texts::GamesPlayedCount).arg(played).arg(spec.rows.size());
    return spec;
}

void GamesPage::shareGamesShowcase()
{
    const PosterSpec spec = gamesPosterSpec();
    const QString link = ShareDialog::defaultShareLink();
    const QImage poster = paintSharePoster(spec, link, PosterWidth, PosterHeight);
    if (poster.isNull())
        return;
    if (isEyeCareSpike()) {
        playShareProbeDump(poster, QStringLiteral("playshare_poster_hub"));
        return;
    }
    ShareDialog::showNew(poster, spec.title, link, this);
}
