#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QWidget>

struct MoodPoint
{
    QDate date;
    int level = 0;   // 1 (worst) to 20 (best)
};

// The check-in page's curve of the moods the user picked, one dot per day over the last 61 days.
class MoodCurve : public QWidget
{
public:
    using QWidget::QWidget;

    void setPoints(const QList<MoodPoint>& points);
    const QList<MoodPoint>& points() const { return m_points; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<MoodPoint> m_points;   // oldest first
};

QColor moodColor(int level);
// The points of the stored "yyyy-MM-dd:level" entries; malformed ones are skipped.
QList<MoodPoint> parseMoodHistory(const QStringList& entries);
