#include "tools/PomodoroPage.h"

#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "effects/AmbiencePlayer.h"
#include "tools/PomoRing.h"
#include "tools/ToolIconPainter.h"
#include "tools/ToolsTexts.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {
using Texts::text;

constexpr int TickMs = 1000;
constexpr int AmbienceLabelWidth = 108;
const char* const ReadyColour = "#999";
const char* const FocusColour = "#e74c3c";
const char* const BreakColour = "#27ae60";

const QString SmallLabelStyle = QStringLiteral("color: #aaa; font-size: 12px; background: transparent;");
const QString SpinStyle = QStringLiteral(
    "QSpinBox { border: 1px solid #ddd; border-radius: 8px; padding: 4px 8px; font-size: 12px; min-height: 24px; }");
const QString PillStyle = QStringLiteral(
    "QToolButton, QPushButton { border: 1px solid #e8c6c8; border-radius: %1px; background: #fff; color: #C05060;"
    " font-weight: bold; font-size: 12px; padding: 0 12px; }"
    "QToolButton::menu-indicator { image: none; width: 0; }");

QLabel* smallLabel(const char* label, QWidget* parent)
{
    auto* small = new QLabel(text(label) + QLatin1Char(':'), parent);
    small->setStyleSheet(SmallLabelStyle);
    return small;
}

QSpinBox* minuteSpin(int maximum, int value, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(1, maximum);
    spin->setValue(value);
    spin->setSuffix(QLatin1Char(' ') + text(Texts::PomoMinuteSuffix));
    spin->setStyleSheet(SpinStyle);
    return spin;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The pet's line with the task (%1), the focus (%2) and the break minutes (%3) filled in one pass, so a
// task name holding "%2" stays as it was typed. Each line names only the placeholders it uses.
QString petLine(const QString& line, const QString& name, int focusMinutes, int breakMinutes)
{
    const QString focus = QString::number(focusMinutes);
    if (line.contains(QLatin1String("%3")))
        return line.arg(name, focus, QString::number(breakMinutes));
    if (line.contains(QLatin1String("%2")))
        return line.arg(name, focus);
    return line.arg(name);
}
} // namespace

PomodoroPage::PomodoroPage(QWidget* parent)
    : QWidget(parent)
{
    Desktop::AmbiencePlayer::prepare();
    setObjectName(QStringLiteral("pomodoroPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 20, 20);
    layout->setSpacing(12);
    layout->addLayout(buildHeader());
    layout->addWidget(buildTimerView(), 1);
    layout->addWidget(buildPomodoroHistoryView(), 1);
    m_historyView->hide();

    connect(m_focusSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int minutes) {
        if (m_pomoState != 0)
            return;
        m_focusSeconds = minutes * 60;
        m_remainingSeconds = m_focusSeconds;
        updatePomodoroDisplay();
    });
    connect(m_breakSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int minutes) {
        m_breakSeconds = minutes * 60;
        updatePomodoroDisplay();
    });

    m_pomoTimer = new QTimer(this);
    m_pomoTimer->setInterval(TickMs);
    connect(m_pomoTimer, &QTimer::timeout, this, &PomodoroPage::onPomodoroTick);

    setPomodoroStatus(text(Texts::PomoReady), QString::fromLatin1(ReadyColour));
    loadPomodoroPresets();
    setUpAmbienceButton();
    refreshPomodoroHistory();
}

QHBoxLayout* PomodoroPage::buildHeader()
{
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(10);
    auto* title = new QLabel(text(Texts::ToolsNavPomodoro), this);
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: #C05060;"));
    header->addWidget(title);
    header->addStretch();
    m_taskButton = new QToolButton(this);
    m_taskButton->setObjectName(QStringLiteral("pomoTaskButton"));
    m_taskButton->setCursor(Qt::PointingHandCursor);
    m_taskButton->setFixedHeight(28);
    m_taskButton->setPopupMode(QToolButton::InstantPopup);
    m_taskButton->setToolTip(text(Texts::PomoTaskTip));
    m_taskButton->setStyleSheet(PillStyle.arg(14));
    header->addWidget(m_taskButton);
    auto* newTask = new QToolButton(this);
    newTask->setObjectName(QStringLiteral("pomoNewTask"));
    newTask->setFixedSize(28, 28);
    newTask->setIcon(paintToolIcon(QStringLiteral("plus"), 16, QColor(0xff, 0x8c, 0x42)));
    newTask->setIconSize(QSize(16, 16));
    newTask->setToolTip(text(Texts::PomoNewTaskTip));
    newTask->setFocusPolicy(Qt::NoFocus);
    newTask->setCursor(Qt::PointingHandCursor);
    newTask->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid #ffd9bd; border-radius: 14px; background: #fff; }"
                                          "QToolButton:hover { border-color: #ff8c42; background: #fff7f0; }"));
    connect(newTask, &QToolButton::clicked, this, &PomodoroPage::openNewTaskDialog);
    header->addWidget(newTask);
    m_historyToggle = new QPushButton(this);
    m_historyToggle->setObjectName(QStringLiteral("pomoHistoryToggle"));
    m_historyToggle->setFixedHeight(28);
    m_historyToggle->setCursor(Qt::PointingHandCursor);
    m_historyToggle->setStyleSheet(PillStyle.arg(14));
    connect(m_historyToggle, &QPushButton::clicked, this, &PomodoroPage::toggleHistoryView);
    header->addWidget(m_historyToggle);
    return header;
}

