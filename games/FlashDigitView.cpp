#include "games/FlashDigitView.h"

#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "games/FlashDigitRules.h"
#include "games/GamesTexts.h"
#include "games/PlayPieces.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include <numeric>

using Texts::text;

namespace {
constexpr int KeyCount = 10;

} // namespace

FlashDigitView::FlashDigitView(QWidget* parent)
    : PlayGameView(parent)
{
    setTexts(text(Texts::FlashTitle), text(Texts::FlashSubtitle), text(Texts::FlashDescription));
    buildPages();
}

QWidget* FlashDigitView::buildPlayPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(8);

    m_levelLabel = centredLabel("flashLevel", "color: #bbb; font-size: 11px;");
    layout->addWidget(m_levelLabel);
    m_promptLabel = centredLabel("flashPrompt", "color: #888;");
    layout->addWidget(m_promptLabel);
    m_digitsLabel = centredLabel("flashDigits", "color: #e07830;");
    m_digitsLabel->setMinimumHeight(64);
    QFont font = m_digitsLabel->font();
    font.setPointSize(font.pointSize() + 18);
    font.setWeight(QFont::Bold);
    m_digitsLabel->setFont(font);
    m_baseFontPt = font.pointSize();
    layout->addWidget(m_digitsLabel);
    m_inputLabel = centredLabel("flashInput", "color: #444; font-size: 18px; letter-spacing: 4px;");
    m_inputLabel->setMinimumHeight(30);
    layout->addWidget(m_inputLabel);

    auto* keypad = new QWidget;
    auto* grid = new QGridLayout(keypad);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    m_keyByDigit.fill(nullptr, KeyCount);
    for (int d = 1; d <= 9; ++d)
        grid->addWidget(makeKey(d), (d - 1) / 3, (d - 1) % 3);
    grid->addWidget(makeKey(0), 3, 1);
    auto* erase = new QPushButton(text(Texts::FlashDelete));
    erase->setObjectName(QStringLiteral("flashDelete"));
    erase->setCursor(Qt::PointingHandCursor);
    erase->setFocusPolicy(Qt::NoFocus);
    erase->setMinimumHeight(38);
    erase->setStyleSheet(QStringLiteral("QPushButton { background: #fafafa; border: 1px solid #e6e6e6; border-radius: "
                                        "8px; color: #888; font-size: 13px; }QPushButton:hover { background: #f4f4f4; }"));
    connect(erase, &QPushButton::clicked, this, &FlashDigitView::onDelete);
    grid->addWidget(erase, 3, 2);
    layout->addWidget(keypad);
    return page;
}

QPushButton* FlashDigitView::makeKey(int digit)
{
    auto* key = new QPushButton(QString::number(digit));
    key->setCursor(Qt::PointingHandCursor);
    key->setFocusPolicy(Qt::NoFocus);
    key->setMinimumHeight(38);
    key->setStyleSheet(QStringLiteral(
        "QPushButton { background: #fff; border: 1px solid #e6e6e6; border-radius: 8px; color: #444; font-size: "
        "16px; }QPushButton:hover { background: #fff5ec; border-color: #f0c9a8; color: #e07830; }"));
    // The key enters the digit it shows when pressed: the keypad is reshuffled every game.
    connect(key, &QPushButton::clicked, this, [this, key] { onKeypadDigit(key->text().toInt()); });
    m_keyByDigit[digit] = key;
    m_keys.append(key);
    return key;
}

void FlashDigitView::shuffleKeypad()
{
    if (m_keys.size() != KeyCount)
        return;
    QVector<int> order(KeyCount);
    std::iota(order.begin(), order.end(), 0);
    for (int i = KeyCount - 1; i >= 1; --i)
        std::swap(order[i], order[QRandomGenerator::global()->bounded(i + 1)]);
    for (int k = 0; k < KeyCount; ++k) {
        m_keys.at(k)->setText(QString::number(order.at(k)));
        m_keyByDigit[order.at(k)] = m_keys.at(k);
    }
}

