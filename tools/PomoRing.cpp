#include "tools/PomoRing.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

PomoRing::PomoRing(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(168, 168);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    m_label = new QLabel(QStringLiteral("25:00"), this);
    QFont font = m_label->font();
    font.setPointSize(font.pointSize() + 22);
    font.setWeight(QFont::Bold);
    m_label->setFont(font);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("color: #C05060; background: transparent;"));
    layout->addWidget(m_label, 0, Qt::AlignCenter);
}

void PomoRing::setProgress(double progress)
{
    m_progress = std::clamp(progress, 0.0, 1.0);
    update();
}

void PomoRing::setColor(const QColor& color)
{
    if (!color.isValid())
        return;
    m_color = color;
    update();
}

void PomoRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const qreal penWidth = side * 0.055;
    const qreal diameter = side - penWidth - 2;
    const QRectF arc((width() - side) / 2 + penWidth / 2 + 1, (height() - side) / 2 + penWidth / 2 + 1, diameter,
                     diameter);
    QPen pen(QColor(246, 226, 227), penWidth, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.drawEllipse(arc);
    if (m_progress > 0) {
        pen.setColor(m_color);
        painter.setPen(pen);
        painter.drawArc(arc, 90 * 16, int(std::lround(-m_progress * 360 * 16)));
    }
}
