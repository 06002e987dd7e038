#include "games/EyeCareView.h"

#include "command/ScreenScale.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "games/EyeCareSpike.h"
#include "games/EyeChartCanvas.h"
#include "games/GamesTexts.h"
#include "games/PlayGameView.h"
#include "games/PlayResultPage.h"
#include "games/PlayShare.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int WrongAnswersPerLevel = 3;
constexpr int DefaultDistanceCm = 60;
constexpr int DistancesCm[] = {40, 60, 80, 100};

const char* const DirectionStyle =
    "QPushButton { border: 1px solid #e0e0e0; border-radius: 8px; background: #fff; color: #444; font-size: 15px; "
    "}QPushButton:hover { background: #ffe4c9; border-color: #f0c9a8; color: #e07830; }";
const char* const StartStyle =
    "QPushButton { border: none; border-radius: 10px; background: #ff8c42; color: #fff; font-weight: bold; "
    "font-size: 15px; }QPushButton:hover { background: #e07830; }QPushButton:disabled { background: #e8e8e8; "
    "color: #aaa; }";

using Texts::text;

QLabel* styledLabel(const QString& content, const char* name, const char* style, bool centred = false)
{
    auto* label = new QLabel(content);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QString::fromLatin1(style));
    if (centred)
        label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* flatButton(const QString& label, const char* name, const char* style, int height)
{
    auto* button = new QPushButton(label);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    if (height > 0)
        button->setFixedHeight(height);
    button->setStyleSheet(QString::fromLatin1(style));
    return button;
}

QString levelValue(int level)
{
    return text(Texts::EyeLevelValue).arg(level);
}
} // namespace

EyeCareView::EyeCareView(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("eyeStack"));
    layout->addWidget(m_stack);
    m_stack->addWidget(buildIntroPage());
    m_stack->addWidget(buildTestPage());
    m_stack->addWidget(buildResultPage());
    loadSettings();
    m_stack->setCurrentIndex(0);
}

QWidget* EyeCareView::buildIntroPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);

    QLabel* title = styledLabel(text(Texts::EyeTitle), "eyeTitle", "color: #333;");
    PlayResultPage::enlargeBold(title, 4);
    layout->addWidget(title);
    layout->addWidget(styledLabel(text(Texts::EyeSubtitle), "eyeSubtitle", "color: #888; font-size: 11px;"));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 8, 0, 0);
    row->setSpacing(8);
    m_distanceLabel = styledLabel(text(Texts::EyeDistanceLabel), "eyeDistanceLabel", "color: #555;");
    row->addWidget(m_distanceLabel);
    m_distanceCombo = new QComboBox;
    m_distanceCombo->setObjectName(QStringLiteral("eyeDistance"));
    m_distanceCombo->setCursor(Qt::PointingHandCursor);
    for (int cm : DistancesCm)
        m_distanceCombo->addItem(text(Texts::EyeDistanceItem).arg(cm), cm);
    connect(m_distanceCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &EyeCareView::onDistanceChanged);
    row->addWidget(m_distanceCombo);
    row->addStretch();
    layout->addLayout(row);

    m_introInfoLabel = styledLabel(QString(), "eyeIntroInfo", "color: #e07830;");
    layout->addWidget(m_introInfoLabel);
    m_introBestLabel = styledLabel(QString(), "eyeIntroBest", "color: #888; font-size: 11px;");
    layout->addWidget(m_introBestLabel);
    m_calibButton = flatButton(text(Texts::EyeCalibFirst), "eyeCalib",
                               "QPushButton { border: 1px solid #e0e0e0; border-radius: 8px; background: #fff; "
                               "padding: 4px 10px; color: #888; font-size: 11px; }QPushButton:hover { background: "
                               "#f4f4f4; }",
                               0);
    connect(m_calibButton, &QPushButton::clicked, this, &EyeCareView::onCalibClicked);
    layout->addWidget(m_calibButton, 0, Qt::AlignLeft);
    QLabel* disclaimer = styledLabel(text(Texts::EyeDisclaimer), "eyeDisclaimer", "color: #aaa; font-size: 11px;");
    disclaimer->setWordWrap(true);
    layout->addWidget(disclaimer);
    layout->addStretch();

    m_startButton = flatButton(text(Texts::EyeStart), "eyeStart", StartStyle, 40);
    connect(m_startButton, &QPushButton::clicked, this, &EyeCareView::onStartClicked);
    layout->addWidget(m_startButton);
    return page;
}

