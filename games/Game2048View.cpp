#include "games/Game2048View.h"

#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "games/Game2048Board.h"
#include "games/GamesTexts.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using Texts::text;

namespace {
constexpr int ProbeSecondStepMs = 340;

QPushButton* makeBannerButton(const QString& label, const QString& style)
{
    auto* button = new QPushButton(label);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedHeight(32);
    button->setStyleSheet(style);
    return button;
}

int textWidth(const QPushButton* button)
{
    return QFontMetrics(button->font()).horizontalAdvance(button->text()) + 40;
}
} // namespace

const Game2048::Cells Game2048View::MergeTestBoard{0, 0, 2, 2, 8, 0, 0, 8, 0, 0, 0, 0, 0, 4, 0, 0};
const Game2048::Cells Game2048View::LevelTestBoard{32, 32, 0, 0, 0, 4, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0};

Game2048View::Game2048View(QWidget* parent)
    : PlayGameView(parent)
{
    setTexts(text(Texts::G2048Title), text(Texts::G2048Subtitle), text(Texts::G2048Description));
    setFocusPolicy(Qt::StrongFocus);
    buildPages();
}

void Game2048View::showIntro()
{
    m_playing = false;
    m_bannerShown = false;
    m_stuck = false;
    m_pendingDir = -1;
    if (m_board)
        m_board->stopAnimation();
    if (m_banner)
        m_banner->hide();
    PlayGameView::showIntro();
}

QWidget* Game2048View::introExtra()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(4);
    auto* heading = new QLabel(text(Texts::G2048RulesHeading));
    heading->setStyleSheet(QStringLiteral("color: #999; font-size: 11px;"));
    layout->addWidget(heading);
    auto* rules = new QLabel(text(Texts::G2048Rules));
    rules->setWordWrap(true);
    rules->setStyleSheet(QStringLiteral("color: #666;"));
    layout->addWidget(rules);
    return box;
}

QWidget* Game2048View::buildPlayPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 12, 24, 12);
    layout->setSpacing(8);

    m_statusLabel = new QLabel;
    m_statusLabel->setObjectName(QStringLiteral("g2048Status"));
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setStyleSheet(QStringLiteral("color: #888;"));
    layout->addWidget(m_statusLabel);

    m_board = new Game2048Board;
    m_board->installEventFilter(this);
    m_board->setAnimFinished([this] { onBoardAnimFinished(); });
    layout->addWidget(m_board, 1);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (int direction = 0; direction < 4; ++direction) {
        auto* button = new QPushButton(text(Texts::G2048Directions[direction]));
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumHeight(34);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { background: #fff; border: 1px solid #e6e6e6; border-radius: 8px; color: #555; "
            "font-size: 14px; }QPushButton:hover { background: #fff5ec; border-color: #f0c9a8; color: #e07830; }"));
        connect(button, &QPushButton::clicked, this, [this, direction] { tryMove(direction); });
        row->addWidget(button);
        m_dirButtons.append(button);
    }
    layout->addLayout(row);

    auto* hint = new QLabel(text(Texts::G2048KeysHint));
    hint->setAlignment(Qt::AlignCenter);
    hint->setStyleSheet(QStringLiteral("color: #aaa; font-size: 11px;"));
    layout->addWidget(hint);

    buildBanner();
    return page;
}

