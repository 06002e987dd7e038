#include "effects/BoxBurst.h"

#include "core/FileIo.h"
#include "core/Logger.h"
#include "core/OutsideInput.h"
#include "effects/EffectGeometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Desktop {

namespace {
constexpr int StepMs = 16;
constexpr int SecondBurstMs = 180;
constexpr int FilmFrames = 20;
constexpr int FilmFrameMs = 100;
const QColor Star(255, 228, 119);
const QColor CoinFace(242, 195, 60);
const QColor CoinRim(184, 134, 42);
const QColor CoinHighlight(255, 243, 181);

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}
} // namespace

BoxBurst::Placement BoxBurst::placement(const QRect& pet, const QRect& area)
{
    Placement p;
    p.unit = std::max(pet.width() / 96.0, 0.25);
    const int width = std::max(int(pet.width() * 2.6), 32);
    const int height = std::max(int(pet.height() * 2.2), 32);
    const QPoint chest(pet.left() + int(pet.width() * 0.77), pet.top() + int(pet.height() * 0.73));
    const QRect raw(chest.x() - int(width * 0.36), chest.y() - int(height * 0.78), width, height);
    p.window = EffectGeometry::keptInArea(raw, area);
    p.origin = QPointF(chest - p.window.topLeft());
    return p;
}

BoxBurst::BoxBurst(const QRect& pet) : EffectWindow(nullptr, Frame{})
{
    setObjectName(QStringLiteral("boxBurst"));
    const QPoint chest(pet.left() + int(pet.width() * 0.77), pet.top() + int(pet.height() * 0.73));
    const Placement p = placement(pet, EffectGeometry::availableAreaAt(chest));
    setGeometry(p.window);
    m_origin = p.origin;
    m_unit = p.unit;
}

void BoxBurst::play(const QRect& pet)
{
    if (pet.isEmpty())
        return;
    const BoxBurst* fx = showEffect(new BoxBurst(pet));
    logInfo(LogCategory::BoxBurst,
            QStringLiteral("chest burst %1x%2 at %3,%4 unit=%5")
                .arg(fx->width()).arg(fx->height()).arg(fx->x()).arg(fx->y()).arg(fx->m_unit, 0, 'f', 3));
}

void BoxBurst::film(const QRect& pet, const QString& picturePath, const QString& prefix)
{
    BoxBurst fx(pet);
    fx.start();
    QImage picture = Core::OutsideInput::loadPicture(picturePath);
    if (!picture.isNull() && !pet.isEmpty())
        picture = picture.scaled(pet.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QPoint at = pet.topLeft() - fx.pos();
    for (int frame = 0; frame < FilmFrames; ++frame) {
        while (fx.m_elapsedMs < frame * FilmFrameMs)
            fx.advance();
        QImage canvas(fx.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!picture.isNull())
            painter.drawImage(at, picture);
        fx.paintEffect(painter);
        painter.end();
        const QString file = QStringLiteral("%1%2.png").arg(prefix).arg(frame, 2, 10, QLatin1Char('0'));
        const bool saved = Core::FileIo::writeImage(file, canvas, "PNG", Core::FileIo::kNotReadBack);
        logInfo(LogCategory::BoxBurst, saved ? QStringLiteral("film ") + file : QStringLiteral("film SAVE FAILED"));
    }
}

void BoxBurst::shown()
{
    start();
    startStepping(StepMs);
}

void BoxBurst::start()
{
    m_elapsedMs = 0;
    m_wave = 1;
    m_pieces.clear();
    burst(18, 9, 1.0);
}

void BoxBurst::step()
{
    advance();
    if (m_elapsedMs >= DurationMs)
        finish();
    else
        pictureChanged();
}

void BoxBurst::advance()
{
    m_elapsedMs += StepMs;
    if (m_wave == 1 && m_elapsedMs >= SecondBurstMs) {
        burst(10, 5, 0.82);
        m_wave = 2;
    }
    for (Piece& p : m_pieces) {
        if (p.dead)
            continue;
        p.age += StepMs;
        if (p.age >= p.life) {
            p.dead = true;
            continue;
        }
        p.vy += 0.075 * m_unit;
        p.x += p.vx;
        p.y += p.vy;
        p.rotation += p.coin ? 0.18 : 0.05;
    }
}

void BoxBurst::burst(int coins, int stars, double speed)
{
    for (int i = 0; i < coins + stars; ++i) {
        Piece p;
        p.coin = i >= stars;
        p.x = m_origin.x() + (draw(1000) / 1000.0 - 0.5) * 10 * m_unit;
        p.y = m_origin.y() + (draw(1000) / 1000.0 - 0.5) * 5 * m_unit;
        p.vx = (draw(1000) / 1000.0 * 2.25 - 0.75) * speed * m_unit;
        p.vy = -(draw(1000) / 1000.0 * 1.3 + 1.8) * speed * m_unit;
        p.rotation = draw(628) / 100.0;
        p.life = p.coin ? draw(450) + 900 : draw(350) + 650;
        m_pieces.append(p);
    }
}

void BoxBurst::paintEffect(QPainter& painter)
{
    for (const Piece& p : m_pieces) {
        if (p.dead)
            continue;
        const double q = double(p.age) / p.life;
        const double fade = q < 0.72 ? 1.0 : std::max((1 - q) / 0.28, 0.0);
        const int alpha = int(fade * 255);
        if (p.coin)
            paintCoin(painter, p, alpha);
        else
            paintFourPointStar(painter, QPointF(p.x, p.y), 5 * m_unit, p.rotation, withAlpha(Star, alpha));
    }
}

// Seen turning about its vertical axis, never thinner than 18 % of its radius.
void BoxBurst::paintCoin(QPainter& painter, const Piece& p, int alpha) const
{
    const double r = 2.8 * m_unit;
    const double w = std::max(std::abs(std::cos(p.rotation)) * r, r * 0.18);
    painter.setBrush(withAlpha(CoinFace, alpha));
    painter.setPen(QPen(withAlpha(CoinRim, alpha), std::max(r * 0.28, 1.0)));
    painter.drawEllipse(QPointF(p.x, p.y), w, r);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(CoinHighlight, alpha));
    painter.drawEllipse(QPointF(p.x - w * 0.3, p.y - r * 0.32), w * 0.34, r * 0.28);
}

} // namespace Desktop
