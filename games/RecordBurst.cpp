#include "games/RecordBurst.h"

#include "core/LogCategories.h"
#include "core/Logger.h"
#include "platform/PetWindowFlags.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
constexpr int TickMs = 16;
constexpr int FirstWave = 12;
constexpr int SecondWave = 8;
constexpr int SecondWaveAtMs = 170;
constexpr int BigMinimumMs = 620;
constexpr int GlowMs = 260;

const QColor Palette[] = {QColor(255, 214, 90), QColor(255, 236, 150), QColor(255, 249, 214), QColor(255, 188, 62)};
const QColor CoreColor(255, 252, 236);
const QColor GlowColors[] = {QColor(255, 232, 150), QColor(255, 206, 92), QColor(255, 200, 80)};
const QColor RingColor(255, 216, 110);

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(std::clamp(alpha, 0, 255));
    return color;
}

int draw(int bound)
{
    return int(QRandomGenerator::global()->bounded(bound));
}

QRect availableAround(const QRect& anchor)
{
    QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
} // namespace

void RecordBurst::play(const QRect& anchor, bool big)
{
    if (anchor.isEmpty())
        return;
    auto* burst = new RecordBurst(anchor, big);
    burst->show();
    burst->raise();
    logInfo(LogCategory::PlayFx, QStringLiteral("record burst %1 anchor=%2x%3 win=%4x%5 at %6,%7")
                                     .arg(big ? QStringLiteral("big") : QStringLiteral("small"))
                                     .arg(anchor.width())
                                     .arg(anchor.height())
                                     .arg(burst->width())
                                     .arg(burst->height())
                                     .arg(burst->x())
                                     .arg(burst->y()));
}

QRect RecordBurst::windowRectFor(const QRect& anchor, const QRect& available)
{
    const int width = std::clamp(anchor.width() + 100, 280, 480);
    const int height = std::clamp(int(anchor.height() * 4.5), 220, 360);
    QRect rect(anchor.center().x() - width / 2, anchor.bottom() - int(height * 0.7), width, height);
    if (available.isEmpty())
        return rect;
    if (rect.left() < available.left())
        rect.moveLeft(available.left());
    if (rect.right() > available.right())
        rect.moveRight(available.right());
    if (rect.top() < available.top())
        rect.moveTop(available.top());
    if (rect.bottom() > available.bottom())
        rect.moveBottom(available.bottom());
    return rect;
}

RecordBurst::RecordBurst(const QRect& anchor, bool big)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_big(big)
{
    setObjectName(QStringLiteral("recordBurst"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(windowRectFor(anchor, availableAround(anchor)));
    m_center = QPointF(width() * 0.5, height() * 0.7);
    m_glowCenter = QPointF(m_center.x(), m_center.y() - anchor.height() * 0.55);
    m_riseSpan = std::max(anchor.height() * 0.8, 24.0);
    m_glowRadius = std::max(anchor.width() * 0.5, 60.0);
    m_particles.reserve(FirstWave + (big ? SecondWave : 0));
}

RecordBurst::~RecordBurst() = default;

void RecordBurst::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_clickThrough) {
        Platform::applyEffectWindowStyles(this, Platform::EffectStyle::ClickThrough);
        m_clickThrough = true;
    }
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &RecordBurst::onTick);
    }
    m_elapsedMs = 0;
    m_waves = 0;
    cutToFrame();
    m_timer->start(TickMs);
}

void RecordBurst::onTick()
{
    if (m_waves == 0) {
        spawnParticles(FirstWave);
        ++m_waves;
    }
    if (m_big && m_waves == 1 && m_elapsedMs >= SecondWaveAtMs) {
        spawnParticles(SecondWave);
        ++m_waves;
    }
    m_elapsedMs += TickMs;

    int alive = 0;
    for (Particle& p : m_particles) {
        if (p.dead)
            continue;
        p.vx *= 0.975;
        p.vy *= 0.975;
        p.x += p.vx;
        p.y += p.vy;
        p.angle += 0.022;
        p.life -= TickMs;
        if (p.life <= 0)
            p.dead = true;
        else
            ++alive;
    }

    const int totalWaves = m_big ? 2 : 1;
    if (m_waves >= totalWaves && alive == 0 && (!m_big || m_elapsedMs >= BigMinimumMs)) {
        if (m_timer)
            m_timer->stop();
        close();
        return;
    }
    cutToFrame();
    update();
}