QWidget* PomodoroPage::buildTimerView()
{
    m_timerView = new QWidget(this);
    auto* timer = new QVBoxLayout(m_timerView);
    timer->setContentsMargins(0, 0, 0, 0);
    timer->setSpacing(14);
    timer->addStretch();
    m_pomoRing = new PomoRing(m_timerView);
    m_pomoTime = m_pomoRing->label();
    timer->addWidget(m_pomoRing, 0, Qt::AlignHCenter);
    m_pomoStatus = new QLabel(m_timerView);
    m_pomoStatus->setAlignment(Qt::AlignCenter);
    timer->addWidget(m_pomoStatus);

    timer->addLayout(buildTimerButtons());

    auto* lengths = new QHBoxLayout;
    lengths->setSpacing(16);
    lengths->addStretch();
    lengths->addWidget(smallLabel(Texts::PomoFocusLength, m_timerView));
    m_focusSpin = minuteSpin(120, 25, m_timerView);
    lengths->addWidget(m_focusSpin);
    lengths->addWidget(smallLabel(Texts::PomoBreakLength, m_timerView));
    m_breakSpin = minuteSpin(60, 5, m_timerView);
    lengths->addWidget(m_breakSpin);
    lengths->addStretch();
    timer->addLayout(lengths);

    auto* ambience = new QHBoxLayout;
    ambience->setSpacing(8);
    ambience->addStretch();
    ambience->addWidget(smallLabel(Texts::PomoAmbience, m_timerView));
    m_ambienceButton = new QToolButton(m_timerView);
    m_ambienceButton->setObjectName(QStringLiteral("pomoAmbience"));
    ambience->addWidget(m_ambienceButton);
    ambience->addStretch();
    timer->addLayout(ambience);
    timer->addStretch();
    return m_timerView;
}

QHBoxLayout* PomodoroPage::buildTimerButtons()
{
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch();
    m_pomoStart = new QPushButton(text(Texts::PomoStart), m_timerView);
    m_pomoStart->setObjectName(QStringLiteral("pomoStart"));
    m_pomoStart->setFixedSize(100, 36);
    m_pomoStart->setCursor(Qt::PointingHandCursor);
    m_pomoStart->setStyleSheet(QStringLiteral(
        "QPushButton { background: #ff8c42; border: none; border-radius: 18px; color: white; font-weight: bold;"
        " font-size: 14px; } QPushButton:hover { background: #e07830; }"));
    connect(m_pomoStart, &QPushButton::clicked, this, &PomodoroPage::onPomodoroButton);
    buttons->addWidget(m_pomoStart);
    auto* reset = new QPushButton(text(Texts::PomoReset), m_timerView);
    reset->setObjectName(QStringLiteral("pomoReset"));
    reset->setFixedSize(80, 36);
    reset->setCursor(Qt::PointingHandCursor);
    reset->setStyleSheet(QStringLiteral(
        "QPushButton { background: #fff; border: 1px solid #ddd; border-radius: 18px; color: #666; font-size: 13px; }"
        " QPushButton:hover { border-color: #C05060; color: #C05060; }"));
    connect(reset, &QPushButton::clicked, this, &PomodoroPage::resetPomodoro);
    buttons->addWidget(reset);
    buttons->addStretch();
    return buttons;
}

void PomodoroPage::onPomodoroButton()
{
    // While a countdown runs the button pauses it; otherwise it starts or resumes the phase.
    if (m_pomoTimer->isActive())
        stopPomodoro();
    else
        startPomodoro();
}

