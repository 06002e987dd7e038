#include "games/ColorBlockView.h"

#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "games/ColorBlockLevel.h"
#include "games/GamesTexts.h"
#include "games/GridFit.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include <algorithm>

using Texts::text;

namespace {
constexpr int Pool = ColorBlockLevel::MaxSide * ColorBlockLevel::MaxSide;

} // namespace

ColorBlockView::ColorBlockView(QWidget* parent)
    : PlayGameView(parent)
{
    setTexts(text(Texts::ColorBlockTitle), text(Texts::ColorBlockSubtitle), text(Texts::ColorBlockDescription));
    buildPages();
}

QWidget* ColorBlockView::buildPlayPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);

    m_statusLabel = new QLabel;
    m_statusLabel->setObjectName(QStringLiteral("colorBlockStatus"));
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setStyleSheet(QStringLiteral("color: #e07830; font-weight: bold;"));
    layout->addWidget(m_statusLabel);

    m_gridHost = new QWidget;
    m_gridHost->installEventFilter(this);
    m_grid = new QGridLayout(m_gridHost);
    m_grid->setContentsMargins(0, 0, 0, 0);
    // The host takes the page's room and the cells follow it; cells sizing the host would grow the
    // window with every larger grid.
    m_grid->setSizeConstraint(QLayout::SetNoConstraint);
    m_gridHost->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_grid->setSpacing(6);
    m_grid->setAlignment(Qt::AlignCenter);
    // Every button exists from the start; a level only restyles, resizes, shows or hides them.
    m_cells.reserve(Pool);
    for (int i = 0; i < Pool; ++i) {
        auto* button = new QPushButton;
        button->setFlat(true);
        button->hide();
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, i] { onPoolClicked(i); });
        m_grid->addWidget(button, i / ColorBlockLevel::MaxSide, i % ColorBlockLevel::MaxSide);
        m_cells.append(button);
    }
    layout->addWidget(m_gridHost, 1);

    auto* hint = new QLabel(text(Texts::ColorBlockDescription));
    hint->setAlignment(Qt::AlignCenter);
    hint->setStyleSheet(QStringLiteral("color: #bbb; font-size: 11px;"));
    layout->addWidget(hint);
    return page;
}

void ColorBlockView::startRound()
{
    m_level = 0;
    nextLevel();
}

void ColorBlockView::nextLevel()
{
    const ColorBlockLevel level = ColorBlockLevel::draw(m_level, *QRandomGenerator::global());
    m_gridSize = level.side;
    m_baseColor = level.base;
    m_oddColor = level.odd;
    m_oddIndex = level.oddIndex;
    relayoutCells();
    m_statusLabel->setText(text(Texts::ColorBlockStatus).arg(m_level + 1).arg(m_gridSize));
}

void ColorBlockView::relayoutCells()
{
    if (m_relayouting || m_cells.isEmpty())
        return;
    m_relayouting = true;
    const int n = m_gridSize;
    const GridCells fit = fitGridCells(n, m_gridHost->size(), 8, 12, 120);
    m_grid->setSpacing(fit.spacing);
    const int radius = std::max(fit.cell / 8, 3);
    const QString style = QStringLiteral("QPushButton { border: none; border-radius: %1px; background: %2; }");
    const QString baseStyle = style.arg(radius).arg(m_baseColor.name());
    const QString oddStyle = style.arg(radius).arg(m_oddColor.name());
    for (int i = 0; i < m_cells.size(); ++i) {
        QPushButton* button = m_cells.at(i);
        const int r = i / ColorBlockLevel::MaxSide, c = i % ColorBlockLevel::MaxSide;
        if (r >= n || c >= n) {
            button->hide();
            continue;
        }
        button->setFixedSize(fit.cell, fit.cell);
        button->setStyleSheet(r * n + c == m_oddIndex ? oddStyle : baseStyle);
        button->show();
    }
    m_relayouting = false;
}

void ColorBlockView::onPoolClicked(int poolIndex)
{
    const int r = poolIndex / ColorBlockLevel::MaxSide, c = poolIndex % ColorBlockLevel::MaxSide;
    if (r >= m_gridSize || c >= m_gridSize)
        return;
    if (r * m_gridSize + c == m_oddIndex) {
        ++m_level;
        nextLevel();
        return;
    }
    finishRound(m_level);
}

QPushButton* ColorBlockView::cellAt(int index) const
{
    const int n = m_gridSize;
    if (index < 0 || index >= n * n || m_cells.isEmpty())
        return nullptr;
    return m_cells.at((index / n) * ColorBlockLevel::MaxSide + index % n);
}

bool ColorBlockView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_gridHost && event->type() == QEvent::Resize)
        relayoutCells();
    return PlayGameView::eventFilter(watched, event);
}

int ColorBlockView::loadBest() const
{
    return Core::ConfigManager::instance()->read(Core::Keys::colorBlockBest);
}

void ColorBlockView::saveBest(int score)
{
    Core::ConfigManager::instance()->write(Core::Keys::colorBlockBest, score);
}

bool ColorBlockView::isBetter(int score, int best) const
{
    return hasNoRecord(best) || score > best;
}

QString ColorBlockView::bestText(int value) const
{
    return text(Texts::ColorBlockBest).arg(value);
}

QString ColorBlockView::scoreText(int score) const
{
    return text(Texts::ColorBlockScore).arg(score);
}

PlayGameView::ShareRows ColorBlockView::shareRows(int) const
{
    return {storedBestRow()};
}

void ColorBlockView::probeClickOdd(int count)
{
    for (int i = 0; i < count; ++i) {
        if (QPushButton* odd = cellAt(m_oddIndex))
            odd->click();
    }
}

void ColorBlockView::probeAutoPlay()
{
    showPlayPage();
    probeClickOdd(3);
    const int cells = m_gridSize * m_gridSize;
    if (QPushButton* wrong = cellAt((m_oddIndex + 1) % cells))
        wrong->click();
}
