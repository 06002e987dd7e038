#include "games/SchulteView.h"

#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "games/GamesTexts.h"
#include "games/GridFit.h"
#include "games/SchulteRound.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using Texts::text;

namespace {
constexpr int ClockTickMs = 100;
constexpr int FlashMs = 180;

const QString ReadyStyle = QStringLiteral(
    "QPushButton { background: #fff; border: 1px solid #e6e6e6; border-radius: 8px; color: #444; }"
    "QPushButton:hover { background: #fff5ec; border-color: #f0c9a8; color: #e07830; }");
const QString DoneStyle =
    QStringLiteral("QPushButton { background: #f4f4f4; border: 1px solid #eee; border-radius: 8px; color: #ccc; }");
const QString WrongStyle = QStringLiteral(
    "QPushButton { background: #ffe4e4; border: 1px solid #f0b0b0; border-radius: 8px; color: #e07830; }");
const QString SizeChosenStyle = QStringLiteral("QPushButton { border: 1px solid #ff8c42; border-radius: 8px; "
                                               "background: #fff5ec; color: #e07830; font-size: 12px; }");
const QString SizeOtherStyle = QStringLiteral("QPushButton { border: 1px solid #e6e6e6; border-radius: 8px; "
                                              "background: #fff; color: #888; font-size: 12px; }");

} // namespace

SchulteView::SchulteView(QWidget* parent)
    : PlayGameView(parent)
{
    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(ClockTickMs);
    connect(m_clockTimer, &QTimer::timeout, this, &SchulteView::onClockTick);
    setTexts(text(Texts::SchulteTitle), text(Texts::SchulteSubtitle), text(Texts::SchulteDescription));
    buildPages();
}

void SchulteView::showIntro()
{
    m_clockTimer->stop();
    m_running = false;
    for (int i = 0; i < m_sizeButtons.size(); ++i)
        m_sizeButtons.at(i)->setStyleSheet(minGridSize() + i == m_gridSize ? SizeChosenStyle : SizeOtherStyle);
    PlayGameView::showIntro();
}

void SchulteView::setGridSize(int size)
{
    m_gridSize = std::clamp(size, minGridSize(), maxGridSize());
    showIntro();
}

QWidget* SchulteView::introExtra()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(8);
    auto* label = new QLabel(text(Texts::SchulteSizeLabel));
    label->setStyleSheet(QStringLiteral("color: #888; font-size: 11px;"));
    layout->addWidget(label);
    for (int size = minGridSize(); size <= maxGridSize(); ++size) {
        auto* button = new QPushButton(text(Texts::SchulteSizeButton).arg(size));
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(58, 28);
        connect(button, &QPushButton::clicked, this, [this, size] { setGridSize(size); });
        layout->addWidget(button);
        m_sizeButtons.append(button);
    }
    layout->addStretch();
    return row;
}

QWidget* SchulteView::buildPlayPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(8);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    m_nextLabel = new QLabel;
    m_nextLabel->setObjectName(QStringLiteral("schulteNext"));
    m_nextLabel->setStyleSheet(QStringLiteral("color: #e07830; font-weight: bold;"));
    m_timeLabel = new QLabel;
    m_timeLabel->setObjectName(QStringLiteral("schulteTime"));
    m_timeLabel->setStyleSheet(QStringLiteral("color: #888;"));
    top->addWidget(m_nextLabel);
    top->addStretch();
    top->addWidget(m_timeLabel);
    layout->addLayout(top);

    m_gridHost = new QWidget;
    m_gridHost->installEventFilter(this);
    m_grid = new QGridLayout(m_gridHost);
    m_grid->setContentsMargins(0, 0, 0, 0);
    // The host takes the page's room and the cells follow it; cells sizing the host would grow the
    // window with every larger grid.
    m_grid->setSizeConstraint(QLayout::SetNoConstraint);
    m_gridHost->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_grid->setSpacing(6);
    layout->addWidget(m_gridHost, 1);

    auto* hint = new QLabel(text(Texts::SchulteDescription));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #bbb; font-size: 11px;"));
    layout->addWidget(hint);
    return page;
}

void SchulteView::rebuildGrid()
{
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_cells.clear();
    const int n = m_gridSize;
    for (int k = 0; k < n * n; ++k) {
        auto* button = new QPushButton;
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(ReadyStyle);
        connect(button, &QPushButton::clicked, this, [this, button] { onCellClicked(button->text().toInt()); });
        m_grid->addWidget(button, k / n, k % n);
        m_cells.append(button);
    }
    relayoutCells();
}