void FlashDigitView::startRound()
{
    m_level = 0;
    m_input.clear();
    shuffleKeypad();
    nextRound();
}

void FlashDigitView::nextRound()
{
    m_digits = FlashDigitRules::digitsFor(m_level);
    m_flashMs = FlashDigitRules::flashMsFor(m_level);
    m_target = FlashDigitRules::drawNumber(m_digits, *QRandomGenerator::global());
    m_input.clear();
    m_accepting = false;
    m_digitsLabel->setText(m_target);
    fitDigitsFont();
    m_inputLabel->clear();
    m_promptLabel->setText(text(Texts::FlashWatch));
    m_levelLabel->setText(
        text(Texts::FlashLevelLine).arg(m_level + 1).arg(m_digits).arg(m_flashMs / 1000.0, 0, 'f', 2));

    const int token = ++m_roundToken;
    QTimer::singleShot(m_flashMs, this, [this, token] {
        if (token != m_roundToken)
            return;
        m_digitsLabel->clear();
        m_promptLabel->setText(text(Texts::FlashType));
        m_accepting = true;
    });
}

void FlashDigitView::fitDigitsFont()
{
    if (!m_digitsLabel || m_baseFontPt < 1)
        return;
    const int avail = width() - 48;
    if (avail < 1)
        return;
    QFont font = m_digitsLabel->font();
    int points = m_baseFontPt;
    for (;;) {
        font.setPointSize(points);
        if (points <= 10 || QFontMetrics(font).horizontalAdvance(m_target) <= avail)
            break;
        --points;
    }
    font.setWeight(QFont::Bold);
    m_digitsLabel->setFont(font);
}

void FlashDigitView::onKeypadDigit(int digit)
{
    if (!m_accepting || m_input.size() >= m_digits)
        return;
    m_input.append(QChar(u'0' + digit));
    m_inputLabel->setText(m_input);
    if (m_input.size() == m_digits)
        checkAnswer();
}

void FlashDigitView::onDelete()
{
    if (!m_accepting || m_input.isEmpty())
        return;
    m_input.chop(1);
    m_inputLabel->setText(m_input);
}

void FlashDigitView::checkAnswer()
{
    m_accepting = false;
    if (m_input == m_target) {
        ++m_level;
        ++m_roundToken;
        nextRound();
        return;
    }
    // A hide step still pending (the self-test answers before it) must not reopen the keypad.
    ++m_roundToken;
    finishRound(m_level);
}

void FlashDigitView::pressDigitKey(int digit)
{
    if (digit < 0 || digit >= m_keyByDigit.size() || !m_keyByDigit.at(digit))
        return;
    m_keyByDigit.at(digit)->click();
}

void FlashDigitView::probeStartAtLevel(int level)
{
    m_level = level > 0 ? level : 0;
    nextRound();
    ++m_roundToken;
}

void FlashDigitView::probeAutoPlay()
{
    showPlayPage();
    for (int pass = 0; pass < 3; ++pass) {
        m_accepting = true;
        const QString target = m_target;
        for (const QChar c : target)
            pressDigitKey(c.digitValue());
    }
    m_accepting = true;
    const int digits = m_digits;
    for (int i = 0; i < digits; ++i)
        pressDigitKey(0);
}

int FlashDigitView::loadBest() const
{
    return Core::ConfigManager::instance()->read(Core::Keys::flashDigitBest);
}

void FlashDigitView::saveBest(int score)
{
    Core::ConfigManager::instance()->write(Core::Keys::flashDigitBest, score);
}

bool FlashDigitView::isBetter(int score, int best) const
{
    return hasNoRecord(best) || score > best;
}

QString FlashDigitView::bestText(int value) const
{
    return text(Texts::FlashBest).arg(value);
}

QString FlashDigitView::scoreText(int) const
{
    return text(Texts::FlashScore).arg(m_target);
}

PlayGameView::ShareRows FlashDigitView::shareRows(int) const
{
    return {storedBestRow()};
}
