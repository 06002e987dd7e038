#include "games/MentalMathView.h"

#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "games/EyeCareSpike.h"
#include "games/GamesTexts.h"
#include "games/MentalMathQuestion.h"
#include "games/PlayPieces.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

using Texts::text;

namespace {
constexpr int GameMs = 60000;
constexpr int SelfTestGameMs = 1200;
constexpr int PenaltyMs = 3000;
constexpr int NextQuestionMs = 450;
constexpr int TickMs = 100;
constexpr int ChoiceCount = 4;

const char* const ChoiceStyle =
    "QPushButton { background: #fff; border: 1px solid #e6e6e6; border-radius: 10px; color: #444; font-size: 20px; "
    "font-weight: bold; }QPushButton:hover { background: #fff5ec; border-color: #f0c9a8; color: #e07830; }";
const char* const RightStyle =
    "QPushButton { background: #e8f7ec; border: 1px solid #9fd6ae; border-radius: 10px; color: #2e8b57; "
    "font-size: 20px; font-weight: bold; }";
const char* const WrongStyle =
    "QPushButton { background: #ffe4e4; border: 1px solid #f0b0b0; border-radius: 10px; color: #d0453a; "
    "font-size: 20px; font-weight: bold; }";

} // namespace

MentalMathView::MentalMathView(QWidget* parent)
    : PlayGameView(parent)
{
    m_tickTimer = new QTimer(this);
    m_tickTimer->setInterval(TickMs);
    connect(m_tickTimer, &QTimer::timeout, this, &MentalMathView::tick);
    setTexts(text(Texts::MathTitle), text(Texts::MathSubtitle), text(Texts::MathDescription));
    buildPages();
}

QWidget* MentalMathView::buildPlayPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(8);
    m_statusLabel = centredLabel("mathStatus", "color: #888;");
    layout->addWidget(m_statusLabel);
    m_questionLabel = centredLabel("mathQuestion", "color: #333;");
    m_questionLabel->setMinimumHeight(64);
    QFont font = m_questionLabel->font();
    font.setPointSize(font.pointSize() + 16);
    font.setWeight(QFont::Bold);
    m_questionLabel->setFont(font);
    layout->addWidget(m_questionLabel);
    m_feedbackLabel = centredLabel("mathFeedback", "font-size: 12px;");
    m_feedbackLabel->setFixedHeight(22);
    layout->addWidget(m_feedbackLabel);

    auto* choices = new QWidget;
    auto* grid = new QGridLayout(choices);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    for (int i = 0; i < ChoiceCount; ++i) {
        auto* button = new QPushButton;
        button->setObjectName(QStringLiteral("mathChoice%1").arg(i));
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumHeight(46);
        button->setStyleSheet(QString::fromLatin1(ChoiceStyle));
        connect(button, &QPushButton::clicked, this, [this, i] { answerChoice(i); });
        grid->addWidget(button, i / 2, i % 2);
        m_choiceButtons.append(button);
    }
    layout->addWidget(choices, 1);
    return page;
}

void MentalMathView::stopClock()
{
    m_tickTimer->stop();
    m_clockRunning = false;
    ++m_token;
    m_locked = true;
}

void MentalMathView::showIntro()
{
    stopClock();
    PlayGameView::showIntro();
}

void MentalMathView::startRound()
{
    m_correct = m_maxTier = m_penaltyMs = 0;
    m_locked = false;
    m_question = MathQuestion();
    ++m_token;
    m_limitMs = isEyeCareSpike() ? SelfTestGameMs : GameMs;
    m_clockStartMs = Core::Clock::elapsedMs();
    m_clockRunning = true;
    m_tickTimer->start();
    nextQuestion();
}

int MentalMathView::remainingMs() const
{
    const qint64 elapsed = m_clockRunning ? Core::Clock::elapsedMs() - m_clockStartMs : 0;
    return int(m_limitMs - m_penaltyMs - elapsed);
}

void MentalMathView::tick()
{
    if (!m_clockRunning)
        return;
    updateStatus();
    if (remainingMs() < 1) {
        m_tickTimer->stop();
        ++m_token;
        m_locked = true;
        finishRound(m_correct);
    }
}