void PomodoroPage::onPomodoroTick()
{
    if (m_remainingSeconds < 1) {
        finishPomodoroPhase();
        return;
    }
    --m_remainingSeconds;
    updatePomodoroDisplay();
}

void PomodoroPage::startPomodoro()
{
    if (m_pomoState == 0) {
        m_remainingSeconds = m_focusSeconds;
        m_pomoState = 1;
    } else if (m_pomoState == 2 && !m_pomoPhaseStarted) {
        m_remainingSeconds = m_breakSeconds;
    }
    m_pomoPhaseStarted = true;
    if (m_pomoState == 1) {
        setPomodoroStatus(text(Texts::PomoFocusing), QString::fromLatin1(FocusColour));
        if (!m_ambienceId.isEmpty() && m_ambienceId != QLatin1String("none"))
            Desktop::AmbiencePlayer::instance()->play(m_ambienceId);
    } else {
        setPomodoroStatus(text(Texts::PomoOnBreak), QString::fromLatin1(BreakColour));
        Desktop::AmbiencePlayer::instance()->stop();
    }
    updatePomodoroDisplay();
    m_pomoStart->setText(text(Texts::PomoPause));
    m_pomoTimer->start();
}

void PomodoroPage::stopPomodoro()
{
    m_pomoTimer->stop();
    m_pomoStart->setText(text(Texts::PomoStart));
    setPomodoroStatus(text(Texts::PomoReady), QString::fromLatin1(ReadyColour));
    Desktop::AmbiencePlayer::instance()->stop();
}

void PomodoroPage::resetPomodoro()
{
    m_pomoTimer->stop();
    m_pomoState = 0;
    m_pomoPhaseStarted = false;
    m_remainingSeconds = m_focusSeconds;
    m_pomoStart->setText(text(Texts::PomoStart));
    setPomodoroStatus(text(Texts::PomoReady), QString::fromLatin1(ReadyColour));
    updatePomodoroDisplay();
    Desktop::AmbiencePlayer::instance()->stop();
}

void PomodoroPage::finishPomodoroPhase()
{
    m_pomoTimer->stop();
    // The lengths counted down, which the spin boxes may have set apart from the task's own.
    const int focusMinutes = m_focusSeconds / 60;
    const int breakMinutes = m_breakSeconds / 60;
    QString name;
    const auto preset = std::find_if(m_presets.cbegin(), m_presets.cend(),
                                     [this](const PomodoroPreset& p) { return p.id == m_currentPresetId; });
    if (preset != m_presets.cend())
        name = preset->name;

    if (m_pomoState == 1) {
        Core::ConfigManager* config = Core::ConfigManager::instance();
        config->write(Core::Keys::pomoDate, Core::Clock::today());
        config->awardPomodoroPoints(1);
        m_pomoState = 2;
        m_pomoPhaseStarted = false;
        m_remainingSeconds = m_breakSeconds;
        setPomodoroStatus(text(Texts::PomoOnBreak), QString::fromLatin1(BreakColour));
        m_pomoStart->setText(text(Texts::PomoStart));
        Desktop::AmbiencePlayer::instance()->stop();
        const QString line = petLine(
            text(Texts::PomoFocusEndLines[m_pomoLineCounter % int(std::size(Texts::PomoFocusEndLines))]), name,
            focusMinutes, breakMinutes);
        ++m_pomoLineCounter;
        emit pomodoroComplete(line);
        recordPomodoroHistory(focusMinutes, name);
        updatePomodoroDisplay();
    } else if (m_pomoState == 2) {
        m_pomoState = 0;
        m_pomoPhaseStarted = false;
        m_remainingSeconds = m_focusSeconds;
        setPomodoroStatus(text(Texts::PomoReady), QString::fromLatin1(ReadyColour));
        m_pomoStart->setText(text(Texts::PomoStart));
        const QString line = petLine(
            text(Texts::PomoBreakEndLines[m_pomoLineCounter % int(std::size(Texts::PomoBreakEndLines))]), name,
            focusMinutes, breakMinutes);
        ++m_pomoLineCounter;
        emit pomodoroComplete(line);
        updatePomodoroDisplay();
    }
}

