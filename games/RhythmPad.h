#pragma once

#include <QWidget>

class QPushButton;

// The ring around the rhythm game's tap button: a target ring, a ring that shrinks onto it at each
// beat, and a short flash after a hit.
class RhythmPad : public QWidget
{
public:
    RhythmPad(QPushButton* button, QWidget* parent = nullptr);

    // -1..1: 1 one beat interval before the beat, 0 at the beat, below 0 after it.
    void setPhase(double phase);
    double phase() const { return m_phase; }
    double ringRadius(double phase) const;
    // 1 a perfect hit, 2 a near one.
    void flash(int kind);
    int flashKind() const { return m_flashKind; }

    static const char* const ButtonStyle;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restoreButtonStyle();
    qint64 padMs() const;

    QPushButton* m_button = nullptr;
    qint64 m_padStartMs = 0;   // the pad's clock, on the monotonic clock
    double m_phase = 1.0;
    int m_flashKind = 0;
    qint64 m_flashStart = -1;
    int m_flashToken = 0;
};
