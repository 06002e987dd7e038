#pragma once

#include "games/PlayGameView.h"

#include <QString>
#include <QVector>

class QLabel;
class QPushButton;

// "看闪烁数字": a number flashes and the player types it on a keypad whose digits move each game.
// Every right answer passes a level; the first wrong one ends the game. The score is the number of
// levels passed.
class FlashDigitView : public PlayGameView
{
    Q_OBJECT
public:
    explicit FlashDigitView(QWidget* parent = nullptr);

    void probeAutoPlay() override;
    // Shows the number of level `level` + 1 and keeps it on screen, to picture that level.
    void probeStartAtLevel(int level);
    // Clicks the key that shows `digit` now.
    void pressDigitKey(int digit);

    QString target() const { return m_target; }
    QString input() const { return m_input; }
    int level() const { return m_level; }
    int digits() const { return m_digits; }
    int flashMs() const { return m_flashMs; }
    bool isAccepting() const { return m_accepting; }
    // The ten digit keys in grid order.
    const QVector<QPushButton*>& keys() const { return m_keys; }

public slots:
    void onKeypadDigit(int digit);
    void onDelete();

protected:
    QWidget* buildPlayPage() override;
    void startRound() override;
    int loadBest() const override;
    void saveBest(int score) override;
    bool isBetter(int score, int best) const override;
    QString bestText(int value) const override;
    QString scoreText(int score) const override;
    ShareRows shareRows(int score) const override;

private:
    QPushButton* makeKey(int digit);
    void shuffleKeypad();
    void nextRound();
    void fitDigitsFont();
    void checkAnswer();

    QVector<QPushButton*> m_keyByDigit;
    QVector<QPushButton*> m_keys;
    QLabel* m_digitsLabel = nullptr;
    QLabel* m_promptLabel = nullptr;
    QLabel* m_levelLabel = nullptr;
    QLabel* m_inputLabel = nullptr;
    QString m_target;
    QString m_input;
    int m_level = 0;
    int m_digits = 1;
    int m_baseFontPt = 0;
    int m_flashMs = 800;
    int m_roundToken = 0;
    bool m_accepting = false;
};
