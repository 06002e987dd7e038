// The pet's command road: its command box, the modes, the riddle guess, its own intents and the
// commands it runs through the executor.
#include "pets/CharacterWidget.h"

#include "animation/PetNames.h"
#include "command/CommandExecutor.h"
#include "command/CommandHistory.h"
#include "command/CommandInput.h"
#include "command/CommandParser.h"
#include "companion/DailyContentLibrary.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "core/WebSearch.h"
#include "pets/CommandConfirmation.h"
#include "pets/CompanionHub.h"
#include "pets/PetExplore.h"
#include "pets/PetSpeech.h"
#include "pets/PetsTexts.h"
#include "pets/WindowOpeners.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>

namespace Desktop {

namespace {
constexpr qint64 RecentSpeechMs = 60000;
constexpr int GuessQuoteMs = 4000;
constexpr int RevealQuoteMs = 8000;
constexpr int BoxGap = 2;

// Only one pet's command box is open at a time.
QPointer<CommandInput> s_openCommandInput;

} // namespace

CommandInput* CharacterWidget::commandEntry()
{
    if (!m_commandInput) {
        m_commandInput = new CommandInput(nullptr);
        m_commandInput->setSuggestionProvider(
            [parser = QPointer<Command::CommandParser>(m_commandParser)](const QString& t) {
                return parser ? parser->suggest(t) : QStringList();
            });
        connect(m_commandInput, &CommandInput::commandEntered, this, &CharacterWidget::onCommandEntered);
        connect(m_commandInput, &CommandInput::closed, this, &CharacterWidget::onCommandInputClosed);
    }
    return m_commandInput;
}

void CharacterWidget::showCommandInput()
{
    if (commandEntry()->isVisible())
        return;
    if (s_openCommandInput && s_openCommandInput != m_commandInput)
        s_openCommandInput->hide();
    s_openCommandInput = m_commandInput;
    placeCommandInput();
    m_commandInput->show();
    m_commandInput->focusInput();
    const QPoint p = pos();
    logInfo(LogCategory::Widget, QStringLiteral("commandInput shown pet=(%1,%2)%3x%4 in=(%5,%6)%7x%8")
                                     .arg(p.x()).arg(p.y()).arg(width()).arg(height())
                                     .arg(m_commandInput->x()).arg(m_commandInput->y())
                                     .arg(m_commandInput->width()).arg(m_commandInput->height()));
    m_commandInput->raise();
    m_speech->raiseRiddleChip();
}

// Right of the pet, else left, else above, else below, inside the primary screen's work area.
void CharacterWidget::placeCommandInput()
{
    const QPoint p = pos();
    const int pw = width();
    const int ph = height();
    const int iw = m_commandInput->width();
    const int ih = m_commandInput->height();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        m_commandInput->move(p.x() + pw, p.y());
        return;
    }
    const QRect a = screen->availableGeometry();
    const int y0 = qMax(a.top(), qMin(p.y() + (ph - ih) / 2, a.bottom() - ih));
    QPoint spot;
    if (p.x() + pw + BoxGap + iw <= a.right())
        spot = QPoint(p.x() + pw + BoxGap, y0);
    else if (p.x() - iw - BoxGap >= a.left())
        spot = QPoint(p.x() - iw - BoxGap, y0);
    else if (p.y() - ih - BoxGap >= a.top())
        spot = QPoint(p.x(), p.y() - ih - BoxGap);
    else
        spot = QPoint(p.x(), qMin(p.y() + ph + BoxGap, a.bottom() - ih));
    m_commandInput->move(spot);
}

void CharacterWidget::onCommandEntered(const QString& text)
{
    m_commandInput->hide();
    if (m_explore->boxWaiting())
        m_explore->openBox();
    dispatchCommand(m_commandInput->mode(), text);
}

void CharacterWidget::onCommandInputClosed()
{
    m_commandInput->hide();
    if (s_openCommandInput == m_commandInput)
        s_openCommandInput = nullptr;
}