QPushButton* EyeCareView::makeDirectionButton(int direction)
{
    static const char* const names[] = {"eyeUp", "eyeDown", "eyeLeft", "eyeRight"};
    QPushButton* button = flatButton(text(Texts::EyeDirections[direction]), names[direction], DirectionStyle, 40);
    connect(button, &QPushButton::clicked, this, [this, direction] { answer(direction); });
    return button;
}

QWidget* EyeCareView::buildTestPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);

    m_levelLabel = styledLabel(QString(), "eyeLevel", "color: #e07830; font-weight: bold;", true);
    layout->addWidget(m_levelLabel);
    m_feedbackLabel = styledLabel(QString(), "eyeFeedback", "color: #e74c3c; font-weight: bold;", true);
    m_feedbackLabel->setFixedHeight(18);
    layout->addWidget(m_feedbackLabel);
    m_canvas = new EyeChartCanvas;
    m_canvas->setObjectName(QStringLiteral("eyeCanvas"));
    m_canvas->setMinimumHeight(150);
    m_canvas->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_canvas->setStyleSheet(QStringLiteral("border: 1px solid #e6e6e6;"));
    layout->addWidget(m_canvas, 1);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_upButton = makeDirectionButton(0);
    m_downButton = makeDirectionButton(1);
    m_leftButton = makeDirectionButton(2);
    m_rightButton = makeDirectionButton(3);
    for (QPushButton* button : {m_upButton, m_downButton, m_leftButton, m_rightButton})
        row->addWidget(button);
    layout->addLayout(row);
    layout->addWidget(styledLabel(text(Texts::EyeRule), "eyeRule", "color: #999; font-size: 11px;", true));
    layout->addWidget(styledLabel(text(Texts::EyeKeysHint), "eyeKeysHint", "color: #bbb; font-size: 11px;", true));
    return page;
}

QWidget* EyeCareView::buildResultPage()
{
    m_resultPage = new PlayResultPage(
        {"eyeResultTitle", "eyeVerdict", "eyeResultBest", "eyeResultActions", "eyeShare", "eyeSnap", "eyeAgain"});
    connect(m_resultPage, &PlayResultPage::shareClicked, this, &EyeCareView::onShareClicked);
    connect(m_resultPage, &PlayResultPage::saveClicked, this, &EyeCareView::onSaveClicked);
    m_farHintLabel = styledLabel(text(Texts::EyeFarHint), "eyeFarHint", "color: #999; font-size: 11px;", true);
    m_resultPage->addLine(m_farHintLabel);
    connect(m_resultPage->addButtons(), &QPushButton::clicked, this, &EyeCareView::onAgainClicked);
    QLabel* disclaimer =
        styledLabel(text(Texts::EyeDisclaimer), "eyeResultDisclaimer", "color: #bbb; font-size: 11px;", true);
    disclaimer->setWordWrap(true);
    m_resultPage->addFoot(disclaimer);
    return m_resultPage;
}

int EyeCareView::currentPage() const
{
    return m_stack ? m_stack->currentIndex() : -1;
}

void EyeCareView::showIntro()
{
    loadSettings();
    m_stack->setCurrentIndex(0);
}

void EyeCareView::setPxPerMm(double pxPerMm)
{
    m_pxPerMm = pxPerMm;
    m_calibButton->setText(text(Texts::EyeCalibAgain));
    refreshIntro();
}