void Game2048View::buildBanner()
{
    m_banner = new QWidget(m_board);
    m_banner->setObjectName(QStringLiteral("g2048Banner"));
    m_banner->setAttribute(Qt::WA_StyledBackground);
    m_banner->setStyleSheet(QStringLiteral(
        "#g2048Banner { background: rgba(255, 252, 246, 0.97); border: 1px solid #f0c9a8; border-radius: 12px; }"));
    auto* layout = new QVBoxLayout(m_banner);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);

    m_bannerTitle = new QLabel;
    m_bannerTitle->setAlignment(Qt::AlignCenter);
    QFont font = m_bannerTitle->font();
    font.setPointSize(font.pointSize() + 5);
    font.setBold(true);
    m_bannerTitle->setFont(font);
    m_bannerTitle->setStyleSheet(QStringLiteral("color: #e07830;"));
    layout->addWidget(m_bannerTitle);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_continueButton = makeBannerButton(
        QString(), QStringLiteral("QPushButton { border: none; border-radius: 8px; background: #ff8c42; color: #fff; "
                                  "font-weight: bold; font-size: 13px; padding: 0 14px; }QPushButton:hover { "
                                  "background: #e07830; }"));
    m_stopButton = makeBannerButton(
        text(Texts::G2048Stop),
        QStringLiteral("QPushButton { border: 1px solid #e0b48c; border-radius: 8px; background: #fffaf6; color: "
                       "#c86a28; font-size: 13px; padding: 0 14px; }QPushButton:hover { background: #fff1e6; }"));
    connect(m_continueButton, &QPushButton::clicked, this, [this] { onContinueClicked(); });
    connect(m_stopButton, &QPushButton::clicked, this, [this] { onStopClicked(); });
    row->addWidget(m_continueButton);
    row->addWidget(m_stopButton);
    layout->addLayout(row);
    m_banner->hide();
}

void Game2048View::resetRound()
{
    m_score = 0;
    m_maxTile = 0;
    m_levelsCleared = 0;
    m_playing = true;
    m_bannerShown = false;
    m_stuck = false;
    m_pendingDir = -1;
    if (m_banner)
        m_banner->hide();
    if (m_board) {
        m_board->stopAnimation();
        m_board->reset();
    }
}

void Game2048View::startRound()
{
    resetRound();
    if (m_board) {
        m_board->spawnTile();
        m_board->spawnTile();
        m_maxTile = m_board->maxTile();
        m_board->update();
    }
    refreshStatus();
    setFocus(Qt::OtherFocusReason);
}

void Game2048View::probeLoadBoard(const Game2048::Cells& cells)
{
    resetRound();
    if (m_board) {
        for (int i = 0; i < 16; ++i)
            m_board->setCell(i, cells[i]);
        m_board->update();
    }
    refreshStatus();
}

int Game2048View::loadBest() const
{
    return Core::ConfigManager::instance()->read(Core::Keys::game2048Best);
}

void Game2048View::saveBest(int score)
{
    Core::ConfigManager::instance()->write(Core::Keys::game2048Best, score);
}

bool Game2048View::isBetter(int score, int best) const
{
    return hasNoRecord(best) || score > best;
}

QString Game2048View::bestText(int value) const
{
    return text(Texts::G2048Points).arg(value);
}

QString Game2048View::scoreText(int) const
{
    return text(Texts::G2048Score).arg(m_maxTile);
}

PlayGameView::ShareRows Game2048View::shareRows(int) const
{
    return {storedBestRow(), {text(Texts::G2048RowLargest), QString::number(m_maxTile)}};
}

void Game2048View::keyPressEvent(QKeyEvent* event)
{
    int direction = -1;
    switch (event->key()) {
    case Qt::Key_Left: direction = Game2048::Left; break;
    case Qt::Key_Up: direction = Game2048::Up; break;
    case Qt::Key_Right: direction = Game2048::Right; break;
    case Qt::Key_Down: direction = Game2048::Down; break;
    default: QWidget::keyPressEvent(event); return;
    }
    tryMove(direction);
    event->accept();
}

bool Game2048View::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_board && event->type() == QEvent::Resize)
        positionBanner();
    return PlayGameView::eventFilter(watched, event);
}

void Game2048View::tryMove(int direction)
{
    if (!acceptsMoves() || !m_board)
        return;
    // A newer press replaces an older one; the last is applied when the animation ends.
    if (m_board->isAnimating())
        m_pendingDir = direction;
    else
        applyMove(direction);
}

