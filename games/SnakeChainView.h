#pragma once

#include "games/PlayGameView.h"

class QLabel;
class QTimer;
class SnakeChainBoard;

// "数字蛇": a minute of eating a crawling snake of numbered beads from its tail; a wrong click costs
// a second of the round. The score is the beads eaten.
class SnakeChainView : public PlayGameView
{
public:
    explicit SnakeChainView(QWidget* parent = nullptr);

    void showIntro() override;
    void probeAutoPlay() override;
    // A left click at a board position, sent to the board like a real one.
    void probeClick(const QPoint& point);
    void probeReport();

    // The 20 ms tick; public so a test can step a round on its own clock.
    void tick();

    SnakeChainBoard* board() const { return m_board; }
    int eaten() const { return m_eaten; }
    int chainsCleared() const { return m_chainsCleared; }
    int wrong() const { return m_wrong; }
    int penaltyMs() const { return m_penaltyMs; }
    bool isRunning() const { return m_running; }
    bool isFinishPending() const { return m_finishPending; }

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
    void onEaten();
    void onWrongClick(int number);
    int usedMs() const;

    QLabel* m_statusLabel = nullptr;
    SnakeChainBoard* m_board = nullptr;
    QTimer* m_tickTimer = nullptr;
    qint64 m_roundStartMs = 0;   // the round's start on the monotonic clock
    int m_eaten = 0;
    int m_chainsCleared = 0;
    int m_wrong = 0;
    int m_penaltyMs = 0;
    int m_limitMs = 60000;
    bool m_running = false;
    bool m_ended = true;
    bool m_finishPending = false;
    int m_statusTier = -1;
};
