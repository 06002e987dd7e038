#pragma once

#include <QString>
#include <QVector>

class QRandomGenerator;

// The mental-math game's questions: six tiers from one-digit sums to two operators (× and ÷ before
// + and −), and four distinct non-negative choices, one of them the answer.
struct MathQuestion
{
    enum Op { Plus = 0, Minus = 1, Times = 2, Divided = 3 };

    int a = 0;
    int b = 0;
    int c = 0;        // two operators only
    int op1 = Plus;
    int op2 = Plus;   // two operators only
    bool twoOps = false;
    int answer = 0;
    QVector<int> wrong;   // values a slip would give

    QString text() const;
};

namespace MentalMath {

constexpr int TopTier = 5;

// min(right answers / 2, 5).
int tierFor(int rightAnswers);
// "简单" .. "非常难"; below 0 the first, above 5 the last.
QString tierName(int tier);
// Uniform in 0..n-1: the upper 32 bits of a 32-bit draw times n.
int draw(QRandomGenerator& random, int n);
MathQuestion makeQuestion(int tier, QRandomGenerator& random);
// The answer and three other numbers, at least 0 and distinct, the wrong values first, shuffled.
QVector<int> buildChoices(int answer, const QVector<int>& wrong, QRandomGenerator& random);

} // namespace MentalMath