void PomodoroPage::updatePomodoroDisplay()
{
    m_pomoTime->setText(twoDigits(m_remainingSeconds / 60) + QLatin1Char(':') + twoDigits(m_remainingSeconds % 60));
    double progress = 0.0;
    if (m_pomoState != 0) {
        const int total = m_pomoState == 2 ? m_breakSeconds : m_focusSeconds;
        progress = total > 0 ? double(m_remainingSeconds) / total : 0.0;
    }
    m_pomoRing->setProgress(progress);
}

void PomodoroPage::setPomodoroStatus(const QString& status, const QString& colour)
{
    m_pomoStatus->setText(text(Texts::PomoStatusPrefix) + status);
    m_pomoStatus->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px; font-weight: bold; background: transparent;").arg(colour));
    if (colour == QLatin1String(FocusColour))
        m_pomoRing->setColor(QColor(255, 140, 66));
    else if (colour == QLatin1String(BreakColour))
        m_pomoRing->setColor(QColor(39, 174, 96));
    else
        m_pomoRing->setColor(QColor(216, 216, 216));
}

void PomodoroPage::selectPreset(const QString& id)
{
    const auto preset =
        std::find_if(m_presets.cbegin(), m_presets.cend(), [&id](const PomodoroPreset& p) { return p.id == id; });
    if (preset != m_presets.cend()) {
        m_currentPresetId = id;
        if (m_pomoState == 0) {
            m_focusSeconds = preset->workMin * 60;
            m_breakSeconds = preset->breakMin * 60;
            m_remainingSeconds = m_focusSeconds;
            const QSignalBlocker focusBlock(m_focusSpin);
            const QSignalBlocker breakBlock(m_breakSpin);
            m_focusSpin->setValue(preset->workMin);
            m_breakSpin->setValue(preset->breakMin);
            updatePomodoroDisplay();
        }
    }
    refreshTaskButton();
}

void PomodoroPage::refreshTaskButton()
{
    if (!m_taskMenu) {
        m_taskMenu = new QMenu(m_taskButton);
        connect(m_taskMenu, &QMenu::aboutToShow, this, &PomodoroPage::rebuildTaskMenu);
        m_taskButton->setMenu(m_taskMenu);
    }
    const auto preset = std::find_if(m_presets.cbegin(), m_presets.cend(),
                                     [this](const PomodoroPreset& p) { return p.id == m_currentPresetId; });
    m_taskButton->setText((preset != m_presets.cend() ? preset->name : text(Texts::PomoTaskNone))
                          + text(Texts::PomoMenuArrow));
}

void PomodoroPage::rebuildTaskMenu()
{
    m_taskMenu->clear();
    bool userMade = false;
    for (const PomodoroPreset& preset : qAsConst(m_presets)) {
        QAction* action = m_taskMenu->addAction(preset.name);
        action->setCheckable(true);
        action->setChecked(preset.id == m_currentPresetId);
        const QString id = preset.id;
        connect(action, &QAction::triggered, this, [this, id] { selectPreset(id); });
        userMade = userMade || !preset.builtin;
    }
    if (userMade) {
        m_taskMenu->addSeparator();
        connect(m_taskMenu->addAction(text(Texts::PomoManagePresets)), &QAction::triggered, this,
                &PomodoroPage::openPresetManager);
    }
}

void PomodoroPage::setUpAmbienceButton()
{
    m_ambienceId = Core::ConfigManager::instance()->read(Core::Keys::pomodoroAmbience);
    if (m_ambienceId.isEmpty())
        m_ambienceId = QStringLiteral("none");
    m_ambienceButton->setCursor(Qt::PointingHandCursor);
    m_ambienceButton->setFixedHeight(26);
    m_ambienceButton->setPopupMode(QToolButton::InstantPopup);
    m_ambienceButton->setToolTip(text(Texts::PomoAmbienceTip));
    m_ambienceButton->setStyleSheet(PillStyle.arg(13));
    m_ambienceButton->setText(ambienceLabel(m_ambienceButton, m_ambienceId));
    auto* menu = new QMenu(m_ambienceButton);
    connect(menu, &QMenu::aboutToShow, this, &PomodoroPage::buildAmbienceMenu);
    m_ambienceButton->setMenu(menu);
}

