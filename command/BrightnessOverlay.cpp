#include "command/BrightnessOverlay.h"

#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "platform/SystemActions.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {
constexpr int HiddenFrom = 99;
constexpr double DarkestOpacity = 0.85;

BrightnessOverlay::ScreenSource& screenSource()
{
    static BrightnessOverlay::ScreenSource source;
    return source;
}

QList<QRect> screenGeometries()
{
    if (screenSource())
        return screenSource()();
    QList<QRect> rects;
    for (const QScreen* screen : QGuiApplication::screens())
        rects.append(screen->geometry());
    return rects;
}
} // namespace

BrightnessOverlay* BrightnessOverlay::instance()
{
    return Core::Singleton<BrightnessOverlay>::lasting();
}

void BrightnessOverlay::setScreenSource(ScreenSource source)
{
    screenSource() = std::move(source);
}

BrightnessOverlay::BrightnessOverlay()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                           | Qt::WindowTransparentForInput | Qt::BypassWindowManagerHint)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The black is painted translucent rather than given through the window's opacity: a
    // compositing manager may read the opacity of a window it does not manage only as the window
    // is created, before the toolkit has set it (marco then shows it opaque black).
    setAttribute(Qt::WA_TranslucentBackground);
    // A dimmed desktop stays covered when screens come, go or change their size.
    for (QScreen* screen : QGuiApplication::screens())
        followScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        followScreen(screen);
        if (m_level < HiddenFrom)
            refresh();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] {
        if (m_level < HiddenFrom)
            refresh();
    });
}

void BrightnessOverlay::followScreen(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, [this] {
        if (m_level < HiddenFrom)
            refresh();
    });
}

bool BrightnessOverlay::setLevel(int level)
{
    const int clamped = qBound(0, level, 100);
    if (clamped == m_level)
        return Platform::SystemActions::composites() || dimOutputs();
    const int before = m_level;
    m_level = clamped;
    if (refresh())
        return true;
    m_level = before;
    return false;
}

bool BrightnessOverlay::refresh()
{
    if (!Platform::SystemActions::composites()) {
        hide();
        return dimOutputs();
    }
    if (m_level >= HiddenFrom) {
        hide();
        return true;
    }
    applyLevel();
    return true;
}

// The mark is written before the outputs are dimmed and cleared once they are whole again, so a
// crash at any point leaves a mark wherever it leaves a dimmed screen; a level that was not
// applied gives the mark back as it was.
bool BrightnessOverlay::dimOutputs()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const int marked = config->read(Core::Keys::dimmedBrightness);
    if (m_level < HiddenFrom && marked != m_level)
        config->write(Core::Keys::dimmedBrightness, m_level);
    const bool dimmed = Platform::SystemActions::dimOutputs(m_level);
    if (!dimmed && config->read(Core::Keys::dimmedBrightness) != marked)
        config->write(Core::Keys::dimmedBrightness, marked);
    logInfo(LogCategory::Cmd, QStringLiteral("outputs dimmed to %1: %2")
                                  .arg(m_level)
                                  .arg(dimmed ? QStringLiteral("ok") : QStringLiteral("failed")));
    if (dimmed && m_level >= HiddenFrom && config->read(Core::Keys::dimmedBrightness) < HiddenFrom)
        config->write(Core::Keys::dimmedBrightness, 100);
    return dimmed;
}

void BrightnessOverlay::restoreOutputs()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const int left = config->read(Core::Keys::dimmedBrightness);
    if (left >= HiddenFrom)
        return;
    const bool restored = Platform::SystemActions::dimOutputs(100);
    logInfo(LogCategory::Cmd, QStringLiteral("outputs dimmed to %1 brought back to full brightness: %2")
                                  .arg(left)
                                  .arg(restored ? QStringLiteral("ok") : QStringLiteral("failed")));
    if (restored)
        config->write(Core::Keys::dimmedBrightness, 100);
}

void BrightnessOverlay::applyLevel()
{
    QRect all;
    for (const QRect& rect : screenGeometries())
        all = all.united(rect);
    setGeometry(all);
    m_opacity = (100 - m_level) / 100.0 * DarkestOpacity;
    update();
    if (!isVisible()) {
        show();
        raise();
    }
}

void BrightnessOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(m_opacity * 255)));
}
