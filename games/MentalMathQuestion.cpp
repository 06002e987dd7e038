#include "games/MentalMathQuestion.h"

#include "games/GamesTexts.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cstdlib>

namespace {
const QString Symbols[] = {QStringLiteral("+"), QString(QChar(0x2212)), QString(QChar(0x00D7)),
                           QString(QChar(0x00F7))};

int apply(int x, int op, int y)
{
    switch (op) {
    case MathQuestion::Plus: return x + y;
    case MathQuestion::Minus: return x - y;
    case MathQuestion::Times: return x * y;
    default: return x / y;
    }
}

template <typename T>
void shuffle(QVector<T>& list, QRandomGenerator& random)
{
    for (int i = list.size() - 1; i >= 1; --i)
        std::swap(list[i], list[MentalMath::draw(random, i + 1)]);
}

MathQuestion single(int a, int op, int b)
{
    MathQuestion q;
    q.a = a;
    q.op1 = op;
    q.b = b;
    q.answer = apply(a, op, b);
    if (op == MathQuestion::Times)
        q.wrong = {a + b, q.answer + b, q.answer - b};
    else
        q.wrong = {a + b, std::abs(a - b)};
    return q;
}

// a = x × b asked as a ÷ b.
MathQuestion division(int x, int b)
{
    MathQuestion q;
    q.a = x * b;
    q.op1 = MathQuestion::Divided;
    q.b = b;
    q.answer = x;
    q.wrong = {q.a + b, x + b, x - b};
    return q;
}

MathQuestion twoOperators(QRandomGenerator& r)
{
    MathQuestion q;
    q.twoOps = true;
    int product = 0;
    q.op2 = MentalMath::draw(r, 2) == 0 ? MathQuestion::Times : MathQuestion::Divided;
    if (q.op2 == MathQuestion::Times) {
        q.b = 2 + MentalMath::draw(r, 8);
        q.c = 2 + MentalMath::draw(r, 8);
        product = q.b * q.c;
    } else {
        q.c = 2 + MentalMath::draw(r, 8);
        product = 2 + MentalMath::draw(r, 8);
        q.b = product * q.c;
    }
    q.op1 = MentalMath::draw(r, 2) == 0 ? MathQuestion::Plus : MathQuestion::Minus;
    if (q.op1 == MathQuestion::Plus) {
        q.a = 10 + MentalMath::draw(r, 50);
        q.answer = q.a + product;
    } else {
        q.a = product + 10 + MentalMath::draw(r, 50);
        q.answer = q.a - product;
    }
    // Read strictly from left to right: the slip of ignoring precedence.
    const int left = apply(q.a, q.op1, q.b);
    if (q.op2 == MathQuestion::Times || left % q.c == 0)
        q.wrong = {apply(left, q.op2, q.c)};
    return q;
}
} // namespace

QString MathQuestion::text() const
{
    if (twoOps)
        return QStringLiteral("%1 %2 %3 %4 %5 = ?").arg(a).arg(Symbols[op1]).arg(b).arg(Symbols[op2]).arg(c);
    return QStringLiteral("%1 %2 %3 = ?").arg(a).arg(Symbols[op1]).arg(b);
}

namespace MentalMath {

int tierFor(int rightAnswers)
{
    return std::min(rightAnswers / 2, TopTier);
}

QString tierName(int tier)
{
    return QString::fromUtf8(Texts::MathTierNames[std::clamp(tier, 0, TopTier)]);
}

int draw(QRandomGenerator& random, int n)
{
    return int((quint64(random.generate()) * quint64(n)) >> 32);
}

MathQuestion makeQuestion(int tier, QRandomGenerator& r)
{
    switch (std::clamp(tier, 0, TopTier)) {
    case 0: {
        int a = 1 + draw(r, 9);
        int b = 1 + draw(r, 9);
        if (draw(r, 2) == 0)
            return single(a, MathQuestion::Plus, b);
        if (b > a)
            std::swap(a, b);
        return single(a, MathQuestion::Minus, b);
    }
    case 1:
        if (draw(r, 3) > 0) {
            const int a = 10 + draw(r, 90);
            const int b = 1 + draw(r, 9);
            return single(a, draw(r, 2) == 0 ? MathQuestion::Plus : MathQuestion::Minus, b);
        } else {
            const int a = 2 + draw(r, 8);
            const int b = 2 + draw(r, 8);
            return single(a, MathQuestion::Times, b);
        }
    case 2:
        if (draw(r, 3) > 0) {
            int a = 10 + draw(r, 90);
            int b = 10 + draw(r, 90);
            if (draw(r, 2) == 0)
                return single(a, MathQuestion::Plus, b);
            if (b > a)
                std::swap(a, b);
            return single(a, MathQuestion::Minus, b);
        } else {
            const int x = 2 + draw(r, 8);
            const int b = 2 + draw(r, 8);
            return division(x, b);
        }
    case 3:
        if (draw(r, 2) == 0) {
            const int a = 11 + draw(r, 89);
            const int b = 2 + draw(r, 8);
            return single(a, MathQuestion::Times, b);
        } else {
            const int a = 100 + draw(r, 900);
            const int b = 10 + draw(r, 90);
            MathQuestion q = single(a, MathQuestion::Minus, b);
            q.wrong = {a + b, a};
            return q;
        }
    case 4:
        if (draw(r, 2) == 0) {
            const int a = 101 + draw(r, 899);
            const int b = 2 + draw(r, 8);
            return single(a, MathQuestion::Times, b);
        } else {
            int b = 0;
            int x = 0;
            do {
                b = 2 + draw(r, 8);
                x = 11 + draw(r, 89);
            } while (x * b < 100);
            return division(x, b);
        }
    default:
        if (draw(r, 2) == 0) {
            const int a = 11 + draw(r, 89);
            const int b = 11 + draw(r, 89);
            return single(a, MathQuestion::Times, b);
        }
        return twoOperators(r);
    }
}

QVector<int> buildChoices(int answer, const QVector<int>& wrong, QRandomGenerator& random)
{
    QVector<int> candidates = wrong;
    candidates << answer + 1 << answer - 1 << answer + 2 << answer - 2 << answer + 10 << answer - 10;
    shuffle(candidates, random);
    QVector<int> choices{answer};
    for (int v : qAsConst(candidates)) {
        if (choices.size() >= 4)
            break;
        if (v >= 0 && v != answer && !choices.contains(v))
            choices.append(v);
    }
    while (choices.size() < 4) {
        const int spread = std::max(answer / 8, 8);
        const int v = answer - spread + draw(random, 2 * spread + 1);
        if (v >= 0 && !choices.contains(v))
            choices.append(v);
    }
    shuffle(choices, random);
    return choices;
}

} // namespace MentalMath
