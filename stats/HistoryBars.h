#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

// The key page's bar chart of the last days: one bar per day, the highest starred, labels turned
// by 45 degrees, the day under the mouse highlighted with its count in a tooltip.
class HistoryBars : public QWidget
{
public:
    struct Bar
    {
        QDate date;     // may be invalid
        QString label;  // "MM-dd" or empty
        int value = 0;  // key presses
    };

    struct Metrics
    {
        int left = 14;
        int top = 12;
        int labelGap = 2;
        int labelArea = 0;
        int slotWidth = 0;
        int barWidth = 0;
        int baseline = 0;
        int chartHeight = 0;
    };

    explicit HistoryBars(QWidget* parent = nullptr);

    void setBars(const QList<Bar>& bars);
    const QList<Bar>& bars() const { return m_bars; }
    Metrics layoutMetrics() const;
    QString tooltipText(int index) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    QList<Bar> m_bars;
    int m_max = 0;
    int m_hover = -1;
};