void PomodoroPage::setAmbience(const QString& id)
{
    m_ambienceId = id.isEmpty() ? QStringLiteral("none") : id;
    Core::ConfigManager::instance()->write(Core::Keys::pomodoroAmbience, m_ambienceId);
    m_ambienceButton->setText(ambienceLabel(m_ambienceButton, m_ambienceId));
    if (m_pomoState == 1 && m_pomoTimer->isActive()) {
        if (m_ambienceId == QLatin1String("none"))
            Desktop::AmbiencePlayer::instance()->stop();
        else
            Desktop::AmbiencePlayer::instance()->play(m_ambienceId);
    }
    logInfo(LogCategory::Pomodoro, QStringLiteral("ambience -> %1").arg(m_ambienceId));
}

void PomodoroPage::buildAmbienceMenu()
{
    QMenu* menu = m_ambienceButton->menu();
    menu->clear();
    QAction* none = menu->addAction(text(Texts::AmbienceNone));
    none->setCheckable(true);
    none->setChecked(m_ambienceId == QLatin1String("none"));
    connect(none, &QAction::triggered, this, [this] { setAmbience(QStringLiteral("none")); });
    QList<Desktop::Soundscape> own;
    for (const Desktop::Soundscape& scape : Desktop::AmbiencePlayer::soundscapes()) {
        QAction* action = menu->addAction(scape.name);
        action->setCheckable(true);
        action->setChecked(scape.id == m_ambienceId);
        const QString id = scape.id;
        connect(action, &QAction::triggered, this, [this, id] { setAmbience(id); });
        if (Desktop::AmbiencePlayer::isUserSoundscape(scape.id))
            own.append(scape);
    }
    menu->addSeparator();
    connect(menu->addAction(text(Texts::AmbienceAdd)), &QAction::triggered, this, &PomodoroPage::importAmbienceAudio);
    if (own.isEmpty())
        return;
    QMenu* remove = menu->addMenu(text(Texts::AmbienceRemoveMenu));
    for (const Desktop::Soundscape& scape : qAsConst(own)) {
        const Desktop::Soundscape entry = scape;
        connect(remove->addAction(scape.name), &QAction::triggered, this,
                [this, entry] { removeCustomSoundscape(entry.id, entry.name); });
    }
}

void PomodoroPage::importAmbienceAudio()
{
    const QString path =
        QFileDialog::getOpenFileName(this, text(Texts::AmbienceAdd), QString(), text(Texts::AmbienceFileFilter));
    if (path.isEmpty())
        return;
    QString id;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool imported = Desktop::AmbiencePlayer::importFile(path, &id, &error);
    QApplication::restoreOverrideCursor();
    if (imported) {
        setAmbience(id);
        return;
    }
    QMessageBox box(QMessageBox::Warning, text(Texts::AmbienceBoxTitle),
                    text(Texts::AmbienceImportFailed).arg(ambienceImportReason(error)), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString PomodoroPage::ambienceImportReason(const QString& error)
{
    if (error == QLatin1String(Texts::AmbienceImportTooLong))
        return text(Texts::AmbienceTooLongReason);
    if (error == QLatin1String(Texts::AmbienceImportDecode))
        return text(Texts::AmbienceDecodeReason);
    if (error == QLatin1String(Texts::AmbienceImportWrite))
        return text(Texts::AmbienceWriteReason);
    return error;
}

void PomodoroPage::removeCustomSoundscape(const QString& id, const QString& name)
{
    QMessageBox box(QMessageBox::Question, text(Texts::AmbienceBoxTitle), text(Texts::AmbienceConfirmRemove).arg(name),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setTextFormat(Qt::PlainText);
    if (box.exec() != QMessageBox::Yes)
        return;
    Desktop::AmbiencePlayer::removeUserSoundscape(id);
    if (id == m_ambienceId)
        setAmbience(QStringLiteral("none"));
}

QString PomodoroPage::ambienceLabel(const QWidget* button, const QString& id)
{
    QString name = ambienceName(id);
    if (button)
        name = button->fontMetrics().elidedText(name, Qt::ElideRight, AmbienceLabelWidth);
    return name + text(Texts::PomoMenuArrow);
}

QString PomodoroPage::ambienceName(const QString& id)
{
    if (id.isEmpty() || id == QLatin1String("none"))
        return text(Texts::AmbienceNone);
    for (const Desktop::Soundscape& scape : Desktop::AmbiencePlayer::soundscapes()) {
        if (scape.id == id)
            return scape.name;
    }
    return text(Texts::AmbienceNone);
}

void PomodoroPage::toggleHistoryView()
{
    m_historyShown = !m_timerView->isHidden();
    m_timerView->setVisible(!m_historyShown);
    m_historyView->setVisible(m_historyShown);
    refreshPomodoroHistory();
}
