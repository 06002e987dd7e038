// The window's side of a meal: the feet the food is held to.
#include "pets/CharacterWidget.h"

#include "animation/AnimationController.h"
#include "animation/PetRenderer.h"

#include <QPainter>

#include <algorithm>

namespace Desktop {

namespace {
constexpr double DefaultFootLine = 0.927;
} // namespace

double CharacterWidget::footLineRatio() const
{
    if (m_renderer && m_renderer == m_footLineRenderer && size() == m_footLineSize)
        return m_footLine;
    if (!m_renderer || m_renderer->isLoaded() || width() <= 0 || height() <= 0)
        return DefaultFootLine;
    QImage frame(size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    {
        QPainter p(&frame);
        m_renderer->drawSprite(&p, frame.rect());
    }
    for (int row = frame.height() - 1; row >= 0; --row) {
        const QRgb* line = reinterpret_cast<const QRgb*>(frame.constScanLine(row));
        if (std::any_of(line, line + frame.width(), [](QRgb px) { return qAlpha(px) > 8; })) {
            const double ratio = double(row + 1) / frame.height();
            if (!m_anim || m_anim->currentAction() == PetAction::IdleBreath) {
                m_footLine = ratio;
                m_footLineRenderer = m_renderer;
                m_footLineSize = size();
            }
            return ratio;
        }
    }
    return DefaultFootLine;
}

} // namespace Desktop
