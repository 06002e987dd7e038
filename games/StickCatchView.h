#pragma once

#include "games/PlayGameView.h"

class QLabel;
class QTimer;
class StickBoard;

// "接竹竿": a minute of catching falling bamboo (+1) and dodging rotten sticks (-2) with a basket
// moved by the arrow keys. The score never drops below 0.
class StickCatchView : public PlayGameView
{
public:
    explicit StickCatchView(QWidget* parent = nullptr);

    void showIntro() override;
    void probeAutoPlay() override;
    void probeReport();

    // The 20 ms tick; public so a test can step a round on its own clock.
    void tick();

    StickBoard* board() const { return m_board; }
    int good() const { return m_good; }
    int bad() const { return m_bad; }
    int score() const;
    bool isRunning() const { return m_running; }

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
    void refreshStatus();
    void onCaught(bool good);
    int elapsedMs() const;
    // Presses or lets go of the probe's direction key.
    void sendProbeKey(int direction, bool press);
    // Moves the probe's held key towards the lowest bamboo stick.
    void autoSteer(int* held);

    QLabel* m_statusLabel = nullptr;
    StickBoard* m_board = nullptr;
    QTimer* m_tickTimer = nullptr;
    qint64 m_roundStartMs = 0;   // the round's start on the monotonic clock
    int m_good = 0;
    int m_bad = 0;
    int m_limitMs = 60000;
    bool m_running = false;
    bool m_ended = true;
};