void SchulteView::relayoutCells()
{
    if (m_relayouting || m_cells.isEmpty() || !m_grid)
        return;
    m_relayouting = true;
    const GridCells fit = fitGridCells(m_gridSize, m_gridHost->size(), 6, 24, 90);
    m_grid->setSpacing(fit.spacing);
    const int pixels = std::max(2 * fit.cell / 5, 10);
    for (QPushButton* button : qAsConst(m_cells)) {
        button->setFixedSize(fit.cell, fit.cell);
        QFont font = button->font();
        font.setPixelSize(pixels);
        button->setFont(font);
    }
    m_relayouting = false;
}

void SchulteView::startRound()
{
    rebuildGrid();
    const QVector<int> numbers = SchulteRound::shuffledNumbers(m_cells.size(), *QRandomGenerator::global());
    for (int k = 0; k < m_cells.size(); ++k) {
        m_cells[k]->setText(QString::number(numbers[k]));
        m_cells[k]->setStyleSheet(ReadyStyle);
        m_cells[k]->setEnabled(true);
    }
    m_next = 1;
    m_elapsedMs = 0;
    m_running = true;
    m_clockStartMs = Core::Clock::elapsedMs();
    m_clockTimer->start();
    m_nextLabel->setText(text(Texts::SchulteNext).arg(1));
    m_timeLabel->setText(text(Texts::SchulteTime).arg(SchulteRound::seconds(0)));
}

int SchulteView::clockMs() const
{
    return int(Core::Clock::elapsedMs() - m_clockStartMs);
}

void SchulteView::onClockTick()
{
    if (!m_running)
        return;
    m_elapsedMs = clockMs();
    m_timeLabel->setText(text(Texts::SchulteTime).arg(SchulteRound::seconds(m_elapsedMs)));
}

void SchulteView::onCellClicked(int value)
{
    if (!m_running)
        return;
    if (value != m_next) {
        flashWrong(value);
        return;
    }
    markDone(value);
    ++m_next;
    if (m_next > m_gridSize * m_gridSize) {
        m_running = false;
        m_elapsedMs = clockMs();
        m_clockTimer->stop();
        finishRound(m_elapsedMs);
        return;
    }
    m_nextLabel->setText(text(Texts::SchulteNext).arg(m_next));
}

QPushButton* SchulteView::cellForNumber(int value) const
{
    const QString number = QString::number(value);
    for (QPushButton* button : m_cells) {
        if (button->text() == number)
            return button;
    }
    return nullptr;
}

void SchulteView::markDone(int value)
{
    if (QPushButton* button = cellForNumber(value)) {
        button->setStyleSheet(DoneStyle);
        button->setEnabled(false);
    }
}

void SchulteView::flashWrong(int value)
{
    QPushButton* button = cellForNumber(value);
    if (!button)
        return;
    button->setStyleSheet(WrongStyle);
    QTimer::singleShot(FlashMs, button, [button] { button->setStyleSheet(ReadyStyle); });
}

bool SchulteView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_gridHost && event->type() == QEvent::Resize)
        relayoutCells();
    return PlayGameView::eventFilter(watched, event);
}

int SchulteView::loadBest() const
{
    return Core::ConfigManager::instance()->schulteBestMs(m_gridSize);
}

void SchulteView::saveBest(int score)
{
    Core::ConfigManager::instance()->setSchulteBestMs(m_gridSize, score);
}

bool SchulteView::isBetter(int score, int best) const
{
    return hasNoRecord(best) || score < best;
}

QString SchulteView::bestText(int value) const
{
    return text(Texts::SchulteSeconds).arg(SchulteRound::seconds(value));
}

QString SchulteView::scoreText(int score) const
{
    return text(Texts::SchulteTime).arg(SchulteRound::seconds(score));
}

bool SchulteView::hasNoRecord(int best) const
{
    return best <= 0;
}

bool SchulteView::isBigWin(int score, int best) const
{
    if (hasNoRecord(best) || score <= 0)
        return false;
    return qint64(score) * 100 <= qint64(best) * 95;
}

PlayGameView::ShareRows SchulteView::shareRows(int) const
{
    return {{text(Texts::SchulteRowBoard), text(Texts::SchulteBoardValue).arg(m_gridSize).arg(m_gridSize)},
            storedBestRow()};
}

void SchulteView::clickEnabled(int value)
{
    QPushButton* button = cellForNumber(value);
    if (button && button->isEnabled())
        button->click();
}

void SchulteView::probeAutoPlay()
{
    showPlayPage();
    for (int value = 1; value <= m_gridSize * m_gridSize; ++value)
        clickEnabled(value);
}

void SchulteView::probeTapInOrder(int count)
{
    const int last = std::min(count, m_gridSize * m_gridSize);
    for (int value = 1; value <= last; ++value)
        clickEnabled(value);
}
