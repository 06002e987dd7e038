#include "effects/FireworkOverlay.h"

#include "core/Clock.h"
#include "core/Logger.h"
#include "effects/EffectGeometry.h"
#include "effects/FireworkPresets.h"

#include <QDateTime>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Desktop {

namespace {
constexpr int MaxSmokeStepMs = 100;
constexpr int LauncherFadeInMs = 220;
constexpr int LauncherFadeOutMs = 700;
constexpr double PetUnit = 96.0;
} // namespace

FireworkOverlay::FireworkOverlay(const FireworkPreset& preset, double scale)
    : EffectWindow(nullptr, Frame{}), m_preset(preset), m_scale(scale)
{
    setObjectName(QStringLiteral("fireworkOverlay"));
    setWindowOpacity(1.0);
}

void FireworkOverlay::launch(const QString& id)
{
    const FireworkPreset preset = FireworkPresets::find(id);
    if (preset.valid)
        launchPreset(preset);
}

void FireworkOverlay::launchPreset(const FireworkPreset& preset)
{
    if (!preset.valid)
        return;
    auto* overlay = new FireworkOverlay(preset, 1.0);
    overlay->setGeometry(EffectGeometry::overlayArea(EffectGeometry::screenGeometries()));
    showEffect(overlay);
}

void FireworkOverlay::launchLocal(const QString& id, const QRect& pet)
{
    const FireworkPreset preset = FireworkPresets::find(id);
    if (!preset.valid)
        return;
    if (!preset.local) {
        logWarning(LogCategory::FireworkOverlay, QStringLiteral("preset '%1' is not local; use launch() instead").arg(id));
        return;
    }
    QRect rect = pet;
    if (!rect.isValid())
        rect = QRect(EffectGeometry::primaryAvailableArea().center(), QSize(96, 96));
    const QPoint foot = EffectGeometry::fireworkFootPoint(rect);
    const QRect area = EffectGeometry::availableAreaUnder(foot);
    const QRect window = EffectGeometry::fireworkLocalWindow(rect, area);

    auto* overlay = new FireworkOverlay(preset, std::max(rect.width(), rect.height()) / PetUnit);
    overlay->m_origin = QPointF(foot.x() - window.left(), foot.y() - window.top());
    if (area.isValid())
        overlay->m_direction = foot.x() >= area.center().x() ? -1.0 : 1.0;
    logInfo(LogCategory::FireworkOverlay,
            QStringLiteral("local %1 foot=%2,%3 side=%4 geo=%5,%6 availX=%7 origin=%8,%9 dirX=%10")
                .arg(id)
                .arg(foot.x())
                .arg(foot.y())
                .arg(window.width())
                .arg(window.left())
                .arg(window.top())
                .arg(area.isValid() ? area.center().x() : -1)
                .arg(int(overlay->m_origin.x()))
                .arg(int(overlay->m_origin.y()))
                .arg(QString::number(overlay->m_direction, 'g')));
    // Every local show differs; full-screen shows of one preset repeat.
    overlay->m_seed = quint32(QDateTime::currentMSecsSinceEpoch());
    overlay->setGeometry(window);
    showEffect(overlay);
}

