#include "effects/FoodPop.h"

#include "core/Logger.h"
#include "effects/EffectGeometry.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Desktop {

using namespace FoodPopTimeline;

FoodPop::FoodPop(const QPoint& anchor, int size, const QPixmap& pixmap, int durationMs, bool idle)
    : EffectWindow(nullptr, Frame{}), m_size(std::max(size, 8)), m_durationMs(std::max(durationMs, 120)), m_idle(idle)
{
    setObjectName(QStringLiteral("foodPop"));
    // Flattened to lie on the ground in front of the pet.
    const QImage fitted = pixmap.scaled(m_size, m_size, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage();
    m_source = fitted.scaled(fitted.width(), std::max(int(fitted.height() * 0.45), 1), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_shown = m_source;
    const QRect area = EffectGeometry::availableAreaAt(anchor);
    setGeometry(EffectGeometry::foodPopWindow(anchor, m_size, std::max(m_source.height(), 1), area));
}

FoodPop* FoodPop::spawnMeal(const QPoint& anchor, int size, const QPixmap& pixmap, int durationMs)
{
    if (pixmap.isNull())
        return nullptr;
    FoodPop* pop = showEffect(new FoodPop(anchor, size, pixmap, durationMs, false));
    logInfo(LogCategory::FoodPop, QStringLiteral("food %1 dur=%2ms bites=%3").arg(pop->placement()).arg(durationMs).arg(Bites));
    return pop;
}

FoodPop* FoodPop::spawnIdle(const QPoint& anchor, int size, const QPixmap& pixmap, int lifetimeMs)
{
    if (pixmap.isNull())
        return nullptr;
    FoodPop* pop = showEffect(new FoodPop(anchor, size, pixmap, lifetimeMs, true));
    logInfo(LogCategory::FoodPop, QStringLiteral("idle food %1 life=%2ms").arg(pop->placement()).arg(lifetimeMs));
    return pop;
}

void FoodPop::shown()
{
    m_elapsedMs = 0;
    m_biteIndex = -1;
    m_biteProgress = -1.0;
    // Food lying still needs no tick until its fade: the first one covers the whole still time.
    const int still = m_idle ? idleStillMs(m_durationMs) : 0;
    startStepping(still > 0 ? still : EffectStepMs);
}

double FoodPop::opacity() const
{
    return m_idle ? idleOpacity(progress()) : mealOpacity(progress());
}

void FoodPop::step()
{
    m_elapsedMs += stepTimer()->interval();
    if (stepTimer()->interval() != EffectStepMs)
        stepTimer()->setInterval(EffectStepMs);
    const double t = progress();
    if (m_idle ? t >= 1.0 : t >= MealEnd) {
        finish();
        return;
    }
    bool changed = false;
    if (!m_idle) {
        const Bite bite = biteAt(t);
        if (bite.index != m_biteIndex || bite.progress != m_biteProgress) {
            m_biteIndex = bite.index;
            m_biteProgress = bite.progress;
            rebuildShown();
            changed = true;
        }
        const int shake = shakeOffset(m_biteProgress, m_shown.isNull() ? m_size : m_shown.width());
        changed = changed || shake != m_shake;
        m_shake = shake;
    }
    const double now = opacity();
    changed = changed || now != m_paintedOpacity;
    m_paintedOpacity = now;
    if (changed)
        pictureChanged();
}

void FoodPop::rebuildShown()
{
    if (m_source.isNull())
        return;
    m_shown = m_source.copy();
    QPainter painter(&m_shown);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const double w = m_shown.width();
    const double h = m_shown.height();
    const double radius = w * 0.18;
    if (radius <= 0)
        return;
    const auto cutRow = [&](int row, double r) {
        static constexpr double Columns[] = {0.22, 0.5, 0.78};
        const double y = (row + 1) * h * 0.125 - r;
        for (int j = 0; j < 3; ++j) {
            const double x = std::sin(j * 2.3 + row * 1.7) * w * 0.035 + Columns[j] * w;
            painter.drawEllipse(QPointF(x, y), r, r);
        }
    };
    const int finished = std::min(m_biteIndex, Bites);
    for (int row = 0; row < finished; ++row)
        cutRow(row, radius);
    if (m_biteIndex < Bites && m_biteProgress > 0)
        cutRow(m_biteIndex, radius * m_biteProgress);
}

void FoodPop::paintEffect(QPainter& painter)
{
    const double shown = opacity();
    if (shown <= 0 || m_shown.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(shown);
    painter.drawImage((width() - m_shown.width()) / 2 + m_shake, height() - m_shown.height(), m_shown);
}

} // namespace Desktop
