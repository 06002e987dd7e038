#include "games/Game2048Board.h"

#include "core/Clock.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>

namespace {
constexpr int AnimMs = 240;
constexpr int TickMs = 16;
} // namespace

Game2048Board::Game2048Board(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    m_animTimer.setInterval(TickMs);
    connect(&m_animTimer, &QTimer::timeout, this, &Game2048Board::onAnimTick);
}

bool Game2048Board::slide(int direction, int& gained)
{
    m_anims.clear();
    if (!Game2048::slide(m_cells, direction, gained, &m_anims))
        return false;
    m_animStartMs = Core::Clock::elapsedMs();
    m_animTimer.start();
    update();
    return true;
}

void Game2048Board::spawnTile()
{
    if (Game2048::spawnTile(m_cells, *QRandomGenerator::global(), &m_anims) >= 0)
        update();
}

void Game2048Board::stopAnimation()
{
    if (!isAnimating())
        return;
    m_animTimer.stop();
    m_anims.clear();
    update();
}

void Game2048Board::reset()
{
    m_cells.fill(0);
    m_anims.clear();
}

void Game2048Board::setCell(int index, int value)
{
    if (index >= 0 && index < 16)
        m_cells[index] = value;
}

void Game2048Board::setCellAlong(int direction, int line, int k, int value)
{
    setCell(Game2048::cellIndex(direction, line, k), value);
}

void Game2048Board::onAnimTick()
{
    if (Core::Clock::elapsedMs() - m_animStartMs >= AnimMs) {
        m_animTimer.stop();
        m_anims.clear();
        update();
        if (m_onAnimFinished)
            m_onAnimFinished();
        return;
    }
    update();
}

QColor Game2048Board::tileColor(int value)
{
    switch (value) {
    case 0: return QColor(0xcdc1b4);
    case 2: return QColor(0xeee4da);
    case 4: return QColor(0xede0c8);
    case 8: return QColor(0xf2b179);
    case 16: return QColor(0xf59563);
    case 32: return QColor(0xf67c5f);
    case 64: return QColor(0xf65e3b);
    case 128: return QColor(0xedcf72);
    case 256: return QColor(0xedcc61);
    case 512: return QColor(0xedc850);
    case 1024: return QColor(0xedc53f);
    case 2048: return QColor(0xedc22e);
    default: return QColor(0x3c3a32);
    }
}

QColor Game2048Board::tileTextColor(int value)
{
    return value > 4 ? QColor(0xf9f6f2) : QColor(0x776e65);
}

Game2048Board::Geometry Game2048Board::boardRect() const
{
    const int side = std::min(width(), height()) - 24;
    Geometry g;
    g.gap = std::max(side / 60, 3);
    g.tile = std::clamp((side - 5 * g.gap) / 4, 18, 110);
    g.left = (width() - g.side()) / 2;
    g.top = (height() - g.side()) / 2;
    return g;
}

QRectF Game2048Board::cellRect(const Geometry& g, int index)
{
    return QRectF(g.left + g.gap + (index % 4) * (g.tile + g.gap), g.top + g.gap + (index / 4) * (g.tile + g.gap),
                  g.tile, g.tile);
}

void Game2048Board::drawTile(QPainter& painter, const QRectF& rect, int value, double scale, double opacity, int size,
                             double radius) const
{
    painter.save();
    painter.setOpacity(std::clamp(opacity, 0.0, 1.0));
    if (scale < 0.999) {
        const QPointF c = rect.center();
        painter.translate(c);
        painter.scale(scale, scale);
        painter.translate(-c);
    }
    painter.setBrush(tileColor(value));
    painter.drawRoundedRect(rect, radius, radius);

    QFont f = font();
    f.setBold(true);
    int pixels = std::max(10, size / 2);
    const QString number = QString::number(value);
    f.setPixelSize(pixels);
    while (pixels > 8 && QFontMetrics(f).horizontalAdvance(number) > size - 6)
        f.setPixelSize(--pixels);
    painter.setFont(f);
    painter.setPen(tileTextColor(value));
    painter.drawText(rect, Qt::AlignCenter, number);
    painter.restore();
}

void Game2048Board::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const Geometry g = boardRect();
    painter.setBrush(QColor(0xbbada0));
    painter.drawRoundedRect(QRectF(g.left, g.top, g.side(), g.side()), g.gap, g.gap);
    painter.setBrush(QColor(0xcdc1b4));
    for (int i = 0; i < 16; ++i)
        painter.drawRoundedRect(cellRect(g, i), g.gap, g.gap);

    if (!isAnimating()) {
        for (int i = 0; i < 16; ++i) {
            if (m_cells[i] != 0)
                drawTile(painter, cellRect(g, i), m_cells[i], 1.0, 1.0, g.tile, g.gap);
        }
        return;
    }
    const double t = (Core::Clock::elapsedMs() - m_animStartMs) / double(AnimMs);
    const double p = std::min(t / 0.6, 1.0);
    const double e = 1.0 - (1.0 - p) * (1.0 - p);
    const double q = std::clamp((t - 0.6) / 0.4, 0.0, 1.0);
    for (const Game2048::TileAnim& step : m_anims) {
        const QRectF to = cellRect(g, step.to);
        if (step.kind == Game2048::Slide) {
            const QRectF from = cellRect(g, step.from);
            drawTile(painter, from.translated((to.topLeft() - from.topLeft()) * e), step.value, 1.0, 1.0, g.tile,
                     g.gap);
        } else if (q > 0) {
            const double scale = step.kind == Game2048::MergePop ? 0.6 + 0.4 * q : 0.7 + 0.3 * q;
            drawTile(painter, to, step.value, scale, q, g.tile, g.gap);
        }
    }
}