int EyeCareView::probeExpectedDirection() const
{
    if (currentPage() != 1 || m_pos < 0 || m_pos >= m_row.size())
        return -1;
    return m_row.at(m_pos);
}

void EyeCareView::loadSettings()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const double stored = config->read(Core::Keys::eyeCarePxPerMm);
    m_pxPerMm = stored > 0 ? stored : estimatePxPerMm();
    m_calibButton->setText(text(stored > 0 ? Texts::EyeCalibAgain : Texts::EyeCalibFirst));

    int index = m_distanceCombo->findData(config->read(Core::Keys::eyeCareDistanceCm));
    if (index < 0)
        index = m_distanceCombo->findData(DefaultDistanceCm);
    if (index < 0)
        index = 1;
    const bool blocked = m_distanceCombo->blockSignals(true);
    m_distanceCombo->setCurrentIndex(index);
    m_distanceCombo->blockSignals(blocked);
    refreshIntro();
}

int EyeCareView::distanceCm() const
{
    const int cm = m_distanceCombo ? m_distanceCombo->currentData().toInt() : 0;
    return cm > 0 ? cm : DefaultDistanceCm;
}

int EyeCareView::chartHeight() const
{
    if (!m_canvas)
        return 0;
    // A stacked page is laid out only while it is shown; lay the test page out at the stack's size
    // so the levels the intro announces are the ones the test will draw.
    QWidget* page = m_stack->widget(1);
    if (m_stack->currentWidget() != page) {
        page->setGeometry(m_stack->contentsRect());
        page->layout()->setGeometry(page->rect());
    }
    return m_canvas->height();
}

void EyeCareView::rebuildLevels()
{
    m_levels = computeOptotypeSizes(m_pxPerMm, distanceCm(), chartHeight());
}

bool EyeCareView::fallBackToEstimate()
{
    const int height = chartHeight();
    if (!computeOptotypeSizes(m_pxPerMm, distanceCm(), height).isEmpty())
        return false;
    const double estimate = estimatePxPerMm();
    if (estimate <= 0 || qAbs(estimate - m_pxPerMm) < 0.01)
        return false;
    if (computeOptotypeSizes(estimate, distanceCm(), height).isEmpty())
        return false;
    m_pxPerMm = estimate;
    return true;
}

void EyeCareView::refreshIntro()
{
    const bool fellBack = fallBackToEstimate();
    rebuildLevels();
    const int n = m_levels.size();
    if (n == 0)
        m_introInfoLabel->setText(text(m_pxPerMm > 0 ? Texts::EyeInfoNoLevel : Texts::EyeInfoUncalibrated));
    else
        m_introInfoLabel->setText(text(fellBack ? Texts::EyeInfoFellBack : Texts::EyeInfoLevels).arg(n));
    m_startButton->setEnabled(n > 0);
    const int best = Core::ConfigManager::instance()->read(Core::Keys::eyeCareBest);
    m_introBestLabel->setText(best >= 0 ? text(Texts::PlayBest).arg(levelValue(best)) : text(Texts::PlayBestNone));
}

void EyeCareView::onDistanceChanged(int)
{
    refreshIntro();
}

void EyeCareView::onStartClicked()
{
    startTest();
}

void EyeCareView::onAgainClicked()
{
    startTest();
}

void EyeCareView::startTest()
{
    if (!isEyeCareSpike()) {
        Core::ConfigManager* config = Core::ConfigManager::instance();
        config->write(Core::Keys::eyeCarePxPerMm, m_pxPerMm);
        config->write(Core::Keys::eyeCareDistanceCm, distanceCm());
    }
    rebuildLevels();
    if (m_levels.isEmpty())
        return;
    m_level = 0;
    m_wrongAnswers = 0;
    m_stack->setCurrentIndex(1);
    setFocus(Qt::OtherFocusReason);
    startLevel();
}

