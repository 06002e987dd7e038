#pragma once

#include "effects/EffectWindow.h"

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QVector>

namespace Desktop {

// Small "z" letters floating up from a sleeping pet, one every 600 ms, each drifting up and to the
// right, growing and fading over 2 s. Owned by the pet window, which shows, hides and closes it;
// it follows that window and closes itself when it is gone.
class SleepZzz final : public EffectWindow
{
    Q_OBJECT
public:
    static constexpr int TickMs = 40;

    explicit SleepZzz(QWidget* pet);

    void step() override;

private:
    struct Glyph
    {
        qint64 ageMs = 0;
        qint64 lifetimeMs = 2000;
        double startX = 0.0;
        double startY = 0.0;
        double rise = 0.0;
        double drift = 0.0;
    };

    void shown() override;
    void paintEffect(QPainter& painter) override;
    void spawnGlyph();
    // Where a glyph is drawn now: the font, the text box, the letter's fade and the pixels it covers.
    struct Look
    {
        QFont font;
        QRectF box;
        double fade = 0.0;
        QRect covered;
    };
    Look look(const Glyph& glyph) const;
    QRect coveredArea() const;

    QPointer<QWidget> m_owner;
    QVector<Glyph> m_glyphs;
    qint64 m_spawnCountdownMs = 0;
    QPoint m_offset;
    double m_glyphSize;
    QRect m_paintedArea;
};

} // namespace Desktop
