#pragma once

#include "games/PlayGameView.h"

#include <QVector>

class QLabel;
class QPushButton;
class QTimer;
class RhythmPad;

// "节奏点击": for a minute a children's tune plays one note a beat, faster and faster, while a ring
// shrinks onto the target around a round button; a tap within 90 ms of the beat scores 2, within
// 180 ms 1, and plays the tune's note an octave up. Misses and early taps only break the streak.
class RhythmView : public PlayGameView
{
public:
    explicit RhythmView(QWidget* parent = nullptr);

    void showIntro() override;
    void probeAutoPlay() override;

    // The 16 ms tick; public so a test can step a round on its own clock.
    void onTick();

    const QVector<int>& beatTimes() const { return m_beatTimes; }
    QString tuneName() const { return m_tuneName; }
    int score() const { return m_score; }
    int misses() const { return m_misses; }
    int streak() const { return m_streak; }
    int bestStreak() const { return m_bestStreak; }
    int perfects() const { return m_perfects; }
    int limitMs() const { return m_limitMs; }
    bool isRunning() const { return m_running; }
    QPushButton* tapButton() const { return m_tapButton; }
    RhythmPad* pad() const { return m_pad; }

protected:
    QWidget* introExtra() override;
    QWidget* buildPlayPage() override;
    void startRound() override;
    int loadBest() const override;
    void saveBest(int score) override;
    bool isBetter(int score, int best) const override;
    QString bestText(int value) const override;
    QString scoreText(int score) const override;
    ShareRows shareRows(int score) const override;

private:
    void pickTune();
    void onTap();
    void processMisses(int now);
    void showFeedback(int kind);
    void playBeatNote(int beat);
    void playHitNote(int beat);
    void playNote(int note, double gain, const char* fallback);
    void refreshStatus();
    void updatePad(int now);
    void endRound();
    int melodyNoteAt(int beat) const;
    int clockMs() const;

    QVector<int> m_beatTimes;
    QVector<int> m_beatTempos;
    QVector<int> m_melody;
    QString m_tuneName;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_feedbackLabel = nullptr;
    QLabel* m_streakLabel = nullptr;
    QLabel* m_tuneLabel = nullptr;
    QPushButton* m_tapButton = nullptr;
    RhythmPad* m_pad = nullptr;
    QTimer* m_tickTimer = nullptr;
    qint64 m_clockStartMs = 0;   // the round's start on the monotonic clock
    int m_nextSound = 0;
    int m_nextBeat = 0;
    int m_score = 0;
    int m_misses = 0;
    int m_streak = 0;
    int m_bestStreak = 0;
    int m_perfects = 0;
    int m_limitMs = 60000;
    double m_volume = 0.0;
    bool m_notesReady = false;
    bool m_running = false;
    bool m_finished = true;
    int m_token = 0;
};
