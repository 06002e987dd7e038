#include "command/BrightnessOverlay.h"

#include "platform/SystemActions.h"

#include <QGuiApplication>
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
                           | Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette black = palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        black.setBrush(QPalette::ColorGroup(group), QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setWindowOpacity(0.0);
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

void BrightnessOverlay::setLevel(int level)
{
    const int clamped = qBound(0, level, 100);
    if (clamped == m_level)
        return;
    m_level = clamped;
    refresh();
}

void BrightnessOverlay::refresh()
{
    if (!Platform::SystemActions::composites()) {
        hide();
        Platform::SystemActions::dimOutputs(m_level);
        return;
    }
    if (m_level >= HiddenFrom) {
        hide();
        return;
    }
    applyLevel();
}

void BrightnessOverlay::applyLevel()
{
    QRect all;
    for (const QRect& rect : screenGeometries())
        all = all.united(rect);
    setGeometry(all);
    m_opacity = (100 - m_level) / 100.0 * DarkestOpacity;
    setWindowOpacity(m_opacity);
    if (!isVisible())
        show();
}
