#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

// The pomodoro page's round progress ring with the time left in its centre: a pale track and, over
// it, an arc from 12 o'clock clockwise for the part of the phase still to run.
class PomoRing : public QWidget
{
    Q_OBJECT
public:
    explicit PomoRing(QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }
    double progress() const { return m_progress; }
    QColor color() const { return m_color; }
    // Clamped to 0..1.
    void setProgress(double progress);
    // An invalid colour is ignored.
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label = nullptr;
    double m_progress = 0.0;
    QColor m_color{255, 140, 66};
};