void Game2048View::applyMove(int direction)
{
    int gained = 0;
    if (!m_board->slide(direction, gained))
        return;
    m_score += gained;
    m_maxTile = std::max(m_maxTile, m_board->maxTile());
    m_board->spawnTile();
    m_board->update();
    refreshStatus();
    if (!m_board->canMove())
        m_stuck = true;
    // A stuck board that reached a target waits for the banner's buttons.
    if (m_levelsCleared < Game2048::Levels && m_maxTile >= Game2048::targetForLevel(m_levelsCleared)) {
        showLevelBanner();
        return;
    }
    if (m_stuck) {
        m_playing = false;
        finishRound(m_score);
    }
}

void Game2048View::onBoardAnimFinished()
{
    if (m_pendingDir < 0)
        return;
    const int direction = m_pendingDir;
    m_pendingDir = -1;
    if (acceptsMoves())
        applyMove(direction);
}

void Game2048View::showLevelBanner()
{
    int k = m_levelsCleared;
    while (k + 1 < Game2048::Levels && m_maxTile >= Game2048::targetForLevel(k + 1))
        ++k;
    m_levelsCleared = k + 1;
    m_bannerTitle->setText(text(Texts::G2048Reached).arg(Game2048::targetForLevel(k)));
    const bool more = m_levelsCleared < Game2048::Levels;
    if (more) {
        m_continueButton->setText(
            text(Texts::G2048Continue).arg(m_levelsCleared + 1).arg(Game2048::targetForLevel(m_levelsCleared)));
        m_continueButton->setMinimumWidth(textWidth(m_continueButton));
    }
    m_continueButton->setVisible(more);
    m_stopButton->setMinimumWidth(textWidth(m_stopButton));
    int bannerWidth = m_stopButton->minimumWidth() + 32;
    if (more)
        bannerWidth += 8 + m_continueButton->minimumWidth();
    m_banner->setMinimumWidth(bannerWidth);

    refreshStatus();
    m_bannerShown = true;
    positionBanner();
    m_banner->show();
    m_banner->raise();
}

void Game2048View::onContinueClicked()
{
    m_banner->hide();
    m_bannerShown = false;
    if (m_stuck) {
        m_playing = false;
        finishRound(m_score);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

void Game2048View::onStopClicked()
{
    m_banner->hide();
    m_bannerShown = false;
    m_playing = false;
    finishRound(m_score);
}

void Game2048View::positionBanner()
{
    if (!m_banner || !m_board)
        return;
    m_banner->adjustSize();
    m_banner->move((m_board->width() - m_banner->width()) / 2, (m_board->height() - m_banner->height()) / 2);
}

void Game2048View::refreshStatus()
{
    if (!m_statusLabel)
        return;
    m_statusLabel->setText(text(Texts::G2048Status)
                               .arg(m_score)
                               .arg(std::min(m_levelsCleared, Game2048::Levels - 1) + 1)
                               .arg(Game2048::Levels)
                               .arg(Game2048::targetForLevel(m_levelsCleared)));
}

void Game2048View::probeAutoPlay()
{
    showPlayPage();
    probeLoadBoard(MergeTestBoard);
    probeClickDirection(Game2048::Left);
    QTimer::singleShot(ProbeSecondStepMs, this, [this] {
        probeLoadBoard(LevelTestBoard);
        probeClickDirection(Game2048::Left);
    });
}

QString Game2048View::probeStateText() const
{
    if (!m_board)
        return {};
    return m_board->boardText() + QStringLiteral("score=") + QString::number(m_score);
}

void Game2048View::probeClickOverlayButton()
{
    if (m_banner && m_banner->isVisible())
        m_stopButton->click();
}

void Game2048View::probeClickDirection(int index)
{
    if (index >= 0 && index < m_dirButtons.size())
        m_dirButtons.at(index)->click();
}
