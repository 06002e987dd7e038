#include "games/RhythmPad.h"

#include "core/Clock.h"

#include <QGridLayout>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
constexpr int FlashMs = 260;
} // namespace

const char* const RhythmPad::ButtonStyle =
    "QPushButton { border: none; border-radius: 36px; background: #ff8c42; color: #fff; font-weight: bold; "
    "font-size: 15px; }QPushButton:hover { background: #e07830; }QPushButton:pressed { background: #d06a20; }";

RhythmPad::RhythmPad(QPushButton* button, QWidget* parent)
    : QWidget(parent)
    , m_button(button)
    , m_padStartMs(Core::Clock::elapsedMs())
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(80, 80, 80, 80);
    layout->setSpacing(0);
    layout->addWidget(button);
}

qint64 RhythmPad::padMs() const
{
    return Core::Clock::elapsedMs() - m_padStartMs;
}

void RhythmPad::setPhase(double phase)
{
    phase = std::clamp(phase, -1.0, 1.0);
    if (qFuzzyCompare(phase + 1.0, m_phase + 1.0))
        return;
    m_phase = phase;
    update();
}

double RhythmPad::ringRadius(double phase) const
{
    const double rb = m_button ? std::min(m_button->width(), m_button->height()) / 2.0 : 0.0;
    const double r0 = rb + 32;
    const double outer = std::min(width(), height()) / 2.0 - 3;
    const double sign = phase > 0 ? 1.0 : phase < 0 ? -1.0 : 0.0;
    const double radius = r0 + (outer - r0) * sign * std::sqrt(std::min(std::abs(phase), 1.0));
    return std::max(radius, rb + 6);
}

void RhythmPad::flash(int kind)
{
    m_flashKind = kind;
    m_flashStart = padMs();
    if (m_button) {
        m_button->setStyleSheet(QString::fromLatin1(
            kind == 1 ? "QPushButton { border: none; border-radius: 36px; background: #f7c948; color: #7a4a00; "
                        "font-weight: bold; font-size: 15px; }"
                      : "QPushButton { border: none; border-radius: 36px; background: #d9a441; color: #fff; "
                        "font-weight: bold; font-size: 15px; }"));
    }
    const int token = ++m_flashToken;
    QTimer::singleShot(FlashMs, this, [this, token] {
        if (token == m_flashToken)
            restoreButtonStyle();
    });
    update();
}

void RhythmPad::restoreButtonStyle()
{
    if (m_button)
        m_button->setStyleSheet(QString::fromLatin1(ButtonStyle));
}

void RhythmPad::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    p.setBrush(Qt::NoBrush);

    const double rb = m_button ? std::min(m_button->width(), m_button->height()) / 2.0 : 0.0;
    const double r0 = rb + 32;
    p.setPen(QPen(QColor(224, 120, 48), 5));
    p.drawEllipse(QPointF(0, 0), r0, r0);

    const double alpha = m_phase >= 0 ? std::clamp(1 - 4 * m_phase, 0.0, 1.0) * 135 + 120
                                       : std::max(120 + 260 * m_phase, 55.0);
    QPen moving(QColor(255, 140, 66, int(alpha)), 8);
    moving.setCapStyle(Qt::RoundCap);
    p.setPen(moving);
    const double radius = ringRadius(m_phase);
    p.drawEllipse(QPointF(0, 0), radius, radius);

    if (m_flashKind == 0)
        return;
    const qint64 age = padMs() - m_flashStart;
    if (age < 0 || age >= FlashMs) {
        m_flashKind = 0;
        return;
    }
    const double f = age / double(FlashMs);
    QColor colour = m_flashKind == 1 ? QColor(247, 201, 72) : QColor(217, 164, 65);
    colour.setAlpha(int((1 - f) * 200));
    QPen flashPen(colour, 3);
    flashPen.setCapStyle(Qt::RoundCap);
    p.setPen(flashPen);
    p.drawEllipse(QPointF(0, 0), r0 + 26 * f, r0 + 26 * f);
}
