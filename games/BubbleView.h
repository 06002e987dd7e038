#pragma once

#include "games/PlayGameView.h"

class BubbleBoard;
class QLabel;
class QTimer;

// "捏泡泡纸": a minute of popping bubbles, sheet after sheet; the score is the bubbles popped.
class BubbleView : public PlayGameView
{
public:
    explicit BubbleView(QWidget* parent = nullptr);

    void showIntro() override;
    void probeAutoPlay() override;
    // A left click on the bubble, sent to the board like a real one.
    void probeTapBubble(int index);
    void probeReport();

    // The 33 ms tick; public so a test can step a round on its own clock.
    void onTick();

    BubbleBoard* board() const { return m_board; }
    int score() const { return m_score; }
    int sheets() const { return m_sheets; }
    int limitMs() const { return m_limitMs; }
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
    void onBubblePopped(int index);
    void onSheetCleared();
    void refreshStatus();
    int clockMs() const;

    QLabel* m_statusLabel = nullptr;
    BubbleBoard* m_board = nullptr;
    QTimer* m_tickTimer = nullptr;
    qint64 m_clockStartMs = 0;   // the round's start on the monotonic clock
    int m_score = 0;
    int m_sheets = 0;
    int m_limitMs = 60000;
    double m_volume = 0.0;
    bool m_popsReady = false;
    bool m_running = false;
    bool m_finished = true;
};
