#include "tools/ToolIcon.h"

#include <QPainter>
#include <QPen>

QPixmap paintToolIcon(const QString& key, int size, const QColor& colour, bool filled)
{
    Q_UNUSED(filled)
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const qreal s = size;
    if (key == QLatin1String("plus")) {
        painter.setPen(QPen(colour, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        painter.drawLine(QPointF(s / 2, 0.24 * s), QPointF(s / 2, 0.76 * s));
        painter.drawLine(QPointF(0.24 * s, s / 2), QPointF(0.76 * s, s / 2));
    }
    return pixmap;
}
