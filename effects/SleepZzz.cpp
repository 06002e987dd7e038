#include "effects/SleepZzz.h"

#include "core/Logger.h"
#include "effects/EffectGeometry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>

namespace Desktop {

namespace {
constexpr qint64 SpawnEveryMs = 600;
constexpr int NoOwnerSide = 96;
const QColor Shadow(45, 75, 115);
const QColor Letter(233, 245, 255);
} // namespace

SleepZzz::SleepZzz(QWidget* pet)
    : EffectWindow(pet, Frame{Platform::EffectStyle::ClickThrough, StyleTiming::EveryShow}), m_owner(pet)
{
    setObjectName(QStringLiteral("sleepZzz"));
    const QRect petRect = pet ? pet->frameGeometry() : QRect(0, 0, NoOwnerSide, NoOwnerSide);
    m_glyphSize = EffectGeometry::sleepZzzGlyphSize(petRect);
    const QRect area = petRect.isNull() ? EffectGeometry::primaryAvailableArea()
                                        : EffectGeometry::availableAreaAt(petRect.center());
    setGeometry(EffectGeometry::sleepZzzWindow(petRect, area));
    m_offset = geometry().topLeft() - petRect.topLeft();
    startStepping(TickMs);
    spawnGlyph();
    logInfo(LogCategory::SleepZzz, QStringLiteral("overlay ") + placement());
}

void SleepZzz::shown()
{
    if (!stepTimer()->isActive())
        startStepping(TickMs);
}

void SleepZzz::step()
{
    if (!m_owner) {
        finish();
        return;
    }
    const QRect petRect = m_owner->frameGeometry();
    if (!petRect.isNull() && pos() != petRect.topLeft() + m_offset)
        move(petRect.topLeft() + m_offset);
    for (int i = m_glyphs.size() - 1; i >= 0; --i) {
        m_glyphs[i].ageMs += TickMs;
        if (m_glyphs[i].ageMs >= m_glyphs[i].lifetimeMs)
            m_glyphs.remove(i);
    }
    m_spawnCountdownMs -= TickMs;
    if (m_spawnCountdownMs <= 0)
        spawnGlyph();
    // Only where the letters were and are.
    const QRect covered = coveredArea();
    pictureChanged(m_paintedArea.united(covered));
    m_paintedArea = covered;
}

SleepZzz::Look SleepZzz::look(const Glyph& glyph) const
{
    Look look;
    const double p = glyph.lifetimeMs > 0 ? double(glyph.ageMs) / glyph.lifetimeMs : 1.0;
    look.fade = p < 0.15 ? p / 0.15 : p <= 0.6 ? 1.0 : (1 - p) / 0.4;
    const double x = glyph.startX + glyph.drift * p;
    const double y = glyph.startY - glyph.rise * p;
    const double s = (p * 0.45 + 1.0) * m_glyphSize;
    look.font = font();
    look.font.setWeight(QFont::Bold);
    look.font.setPixelSize(std::max(int(s), 8));
    look.box = QRectF(x - s * 0.5, y - s * 0.5, 3 * s, 3 * s);
    const QFontMetrics metrics(look.font);
    // The letter and its shadow one pixel lower right, with room for the antialiased edge.
    look.covered = metrics.boundingRect(QStringLiteral("z"))
                       .translated(look.box.topLeft().toPoint() + QPoint(0, metrics.ascent()))
                       .adjusted(-3, -3, 4, 4);
    return look;
}

QRect SleepZzz::coveredArea() const
{
    QRect area;
    for (const Glyph& glyph : m_glyphs)
        area = area.united(look(glyph).covered);
    return area;
}

void SleepZzz::spawnGlyph()
{
    const double pw = m_owner ? std::max(m_owner->width(), 40) : NoOwnerSide;
    const double ph = m_owner ? std::max(m_owner->height(), 40) : NoOwnerSide;
    Glyph glyph;
    glyph.startX = pw * 0.34 - m_offset.x();
    glyph.startY = ph * 0.86 - m_offset.y();
    glyph.rise = (QRandomGenerator::global()->generateDouble() * 0.2 + 0.9) * ph * 0.62;
    glyph.drift = (QRandomGenerator::global()->generateDouble() * 0.6 + 0.7) * pw * 0.3;
    m_glyphs.append(glyph);
    m_spawnCountdownMs = SpawnEveryMs;
}

void SleepZzz::paintEffect(QPainter& painter)
{
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QString z = QStringLiteral("z");
    for (const Glyph& glyph : m_glyphs) {
        const Look now = look(glyph);
        painter.setFont(now.font);
        QColor shadow = Shadow;
        shadow.setAlpha(int(now.fade * 140));
        painter.setPen(shadow);
        painter.drawText(now.box.translated(1, 1), Qt::AlignLeft | Qt::AlignTop, z);
        QColor letter = Letter;
        letter.setAlpha(int(now.fade * 255));
        painter.setPen(letter);
        painter.drawText(now.box, Qt::AlignLeft | Qt::AlignTop, z);
    }
}

} // namespace Desktop