void CharacterWidget::dispatchCommand(int mode, const QString& text)
{
    logDebug(LogCategory::Dispatch, QStringLiteral("mode=%1 cmd=%2").arg(mode).arg(text));
    switch (mode) {
    case ModeReminder: {
        const QString t = text.trimmed();
        if (t.isEmpty()) {
            playAction(PetAction::EmotionSad, 0);
            showResultBubble(QString::fromUtf8(Texts::ExecNotUnderstood), false);
            return;
        }
        if (const auto& openEditor = WindowOpeners::get().openTimedEventEditor)
            openEditor(t, this);
        hookToolsWindow();
        return;
    }
    case ModeWebSearch: {
        const Command::ParsedCommand parsed = m_commandParser->resolve(text);
        if (parsed.valid)
            runParsedCommand(parsed, text);
        else
            webSearch(text);
        return;
    }
    case ModeAiChat:
        startAiChat(text);
        return;
    case ModeCommandOnly:
        executeCommandOnly(text);
        return;
    case ModeLanAnnounce:
        lanAnnounceMode(text);
        return;
    default:
        executeCommand(text);
        return;
    }
}

void CharacterWidget::executeCommand(const QString& text)
{
    if (isRiddleGuess(text)) {
        showQuoteBubble(QString::fromUtf8(Texts::PetRiddleGuess), GuessQuoteMs);
        playAction(PetAction::CommandThink, 0);
        return;
    }
    const Command::ParsedCommand parsed = m_commandParser->resolve(text);
    if (handleIntent(parsed, text))
        return;
    if (parsed.valid && (!parsed.isWebSearch || !spokeRecently()))
        runParsedCommand(parsed, text);
    else
        startAiChat(text);
}

void CharacterWidget::executeCommandOnly(const QString& text)
{
    const Command::ParsedCommand parsed = m_commandParser->resolve(text);
    if (handleIntent(parsed, text))
        return;
    if (!parsed.valid) {
        playAction(PetAction::EmotionSad, 0);
        showResultBubble(QString::fromUtf8(Texts::ExecNotUnderstood), false);
        return;
    }
    runParsedCommand(parsed, text);
}

void CharacterWidget::webSearch(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        playAction(PetAction::EmotionSad, 0);
        showResultBubble(QString::fromUtf8(Texts::ExecNotUnderstood), false);
        return;
    }
    Command::ParsedCommand search;
    search.action = QStringLiteral("open_site");
    search.params.insert(QStringLiteral("url"), Core::webSearchUrl(t));
    search.params.insert(QStringLiteral("site"), t);
    search.rawText = t;
    search.valid = true;
    Command::CommandExecutor executor;
    const ExecutionResult result = executor.execute(search);
    sayCommandResult(result.status == ExecutionResult::Done ? ExecutionResult::Done : ExecutionResult::Failed,
                     result.message, t);
}

bool CharacterWidget::isRiddleGuess(const QString& text) const
{
    const QString t = text.trimmed();
    if (m_speech->riddleAnswer().isEmpty() || t.isEmpty())
        return false;
    for (const char* w : {"我猜", "猜是不是", "是不是", "对不对", "对吗", "猜对了吗"}) {
        if (t.contains(QString::fromUtf8(w)))
            return true;
    }
    return t.startsWith(QString::fromUtf8("是")) && t.endsWith(QString::fromUtf8("吗"));
}

bool CharacterWidget::spokeRecently() const
{
    const qint64 spokenMs = m_speech->lastSpeechMs();
    if (spokenMs <= 0)
        return false;
    return Core::Clock::elapsedMs() - spokenMs <= RecentSpeechMs;
}

bool CharacterWidget::handleIntent(const Command::ParsedCommand& parsed, const QString& text)
{
    Q_UNUSED(text)
    if (!parsed.valid)
        return false;
    const QString& action = parsed.action;
    if (action == QLatin1String("reveal_riddle")) {
        if (m_speech->riddleAnswer().isEmpty()) {
            showQuoteBubble(QString::fromUtf8(Texts::PetRiddleNone), GuessQuoteMs);
            return true;
        }
        const QString prefix = m_speech->riddlePrefix();
        const QString answer = m_speech->riddleAnswer();
        m_speech->clearRiddle();
        m_speech->hideRiddlePanel();
        showQuoteBubble(prefix + QString::fromUtf8(Texts::PetRiddleReveal) + answer, RevealQuoteMs);
        return true;
    }
    if (action == QLatin1String("tell_joke") || action == QLatin1String("tell_riddle")) {
        showFunItem(action == QLatin1String("tell_riddle"));
        return true;
    }
    if (action == QLatin1String("show_favorites")) {
        if (const auto& openFavorites = WindowOpeners::get().openFavorites)
            openFavorites(this);
        hookToolsWindow();
        return true;
    }
    if (action == QLatin1String("lan_announce") || action == QLatin1String("lan_announce_image")) {
        lanAnnounceIntent(parsed);
        return true;
    }
    return false;
}