void RecordBurst::spawnParticles(int count)
{
    const double spread = std::max(width() * 0.24, 14.0);
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.x = m_center.x() + (draw(2000) / 1000.0 - 1.0) * spread;
        p.y = m_center.y() - draw(1000) / 1000.0 * m_riseSpan;
        p.vx = (draw(1000) / 1000.0 - 0.5) * 0.8;
        p.vy = -(draw(100) / 100.0 + 0.9);
        p.color = Palette[i % 4];
        p.angle = draw(628) / 100.0;
        p.size = draw(200) / 100.0 + 2.2;
        p.life = p.maxLife = 800 + draw(500);
        m_particles.push_back(p);
    }
}

void RecordBurst::drawStar(QPainter& painter, const QPointF& center, double outerRadius, double rotation,
                           const QColor& color)
{
    QPainterPath path;
    for (int k = 0; k < 8; ++k) {
        const double a = rotation + k * M_PI / 4.0;
        const double r = (k % 2 == 0) ? outerRadius : outerRadius * 0.26;
        const QPointF point(center.x() + std::cos(a) * r, center.y() + std::sin(a) * r);
        if (k == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    painter.fillPath(path, color);
}

void RecordBurst::paintFrame(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_big && m_elapsedMs < GlowMs) {
        const double t = 1.0 - m_elapsedMs / double(GlowMs);
        QRadialGradient glow(m_glowCenter, m_glowRadius);
        glow.setColorAt(0.0, withAlpha(GlowColors[0], int(std::lround(t * 170))));
        glow.setColorAt(0.55, withAlpha(GlowColors[1], int(std::lround(t * 80))));
        glow.setColorAt(1.0, withAlpha(GlowColors[2], 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(m_glowCenter, m_glowRadius, m_glowRadius);
    }
    if (m_big && m_elapsedMs < BigMinimumMs) {
        const double p = m_elapsedMs / double(BigMinimumMs);
        const double rx = width() * (p * 0.26 + 0.05);
        QPen ring(withAlpha(RingColor, int(std::lround((1.0 - p) * 240))));
        ring.setWidthF((1.0 - p) * 3.6 + 0.8);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(m_center, rx, rx * 0.34);
    }
    painter.setPen(Qt::NoPen);
    for (const Particle& p : m_particles) {
        if (p.dead)
            continue;
        const double f = std::clamp(double(p.life) / p.maxLife, 0.0, 1.0);
        const int a = int(std::lround(std::min(2.0 * f, 1.0) * 255));
        const double s = p.size * (0.85 + 0.35 * (1.0 - f));
        const QPointF at(p.x, p.y);
        painter.setBrush(withAlpha(p.color, std::min(int(a * 0.25), 255)));
        painter.drawEllipse(at, 1.55 * s, 1.55 * s);
        drawStar(painter, at, 1.25 * s, p.angle, withAlpha(p.color, a));
        painter.setBrush(withAlpha(CoreColor, a));
        painter.drawEllipse(at, 0.42 * s, 0.42 * s);
    }
}

void RecordBurst::cutToFrame()
{
    if (Platform::desktopComposites() || size().isEmpty())
        return;
    m_frame = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_frame.fill(Qt::transparent);
    {
        QPainter painter(&m_frame);
        paintFrame(painter);
    }
    const QRegion shape(QBitmap::fromImage(m_frame.createAlphaMask()));
    // An empty mask would show the whole (black) window; one corner pixel stands in for nothing.
    Platform::setWindowShape(this, shape.isEmpty() ? QRegion(0, 0, 1, 1) : shape);
}

void RecordBurst::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_frame.isNull()) {
        painter.drawImage(0, 0, m_frame);
        return;
    }
    paintFrame(painter);
}
