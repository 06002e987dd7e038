#include "games/BubbleBoard.h"

#include "core/Clock.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace {
constexpr int EnterMs = 200;
constexpr int ShrinkMs = 110;
constexpr int RingMs = 150;
constexpr int Hues[] = {209, 152, 266, 24, 338, 47};
} // namespace

BubbleBoard::BubbleBoard(QWidget* parent)
    : QWidget(parent)
    , m_boardStartMs(Core::Clock::elapsedMs())
{
    m_popTimes.fill(-1);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(240, 180);
}

int BubbleBoard::boardMs() const
{
    return int(Core::Clock::elapsedMs() - m_boardStartMs);
}

QRect BubbleBoard::bubbleRect(int index) const
{
    const int cellW = width() / Columns, cellH = height() / Rows;
    return QRect((index % Columns) * cellW, (index / Columns) * cellH, cellW, cellH);
}

QPoint BubbleBoard::bubbleCenter(int index) const
{
    if (index < 0 || index >= Count)
        return {};
    return bubbleRect(index).center();
}

int BubbleBoard::hitTest(const QPoint& point) const
{
    if (width() < 1 || height() < 1)
        return -1;
    if (point.x() < 0 || point.y() < 0)
        return -1;
    const int column = point.x() * Columns / width();
    const int row = point.y() * Rows / height();
    if (column >= Columns || row >= Rows)
        return -1;
    return row * Columns + column;
}

bool BubbleBoard::isSheetEntering() const
{
    return m_sheetStartMs != -1 && boardMs() - m_sheetStartMs < EnterMs;
}

bool BubbleBoard::canPop(int index) const
{
    if (index < 0 || index >= Count || isSheetEntering())
        return false;
    return !m_popped[index];
}

int BubbleBoard::remaining() const
{
    return int(std::count(m_popped.begin(), m_popped.end(), false));
}

void BubbleBoard::clearSheet()
{
    m_popped.fill(false);
    m_popTimes.fill(-1);
}

void BubbleBoard::pop(int index)
{
    const int now = boardMs();
    m_popped[index] = true;
    m_popTimes[index] = now;
    if (m_onPopped)
        m_onPopped(index);
    if (remaining() == 0) {
        clearSheet();
        ++m_sheetIndex;
        m_sheetStartMs = now;
        if (m_onSheetCleared)
            m_onSheetCleared();
    }
    update();
}

void BubbleBoard::resetSheet()
{
    clearSheet();
    m_sheetStartMs = -1;
    m_sheetIndex = 0;
    update();
}

int BubbleBoard::sheetHue(int sheet)
{
    return Hues[((sheet % 6) + 6) % 6];
}

BubblePalette BubbleBoard::sheetPalette(int sheet)
{
    const int h = sheetHue(sheet);
    return {QColor::fromHsl(h, 160, 241, 225), QColor::fromHsl(h, 120, 211, 225), QColor::fromHsl(h, 97, 192, 180),
            QColor::fromHsl(h, 66, 224, 200),  QColor::fromHsl(h, 69, 196, 200),  QColor::fromHsl(h, 53, 183, 170),
            QColor::fromHsl(h, 215, 118, 255)};
}

void BubbleBoard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = hitTest(event->pos());
    if (index >= 0 && canPop(index))
        pop(index);
}

void BubbleBoard::drawBubble(QPainter& p, const QPointF& c, double radius, const BubblePalette& palette)
{
    const double r = std::max(radius, 2.0);
    QRadialGradient gradient(QPointF(c.x() - 0.3 * r, c.y() - 0.35 * r), 1.6 * r);
    gradient.setColorAt(0, QColor(255, 255, 255, 235));
    gradient.setColorAt(0.45, palette.light);
    gradient.setColorAt(1, palette.base);
    p.setPen(QPen(palette.rim, 1));
    p.setBrush(gradient);
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    const double spot = std::max(0.22 * r, 1.0);
    p.drawEllipse(QPointF(c.x() - 0.34 * r, c.y() - 0.38 * r), spot, spot);
}

void BubbleBoard::drawFlatBubble(QPainter& p, const QPointF& c, double radius, const BubblePalette& palette)
{
    const double r = std::max(0.52 * radius, 2.0);
    p.setPen(QPen(palette.flatRim, 1));
    p.setBrush(palette.flatFill);
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(palette.dimple);
    const double spot = std::max(0.3 * r, 1.0);
    p.drawEllipse(QPointF(c.x() + 0.28 * r, c.y() - 0.28 * r), spot, spot);
}

void BubbleBoard::drawPopRing(QPainter& p, const QPointF& c, double radius, double t, const BubblePalette& palette)
{
    QColor colour = palette.ring;
    colour.setAlpha(int((1 - t) * 200));
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    const double r = (0.9 + 0.75 * t) * radius;
    p.drawEllipse(c, r, r);
}

void BubbleBoard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int now = boardMs();
    const BubblePalette palette = sheetPalette(m_sheetIndex);
    if (m_sheetStartMs != -1) {
        const double u = (now - m_sheetStartMs) / double(EnterMs);
        if (u < 1) {
            p.translate(0, -height() * (1 - u) * (1 - u));
            p.setOpacity(0.25 + 0.75 * u);
        }
    }
    for (int i = 0; i < Count; ++i) {
        const QRect cell = bubbleRect(i);
        const double r = std::min(cell.width(), cell.height()) / 2.0;
        const QPointF centre = QRectF(cell).center();
        if (!m_popped[i]) {
            drawBubble(p, centre, r, palette);
            continue;
        }
        const int age = now - m_popTimes[i];
        const double a = age / double(ShrinkMs);
        if (a < 1)
            drawBubble(p, centre, r * (1 - 0.48 * (1 - (1 - a) * (1 - a))), palette);
        else
            drawFlatBubble(p, centre, r, palette);
        const double b = age / double(RingMs);
        if (b < 1)
            drawPopRing(p, centre, r, b, palette);
    }
}