void FireworkOverlay::shown()
{
    placeLauncher();
    const bool atMuzzle = m_preset.launcher.anchorCharacter && !m_launcherRect.isNull();
    const QPointF origin = atMuzzle ? m_muzzle : m_origin;
    m_show.start(m_preset, width(), height(), m_seed, m_scale, origin.x(), origin.y(), m_direction);
    if (!m_show.isActive()) {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    m_smoke.reset();
    m_lastFrameMs = -1;
    m_clockStartMs = Core::Clock::elapsedMs();
    m_sound.start(m_preset);
    startStepping(EffectStepMs);
}

void FireworkOverlay::placeLauncher()
{
    m_launcher = QImage();
    m_launcherRect = QRectF();
    m_launcherAngle = 0.0;
    m_muzzle = QPointF();
    const FireworkLauncher& launcher = m_preset.launcher;
    if (!launcher.enabled)
        return;
    const QString dir = FireworkPresets::directory();
    const QString path = dir.isEmpty() ? QString() : dir + QStringLiteral("/launchers/") + launcher.art + QStringLiteral(".png");
    if (!path.isEmpty())
        m_launcher = QImage(path);
    if (m_launcher.isNull()) {
        logWarning(LogCategory::FireworkOverlay, QStringLiteral("launcher art not loaded: %1").arg(path));
        return;
    }
    double pictureHeight;
    double centreX;
    double footY;
    if (launcher.anchorCharacter) {
        const QPointF base = m_origin.x() >= 0 && m_origin.y() >= 0 ? m_origin : QPointF(width() * 0.5, height() * 0.5);
        const double unit = m_scale * PetUnit;
        pictureHeight = launcher.h * unit;
        centreX = base.x() + m_direction * launcher.x * unit;
        footY = base.y();
    } else {
        pictureHeight = height() * launcher.h;
        centreX = width() * launcher.x;
        footY = height();
    }
    m_launcherAngle = m_direction * launcher.tilt;
    const double pictureWidth = m_launcher.width() * pictureHeight / std::max(double(m_launcher.height()), 1.0);
    m_launcherRect = QRectF(centreX - pictureWidth / 2, footY - pictureHeight, pictureWidth, pictureHeight);
    const double a = m_launcherAngle * M_PI / 180;
    m_muzzle = QPointF(centreX + std::sin(a) * pictureHeight, footY - std::cos(a) * pictureHeight);
}

void FireworkOverlay::step()
{
    const int now = int(Core::Clock::elapsedMs() - m_clockStartMs);
    const int dt = m_lastFrameMs < 0 ? 0 : std::clamp(now - m_lastFrameMs, 0, MaxSmokeStepMs);
    m_lastFrameMs = now;
    m_show.advanceTo(now);
    m_sound.tick(now);
    QRect changed = m_show.takeChangedArea();
    // Smoke comes from the launcher's mouth, so only while a launcher picture stands there.
    if (!m_launcherRect.isNull()) {
        changed |= m_smoke.area();
        m_smoke.follow(m_preset.timeline, now, m_muzzle, height());
        m_smoke.drift(dt);
        changed |= m_smoke.area() | launcherArea();
    }
    if (m_show.isFinished())
        finish();
    else if (!changed.isEmpty())
        pictureChanged(changed);
}

// Where the launcher may be drawn, turned about its foot.
QRect FireworkOverlay::launcherArea() const
{
    const double reach = std::hypot(m_launcherRect.width() / 2, m_launcherRect.height());
    const QPointF foot(m_launcherRect.center().x(), m_launcherRect.bottom());
    return QRectF(foot.x() - reach, foot.y() - reach, 2 * reach, 2 * reach).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void FireworkOverlay::paintEffect(QPainter& painter)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_show.canvas().isNull())
        painter.drawImage(0, 0, m_show.canvas());
    paintLauncher(painter);
    m_smoke.paint(painter);
}

void FireworkOverlay::paintLauncher(QPainter& painter) const
{
    if (m_launcher.isNull() || !m_launcherRect.isValid())
        return;
    const int t = m_show.nowMs();
    const int end = m_show.endTimeMs();
    double a = 1.0;
    if (t < LauncherFadeInMs && !m_preset.launcher.anchorCharacter)
        a = double(t) / LauncherFadeInMs;
    if (end - t < LauncherFadeOutMs)
        a = std::min(a, std::max(end - t, 0) / double(LauncherFadeOutMs));
    if (a <= 0)
        return;
    painter.setOpacity(std::clamp(a, 0.0, 1.0));
    if (m_launcherAngle == 0.0) {
        painter.drawImage(m_launcherRect, m_launcher);
    } else {
        painter.save();
        painter.translate(m_launcherRect.center().x(), m_launcherRect.bottom());
        painter.rotate(m_launcherAngle);
        painter.drawImage(QRectF(-m_launcherRect.width() / 2, -m_launcherRect.height(), m_launcherRect.width(),
                                 m_launcherRect.height()),
                          m_launcher);
        painter.restore();
    }
    painter.setOpacity(1.0);
}

} // namespace Desktop
