#include "games/EyeChartCanvas.h"

#include "games/Optotypes.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
// Clockwise turn that makes the right-opening E open towards the direction.
constexpr int RotationFor[] = {270, 90, 180, 0};
} // namespace

EyeChartCanvas::EyeChartCanvas(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void EyeChartCanvas::setRow(int size, const QVector<int>& directions, int position)
{
    m_size = size;
    m_dirs = directions;
    m_pos = position;
    update();
}

void EyeChartCanvas::setLetterSize(int size)
{
    m_size = size;
    update();
}

void EyeChartCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const int s = m_size;
    const int n = m_dirs.size();
    if (s < 5 || n == 0)
        return;

    const int stroke = s / 5;
    const int gap = n == 1 ? 0 : std::max(optotypeGap(s), std::min(2 * s, (width() - 20 - s * n) / (n - 1)));
    const int x0 = (width() - (n - 1) * gap - s * n) / 2;
    const int y0 = (height() - s) / 2;

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < n; ++i) {
        const int left = x0 + i * (s + gap);
        painter.save();
        painter.translate(left + s / 2.0, y0 + s / 2.0);
        painter.rotate(RotationFor[qBound(0, m_dirs.at(i), 3)]);
        painter.translate(-s / 2.0, -s / 2.0);
        painter.drawRect(0, 0, stroke, s);
        for (int arm = 0; arm < 3; ++arm)
            painter.drawRect(stroke, 2 * arm * stroke, 4 * stroke, stroke);
        painter.restore();
    }

    painter.setRenderHint(QPainter::Antialiasing, true);
    const int markerY = y0 + s + std::max(s / 8, 6);
    for (int i = 0; i < n && i <= m_pos; ++i) {
        const double cx = x0 + i * (s + gap) + s / 2;
        if (i < m_pos) {
            const double r = std::max(s / 12.0, 2.0);
            painter.setBrush(QColor(224, 180, 140));
            painter.drawEllipse(QPointF(cx, markerY + r), r, r);
        } else {
            const int w = std::max(s / 3, 8);
            const int h = std::max(s / 6, 5);
            QPainterPath triangle;
            triangle.moveTo(cx, markerY);
            triangle.lineTo(cx + w / 2.0, markerY + h);
            triangle.lineTo(cx - w / 2.0, markerY + h);
            triangle.closeSubpath();
            painter.fillPath(triangle, QColor(255, 140, 66));
        }
    }
}
