#include "animation/SpriteFrames.h"

#include <algorithm>
#include <cstring>

namespace Desktop {

QImage FramePiece::whole() const
{
    const QImage::Format drawn = picture.format() == QImage::Format_Indexed8 ? QImage::Format_ARGB32_Premultiplied
                                                                              : picture.format();
    if (offset.isNull() && size == picture.size())
        return picture.format() == drawn ? picture : picture.convertToFormat(drawn);
    return placedOn(QRect(QPoint(), size));
}

QImage FramePiece::widenedPart(QRect* onFrame) const
{
    // Two clear pixels around the part: the smoothing of a scaled picture reaches one beyond.
    constexpr int Margin = 2;
    *onFrame = QRect(offset, picture.size()).adjusted(-Margin, -Margin, Margin, Margin).intersected(QRect(QPoint(), size));
    return placedOn(*onFrame);
}

QImage FramePiece::placedOn(const QRect& area) const
{
    const QImage part = picture.format() == QImage::Format_ARGB32_Premultiplied
                            ? picture
                            : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (area == QRect(offset, part.size()))
        return part;
    // The cut-away margin was wholly transparent, which is zero in premultiplied colour.
    QImage placed(area.size(), QImage::Format_ARGB32_Premultiplied);
    placed.fill(0);
    const QRect kept = QRect(offset, part.size()).intersected(area);
    for (int y = kept.top(); y <= kept.bottom(); ++y)
        std::memcpy(placed.scanLine(y - area.top()) + (kept.left() - area.left()) * 4,
                    part.constScanLine(y - offset.y()) + (kept.left() - offset.x()) * 4, size_t(kept.width()) * 4);
    return placed;
}

SpriteFrames::SpriteFrames(const QList<QImage>& images)
    : m_state(std::make_shared<State>())
{
    auto pieces = std::make_shared<QList<FramePiece>>();
    for (const QImage& image : images)
        pieces->append({image, QPoint(), image.size()});
    m_state->pieces = pieces;
    m_state->count = int(images.size());
    m_state->decoded = true;
}

SpriteFrames::SpriteFrames(int count, Decoder decode, std::function<void()> forget, std::function<void()> ahead)
    : m_state(std::make_shared<State>())
{
    m_state->decode = std::move(decode);
    m_state->forget = std::move(forget);
    m_state->ahead = std::move(ahead);
    m_state->count = m_state->decode ? std::max(0, count) : 0;
}

int SpriteFrames::size() const
{
    return m_state ? m_state->count : 0;
}

bool SpriteFrames::isDecoded() const
{
    return !m_state || m_state->decoded;
}

const QList<FramePiece>& SpriteFrames::pieces() const
{
    static const QList<FramePiece> none;
    if (!m_state)
        return none;
    if (!m_state->decoded) {
        m_state->pieces = m_state->decode();
        m_state->count = m_state->pieces ? int(m_state->pieces->size()) : 0;
        m_state->decoded = true;
        m_state->aheadAsked = false;
    }
    return m_state->pieces ? *m_state->pieces : none;
}

QImage SpriteFrames::frame(int index) const
{
    const QList<FramePiece>& all = pieces();
    return index >= 0 && index < all.size() ? all.at(index).whole() : QImage();
}

void SpriteFrames::release() const
{
    if (!m_state || !m_state->decode || !(m_state->decoded || m_state->aheadAsked))
        return;
    m_state->pieces.reset();
    m_state->decoded = false;
    m_state->aheadAsked = false;
    if (m_state->forget)
        m_state->forget();
}

void SpriteFrames::decodeAhead() const
{
    if (m_state && !m_state->decoded && m_state->ahead) {
        m_state->ahead();
        m_state->aheadAsked = true;
    }
}

} // namespace Desktop
