#include "stats/MoodCurve.h"

#include "core/Clock.h"
#include "stats/StatsTexts.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int kWindowDays = 60;
}

QColor moodColor(int level)
{
    if (level <= 4)
        return {125, 132, 200};
    if (level <= 9)
        return {242, 138, 61};
    if (level <= 12)
        return {111, 154, 159};
    if (level <= 14)
        return {168, 164, 154};
    if (level == 15)
        return {124, 174, 110};
    if (level == 20)
        return {219, 127, 160};
    return {217, 184, 77};
}

QList<MoodPoint> parseMoodHistory(const QStringList& entries)
{
    QList<MoodPoint> points;
    for (const QString& entry : entries) {
        const int colon = entry.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        bool ok = false;
        const int level = entry.mid(colon + 1).toInt(&ok);
        const QDate date = QDate::fromString(entry.left(colon), Qt::ISODate);
        if (ok && date.isValid())
            points.append({date, level});
    }
    return points;
}

void MoodCurve::setPoints(const QList<MoodPoint>& points)
{
    m_points = points;
    update();
}

void MoodCurve::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(251, 246, 239));
    p.drawRoundedRect(QRect(0, 0, width() - 1, height() - 1), 6, 6);
    if (m_points.size() < 2)
        return;

    QDate first = m_points.first().date;
    const QDate last = m_points.last().date;
    if (first.daysTo(last) > kWindowDays)
        first = last.addDays(-kWindowDays);
    const qint64 span = first.daysTo(last) + 1;
    const double d = double(std::max<qint64>(span - 1, 1));
    const int plotWidth = width() - 16;
    const int plotHeight = height() - 20;

    QList<QPoint> positions;
    positions.reserve(m_points.size());
    for (const MoodPoint& point : m_points) {
        const int x = 8 + int(first.daysTo(point.date) / d * plotWidth);
        const int y = 8 + int((1.0 - (point.level - 1) / 19.0) * plotHeight);
        positions.append({x, y});
    }

    QPen line(QColor(208, 208, 208), 1.2, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    p.setPen(line);
    for (int i = 0; i + 1 < positions.size(); ++i)
        p.drawLine(positions.at(i), positions.at(i + 1));

    const QDate today = Core::Clock::today();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < positions.size(); ++i) {
        const int r = m_points.at(i).date == today ? 5 : 3;
        p.setBrush(moodColor(m_points.at(i).level));
        p.drawEllipse(positions.at(i), r, r);
    }

    QFont font = p.font();
    font.setPixelSize(8);
    p.setFont(font);
    p.setPen(QColor(153, 153, 153));
    p.drawText(QRect(0, height() - 12, 40, 12), Qt::AlignLeft | Qt::AlignVCenter, first.toString(QStringLiteral("MM-dd")));
    p.drawText(QRect(width() - 40, height() - 12, 40, 12), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromUtf8(Texts::StatsTodayLabel));
}