void EyeCareView::startLevel()
{
    if (m_level >= m_levels.size()) {
        finishTest(true);
        return;
    }
    m_wrongAnswers = 0;
    m_feedbackLabel->clear();
    m_levelLabel->setText(text(Texts::EyeLevelLine).arg(m_level + 1).arg(m_levels.size()));
    newRow();
}

void EyeCareView::newRow()
{
    if (m_level >= m_levels.size())
        return;
    const int size = m_levels.at(m_level).size;
    const int count = lettersPerRow(size, std::max(m_canvas->width(), width() - 48));
    m_row.clear();
    for (int i = 0; i < count; ++i)
        m_row.append(int(QRandomGenerator::global()->generate() >> 30));
    m_pos = 0;
    m_canvas->setRow(size, m_row, 0);
}

void EyeCareView::answer(int direction)
{
    if (currentPage() != 1 || m_level >= m_levels.size() || m_pos >= m_row.size())
        return;
    if (direction == m_row.at(m_pos)) {
        m_feedbackLabel->clear();
        ++m_pos;
        if (m_pos < m_row.size()) {
            m_canvas->setRow(m_levels.at(m_level).size, m_row, m_pos);
            return;
        }
        ++m_level;
        startLevel();
        return;
    }
    ++m_wrongAnswers;
    if (m_wrongAnswers >= WrongAnswersPerLevel) {
        finishTest(false);
        return;
    }
    m_feedbackLabel->setText(text(Texts::EyeWrong).arg(WrongAnswersPerLevel - m_wrongAnswers));
    newRow();
}

void EyeCareView::finishTest(bool allPassed)
{
    const int level = m_level;
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const int best = config->read(Core::Keys::eyeCareBest);
    const bool better = best < 0 || level > best;
    const bool awarded =
        PlayGameView::rewardRecord(better, [config, level] { config->write(Core::Keys::eyeCareBest, level); });
    const int shownBest = better ? level : best;
    m_lastBetter = better;
    m_lastLevel = level;
    m_lastFirst = best < 0;

    m_resultPage->scoreLabel()->setText(allPassed ? text(Texts::EyeAllPassed) : text(Texts::EyePassedTo).arg(level));
    m_resultPage->verdictLabel()->setText(PlayGameView::verdictText(better, awarded));
    m_resultPage->bestLabel()->setText(text(Texts::PlayBest).arg(levelValue(shownBest)));
    m_farHintLabel->setVisible(allPassed);
    m_stack->setCurrentIndex(2);

    if (better && best >= 0) {
        const bool big = level - best >= 2;
        QTimer::singleShot(0, this, [this, big] { m_resultPage->playRecordBurst(big); });
    }
}

void EyeCareView::keyPressEvent(QKeyEvent* event)
{
    if (currentPage() == 1) {
        switch (event->key()) {
        case Qt::Key_Up: answer(0); return;
        case Qt::Key_Down: answer(1); return;
        case Qt::Key_Left: answer(2); return;
        case Qt::Key_Right: answer(3); return;
        default: break;
        }
    }
    QWidget::keyPressEvent(event);
}

void EyeCareView::onSaveClicked()
{
    m_resultPage->savePhoto(this, text(Texts::EyeTitle));
}

QString EyeCareView::posterFooter() const
{
    return PlayGameView::footerText(m_lastBetter, m_lastFirst);
}

void EyeCareView::onShareClicked()
{
    const int best = Core::ConfigManager::instance()->read(Core::Keys::eyeCareBest);
    PosterSpec spec;
    spec.title = text(Texts::EyeTitle);
    spec.bigValue = levelValue(m_lastLevel);
    spec.bigLabel = text(Texts::PlayBigLabel);
    spec.rows = {{text(Texts::EyeRowDistance), text(Texts::EyeDistanceItem).arg(distanceCm())},
                 {text(Texts::PlayRowBest), best >= 0 ? levelValue(best) : text(Texts::PlayNotPlayed)}};
    spec.footer = posterFooter();
    sharePlayPoster(this, spec);
}
