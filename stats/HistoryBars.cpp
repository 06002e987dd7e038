#include "stats/HistoryBars.h"

#include "stats/StatsTexts.h"
#include "stats/StatsWording.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

HistoryBars::HistoryBars(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
}

void HistoryBars::setBars(const QList<Bar>& bars)
{
    m_bars = bars;
    m_max = 0;
    for (const Bar& bar : m_bars)
        m_max = std::max(m_max, bar.value);
    m_hover = -1;
    update();
}

QFont HistoryBars::labelFont() const
{
    QFont f = font();
    f.setPixelSize(8);
    return f;
}

HistoryBars::Metrics HistoryBars::layoutMetrics() const
{
    Metrics m;
    if (m_bars.isEmpty())
        return m;
    const QFontMetrics fm(labelFont());
    const int w = fm.horizontalAdvance(QStringLiteral("00-00"));
    const int h = fm.height();
    const int n = m_bars.size();
    m.labelArea = 1 + int((w + h) * 0.7071) + 4;
    const int approx = width() / n;
    m.left = std::max(int(w * 0.7071) - approx / 2 + 3, 14);
    m.slotWidth = (width() - m.left) / n;
    m.barWidth = std::max(int(m.slotWidth * 0.55), 3);
    m.baseline = height() - m.labelArea;
    m.chartHeight = m.baseline - 12;
    return m;
}

QString HistoryBars::tooltipText(int index) const
{
    if (index < 0 || index >= m_bars.size())
        return {};
    const Bar& bar = m_bars.at(index);
    const QString label = bar.date.isValid()
                              ? bar.date.toString(QStringLiteral("MM-dd")) + QLatin1Char(' ') + weekdayName(bar.date.dayOfWeek())
                              : bar.label;
    if (label.isEmpty())
        return {};
    return label + QStringLiteral(" · ") + QString::fromUtf8(Texts::StatsTimes).arg(bar.value);
}

void HistoryBars::mouseMoveEvent(QMouseEvent* event)
{
    const Metrics m = layoutMetrics();
    const int x = event->pos().x();
    int index = m.slotWidth > 0 && x >= m.left ? (x - m.left) / m.slotWidth : -1;
    if (index >= m_bars.size())
        index = -1;
    if (index == m_hover)
        return;
    m_hover = index;
    update();
    const QString tip = tooltipText(index);
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), tip, this);
}

void HistoryBars::leaveEvent(QEvent* event)
{
    if (m_hover != -1) {
        m_hover = -1;
        update();
    }
    QToolTip::hideText();
    QWidget::leaveEvent(event);
}

void HistoryBars::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(251, 246, 239));
    p.drawRoundedRect(QRect(0, 0, width() - 1, height() - 1), 6, 6);
    if (m_bars.isEmpty())
        return;

    const Metrics m = layoutMetrics();
    const QFont font = labelFont();
    const QFontMetrics fm(font);
    const int w = fm.horizontalAdvance(QStringLiteral("00-00"));
    const int h = fm.height();
    QFont starFont = font;
    starFont.setPixelSize(12);
    starFont.setBold(true);
    const QColor accent(0xff, 0x8c, 0x42);

    for (int i = 0; i < m_bars.size(); ++i) {
        const Bar& bar = m_bars.at(i);
        const int slotX = m.left + i * m.slotWidth;
        const int barX = slotX + (m.slotWidth - m.barWidth) / 2;
        const int centreX = barX + m.barWidth / 2;
        const int barHeight =
            bar.value > 0 && m_max > 0 ? std::max(int(double(bar.value) / m_max * m.chartHeight), 2) : 0;
        const int barTop = m.baseline - barHeight;
        const bool isMax = m_max > 0 && bar.value == m_max;

        if (i == m_hover) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 140, 66, 26));
            p.drawRoundedRect(QRect(slotX, m.top - 6, m.slotWidth, m.chartHeight + 6), 3, 3);
        }
        if (barHeight > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(isMax ? accent : QColor(255, 208, 168));
            p.drawRoundedRect(QRect(barX, barTop, m.barWidth, barHeight), 3, 3);
        }
        p.setFont(font);
        p.setPen(QColor(153, 153, 153));
        p.save();
        p.translate(centreX, m.baseline + m.labelGap);
        p.rotate(-45);
        p.drawText(QRect(-(w + 4), 0, w + 4, h + 2), Qt::AlignRight | Qt::AlignTop, bar.label);
        p.restore();
        if (isMax) {
            p.setFont(starFont);
            p.setPen(accent);
            p.drawText(QRect(barX, barTop - 14, m.barWidth + 8, 14), Qt::AlignHCenter | Qt::AlignBottom,
                       QStringLiteral("★"));
        }
    }
}
