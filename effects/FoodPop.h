#pragma once

#include "effects/EffectWindow.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>

namespace Desktop {

// A food picture on the desktop: a meal in front of the pet bitten away in eight bites from the top
// down, or food lying where the user put it that fades at the end of its life. The caller may close
// it early.
class FoodPop final : public EffectWindow
{
    Q_OBJECT
public:
    // The picture's bottom centre stands on the anchor. Null (nothing shown) for a null pixmap.
    static FoodPop* spawnMeal(const QPoint& anchor, int size, const QPixmap& pixmap, int durationMs);
    static FoodPop* spawnIdle(const QPoint& anchor, int size, const QPixmap& pixmap, int lifetimeMs);

    void step() override;

private:
    FoodPop(const QPoint& anchor, int size, const QPixmap& pixmap, int durationMs, bool idle);
    void shown() override;
    void paintEffect(QPainter& painter) override;
    void rebuildShown();
    double progress() const { return double(m_elapsedMs) / m_durationMs; }
    double opacity() const;

    QImage m_source;
    QImage m_shown;
    int m_size;
    int m_durationMs;
    int m_elapsedMs = 0;
    int m_biteIndex = -1;
    double m_biteProgress = -1.0;
    int m_shake = 0;
    bool m_idle;
    double m_paintedOpacity = 1.0;
};

} // namespace Desktop