// A riddle opens the riddle card; a joke is said in a quote bubble.
void CharacterWidget::showFunItem(bool riddle)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    DailyContentItem item;
    const bool found = riddle ? DailyContentLibrary::pickRiddle(item, config->funLastIndex())
                              : DailyContentLibrary::pickJoke(item, config->funLastIndex());
    if (!found) {
        showResultBubble(QString::fromUtf8(Texts::PetNoFunContent), false);
        return;
    }
    playAction(PetAction::CommandYes, 0);
    logInfo(LogCategory::Fun, QStringLiteral("show: %1 [%2]").arg(DailyContentLibrary::categoryName(item.category),
                                                                  item.text.left(30)));
    const QString name = hasSlot() ? CompanionHub::instance()->slotName(m_slotId, config->petName()) : config->petName();
    const QString prefix = name.isEmpty() ? QString() : name + QStringLiteral(": ");
    if (riddle) {
        setOpenRiddle(item.text, item.answer, prefix);
        ensureRiddleCard();
    } else {
        QString line = prefix + item.text;
        if (!item.answer.isEmpty())
            line += QStringLiteral("\n—— ") + item.answer;
        showQuoteBubble(line, qMax(10000, qMin(40000, 300 * int(item.text.size()))), QString(), QString(),
                        DailyContentLibrary::CatHumor);
    }
    config->setFunLastIndex(item.index);
}

void CharacterWidget::runParsedCommand(const Command::ParsedCommand& parsed, const QString& text)
{
    auto* executor = new Command::CommandExecutor(this);
    const ExecutionResult result = executor->execute(parsed);
    if (result.status == ExecutionResult::Pending) {
        connect(executor, &Command::CommandExecutor::executionFinished, this,
                [this, executor, text](const ExecutionResult& outcome) {
                    sayCommandResult(outcome.status, outcome.message, text);
                    executor->deleteLater();
                });
        return;
    }
    executor->deleteLater();
    switch (result.status) {
    case ExecutionResult::Done:
    case ExecutionResult::Failed:
        sayCommandResult(result.status, result.message, text);
        return;
    case ExecutionResult::NeedsConfirmation: {
        // The question names what is confirmed (the file, the program); the pet's line does not.
        if (!askConfirmation(this, QString::fromUtf8(Texts::PetConfirmTitle), result.detail)) {
            playAction(PetAction::EmotionSad, 0);
            return;
        }
        Command::ParsedCommand confirmed = parsed;
        confirmed.needsConfirm = false;
        Command::CommandExecutor second;
        const ExecutionResult again = second.execute(confirmed);
        sayCommandResult(again.status == ExecutionResult::Done ? ExecutionResult::Done : ExecutionResult::Failed,
                         again.message, text);
        return;
    }
    case ExecutionResult::NeedsInput:
        showCommandInput();
        m_commandInput->setPlaceholderText(result.message);
        return;
    default:
        return;
    }
}

// Done: the text becomes the last successful command and a non-empty message is said; failed: sad.
void CharacterWidget::sayCommandResult(int status, const QString& message, const QString& text)
{
    if (status == ExecutionResult::Done) {
        Command::CommandHistory::instance()->setLastCommand(text);
        playAction(PetAction::CommandYes, 0);
        if (!message.isEmpty())
            showResultBubble(message, true);
        return;
    }
    playAction(PetAction::EmotionSad, 0);
    showResultBubble(message, false);
}

void CharacterWidget::hookToolsWindow()
{
    const auto& hook = WindowOpeners::get().hookToolsLines;
    if (m_toolsHooked || !hook)
        return;
    const auto sayWhenPrimary = [this](const QString& line) {
        if (CompanionHub::instance()->primaryWidget() == this)
            showQuoteBubble(line, qMax(5000, qMin(int(line.size()) * 150, 20000)));
    };
    WindowOpeners::ToolsLines lines;
    lines.pomodoroDone = sayWhenPrimary;
    lines.favoriteReplayed = sayWhenPrimary;
    lines.reminderDue = [this](const QString& line) {
        if (hasSlot() && CompanionHub::instance()->castLine(m_slotId, QStringLiteral("reminder.user"), true))
            showBubble(line, QString::fromUtf8(Texts::ReminderEventTitle));
    };
    m_toolsHooked = hook(this, lines);
}

} // namespace Desktop
