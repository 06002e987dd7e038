#include "animation/SpriteFrames.h"

#include <algorithm>

namespace Desktop {

SpriteFrames::SpriteFrames(const QList<QImage>& images)
    : m_state(std::make_shared<State>())
{
    m_state->images = images;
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

const QList<QImage>& SpriteFrames::images() const
{
    static const QList<QImage> none;
    if (!m_state)
        return none;
    if (!m_state->decoded) {
        m_state->images = m_state->decode();
        m_state->count = int(m_state->images.size());
        m_state->decoded = true;
    }
    return m_state->images;
}

void SpriteFrames::release() const
{
    if (!m_state || !m_state->decode || !m_state->decoded)
        return;
    m_state->images.clear();
    m_state->decoded = false;
    if (m_state->forget)
        m_state->forget();
}

void SpriteFrames::decodeAhead() const
{
    if (m_state && !m_state->decoded && m_state->ahead)
        m_state->ahead();
}

} // namespace Desktop
