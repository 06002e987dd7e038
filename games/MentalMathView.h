#pragma once

#include "games/MentalMathQuestion.h"
#include "games/PlayGameView.h"

#include <QVector>

class QLabel;
class QPushButton;
class QTimer;

// "心算快答": 60 seconds of arithmetic questions, one of four numbers to pick; every two right
// answers the questions climb a tier, a wrong answer costs 3 seconds. The score is the number of
// right answers.
class MentalMathView : public PlayGameView
{
    Q_OBJECT
public:
    explicit MentalMathView(QWidget* parent = nullptr);

    void showIntro() override;
    void probeAutoPlay() override;
    // Puts the game at `tier` (clamped to 0..5) with the matching score and asks a question.
    void probeSetDifficulty(int tier);
    void pressCorrect();
    void pressWrong();

    int remainingMs() const;
    int answer() const { return m_question.answer; }
    const MathQuestion& question() const { return m_question; }
    const QVector<int>& choices() const { return m_choices; }
    int correct() const { return m_correct; }
    int maxTier() const { return m_maxTier; }
    bool isLocked() const { return m_locked; }

protected:
    QWidget* buildPlayPage() override;
    void startRound() override;
    int loadBest() const override;
    void saveBest(int score) override;
    bool isBetter(int score, int best) const override;
    QString bestText(int value) const override;
    QString scoreText(int score) const override;
    ShareRows shareRows(int score) const override;

private slots:
    void tick();

private:
    void answerChoice(int index);
    void nextQuestion();
    void updateStatus();
    void stopClock();

    QLabel* m_statusLabel = nullptr;
    QLabel* m_questionLabel = nullptr;
    QLabel* m_feedbackLabel = nullptr;
    QVector<QPushButton*> m_choiceButtons;
    MathQuestion m_question;
    QVector<int> m_choices;
    int m_correct = 0;
    int m_maxTier = 0;
    int m_penaltyMs = 0;
    int m_limitMs = 60000;
    bool m_locked = false;
    int m_token = 0;
    QTimer* m_tickTimer = nullptr;
    // On the monotonic clock; invalid (not running) outside a game.
    bool m_clockRunning = false;
    qint64 m_clockStartMs = 0;
};