void MentalMathView::updateStatus()
{
    const int seconds = m_clockRunning ? std::max((remainingMs() + 999) / 1000, 0) : 0;
    m_statusLabel->setText(text(Texts::MathStatus)
                               .arg(MentalMath::tierName(MentalMath::tierFor(m_correct)))
                               .arg(seconds)
                               .arg(m_correct));
}

void MentalMathView::nextQuestion()
{
    const int tier = MentalMath::tierFor(m_correct);
    m_maxTier = std::max(m_maxTier, tier);
    QRandomGenerator& random = *QRandomGenerator::global();
    m_question = MentalMath::makeQuestion(tier, random);
    m_choices = MentalMath::buildChoices(m_question.answer, m_question.wrong, random);
    m_questionLabel->setText(m_question.text());
    for (int i = 0; i < m_choiceButtons.size() && i < m_choices.size(); ++i) {
        m_choiceButtons.at(i)->setText(QString::number(m_choices.at(i)));
        m_choiceButtons.at(i)->setStyleSheet(QString::fromLatin1(ChoiceStyle));
    }
    m_feedbackLabel->clear();
    m_locked = false;
    updateStatus();
}

void MentalMathView::answerChoice(int index)
{
    if (m_locked || index < 0 || index >= m_choices.size())
        return;
    const bool right = m_choices.at(index) == m_question.answer;
    m_locked = true;
    if (right) {
        m_feedbackLabel->setText(text(Texts::MathRight));
        m_feedbackLabel->setStyleSheet(QStringLiteral("font-size: 12px; color: #2e8b57;"));
    } else {
        m_feedbackLabel->setText(text(Texts::MathWrong).arg(m_question.answer).arg(PenaltyMs / 1000));
        m_feedbackLabel->setStyleSheet(QStringLiteral("font-size: 12px; color: #d0453a;"));
    }
    if (index < m_choiceButtons.size())
        m_choiceButtons.at(index)->setStyleSheet(QString::fromLatin1(right ? RightStyle : WrongStyle));
    if (right)
        ++m_correct;
    else
        m_penaltyMs += PenaltyMs;
    m_maxTier = std::max(m_maxTier, MentalMath::tierFor(m_correct));
    updateStatus();

    const int token = ++m_token;
    QTimer::singleShot(NextQuestionMs, this, [this, token] {
        if (token == m_token)
            nextQuestion();
    });
}

void MentalMathView::probeSetDifficulty(int tier)
{
    const int t = std::clamp(tier, 0, MentalMath::TopTier);
    m_locked = false;
    ++m_token;
    m_correct = 2 * t;
    nextQuestion();
}

void MentalMathView::pressCorrect()
{
    if (m_locked)
        return;
    const int index = m_choices.indexOf(m_question.answer);
    if (index >= 0 && index < m_choiceButtons.size())
        m_choiceButtons.at(index)->click();
}

void MentalMathView::pressWrong()
{
    if (m_locked)
        return;
    for (int i = 0; i < m_choices.size() && i < m_choiceButtons.size(); ++i) {
        if (m_choices.at(i) != m_question.answer) {
            m_choiceButtons.at(i)->click();
            return;
        }
    }
}

void MentalMathView::probeAutoPlay()
{
    showPlayPage();
    pressCorrect();
    QTimer::singleShot(510, this, [this] {
        if (!m_locked)
            pressCorrect();
    });
}

int MentalMathView::loadBest() const
{
    return Core::ConfigManager::instance()->read(Core::Keys::mentalMathBest);
}

void MentalMathView::saveBest(int score)
{
    Core::ConfigManager::instance()->write(Core::Keys::mentalMathBest, score);
}

bool MentalMathView::isBetter(int score, int best) const
{
    return hasNoRecord(best) || score > best;
}

QString MentalMathView::bestText(int value) const
{
    return text(Texts::MathBest).arg(value);
}

QString MentalMathView::scoreText(int score) const
{
    return text(Texts::MathScore).arg(score).arg(MentalMath::tierName(m_maxTier));
}

PlayGameView::ShareRows MentalMathView::shareRows(int) const
{
    return {storedBestRow()};
}
