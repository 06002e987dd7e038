#include "pets/PetCommands.h"

#include "animation/PetNames.h"
#include "command/CommandExecutor.h"
#include "command/CommandHistory.h"
#include "command/CommandInput.h"
#include "command/CommandParser.h"
#include "companion/DailyContentLibrary.h"
#include "core/ChatClient.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/CurlChatTransport.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "core/WebSearch.h"
#include "pets/CommandConfirmation.h"
#include "pets/PetHousehold.h"
#include "pets/PetView.h"
#include "pets/PetsTexts.h"
#include "pets/WindowOpeners.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <optional>

namespace Desktop {

namespace {
constexpr qint64 RecentSpeechMs = 60000;
constexpr int GuessQuoteMs = 4000;
constexpr int RevealQuoteMs = 8000;
constexpr int BoxGap = 2;
constexpr int MaxTokens = 400;
constexpr int NoAnswerMs = 4000;
constexpr int ReasoningTail = 120;
constexpr int DebugResponseBytes = 2000;

// Only one pet's command box is open at a time.
QPointer<CommandInput> s_openCommandInput;

// Long lines stay longer, within 5 to 20 seconds.
int readingMs(const QString& line)
{
    return qMax(5000, qMin(int(line.size()) * 150, 20000));
}

QByteArray chatBody(const QString& name, const QString& question)
{
    const QString persona = QString::fromUtf8(Texts::PetChatPersona)
                                .arg(name.isEmpty() ? QString::fromUtf8(Texts::PetChatDefaultName) : name);
    return Core::ChatClient::requestBody(persona + question, MaxTokens);
}

// The answer text, empty for a well-formed answer without any; none when the response is none: not
// JSON (cut short or over the cap among them), an error of the service, or no message in it.
std::optional<QString> answerText(const QByteArray& response)
{
    const Core::ChatReply reply = Core::ChatReply::parse(response);
    if (!reply.answered)
        return std::nullopt;
    if (reply.content.isEmpty() && !reply.reasoning.isEmpty())
        return QString(QStringLiteral("…") + reply.reasoning.right(ReasoningTail)).trimmed();
    if (!reply.content.isEmpty() && reply.finishReason == QLatin1String("length"))
        return reply.content + QString::fromUtf8(Texts::PetChatCutShort);
    return reply.content;
}
} // namespace

PetCommands::PetCommands(PetView& view, PetHousehold& household, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_household(household)
    , m_parser(new Command::CommandParser(this))
{
}

// The box is a window of its own, not a child of the pet.
PetCommands::~PetCommands()
{
    delete m_input;
}

bool PetCommands::inputShown() const
{
    return m_input && m_input->isVisible();
}

void PetCommands::hideInput()
{
    if (m_input)
        m_input->hide();
}

void PetCommands::showCommandInput(quint32 userTime)
{
    if (!m_input) {
        m_input = new CommandInput(nullptr);
        m_input->setSuggestionProvider([parser = QPointer<Command::CommandParser>(m_parser)](const QString& t) {
            return parser ? parser->suggest(t) : QStringList();
        });
        connect(m_input, &CommandInput::commandEntered, this, &PetCommands::onCommandEntered);
        connect(m_input, &CommandInput::closed, this, &PetCommands::onCommandInputClosed);
    }
    if (m_input->isVisible()) {
        m_input->takeKeyboard(userTime);
        return;
    }
    if (s_openCommandInput && s_openCommandInput != m_input)
        s_openCommandInput->hide();
    s_openCommandInput = m_input;
    placeCommandInput();
    m_input->show();
    m_input->takeKeyboard(userTime);
    const QWidget* pet = m_view.petWindow();
    const QPoint p = pet->pos();
    logInfo(LogCategory::Widget, QStringLiteral("commandInput shown pet=(%1,%2)%3x%4 in=(%5,%6)%7x%8")
                                     .arg(p.x()).arg(p.y()).arg(pet->width()).arg(pet->height())
                                     .arg(m_input->x()).arg(m_input->y())
                                     .arg(m_input->width()).arg(m_input->height()));
    m_input->raise();
    m_view.raiseRiddleChip();
}

// Right of the pet, else left, else above, else below, inside the primary screen's work area.
void PetCommands::placeCommandInput()
{
    const QWidget* pet = m_view.petWindow();
    const QPoint p = pet->pos();
    const int pw = pet->width();
    const int ph = pet->height();
    const int iw = m_input->width();
    const int ih = m_input->height();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        m_input->move(p.x() + pw, p.y());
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
    m_input->move(spot);
}

void PetCommands::onCommandEntered(const QString& text)
{
    m_input->hide();
    emit entered();
    dispatchCommand(m_input->mode(), text);
}

void PetCommands::onCommandInputClosed()
{
    m_input->hide();
    if (s_openCommandInput == m_input)
        s_openCommandInput = nullptr;
}

void PetCommands::notUnderstood()
{
    m_view.play(PetAction::EmotionSad, 0);
    m_view.showResult(QString::fromUtf8(Texts::ExecNotUnderstood), false);
}

void PetCommands::dispatchCommand(int mode, const QString& text)
{
    logDebug(LogCategory::Dispatch, QStringLiteral("mode=%1 cmd=%2").arg(mode).arg(text));
    switch (mode) {
    case ModeReminder: {
        const QString t = text.trimmed();
        if (t.isEmpty()) {
            notUnderstood();
            return;
        }
        if (const auto& openEditor = WindowOpeners::get().openTimedEventEditor)
            openEditor(t);
        hookToolsWindow();
        return;
    }
    case ModeWebSearch: {
        const Command::ParsedCommand parsed = m_parser->resolve(text);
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
    case ModeLanAnnounce: {
        const QString command = m_view.lanCommand(text.trimmed());
        if (command.isEmpty())
            notUnderstood();
        else
            executeCommandOnly(command);
        return;
    }
    default:
        executeCommand(text);
        return;
    }
}

void PetCommands::executeCommand(const QString& text)
{
    if (isRiddleGuess(text)) {
        m_view.showQuote(QString::fromUtf8(Texts::PetRiddleGuess), GuessQuoteMs);
        m_view.play(PetAction::CommandThink, 0);
        return;
    }
    const Command::ParsedCommand parsed = m_parser->resolve(text);
    if (handleIntent(parsed))
        return;
    if (parsed.valid && (!parsed.isWebSearch || !spokeRecently()))
        runParsedCommand(parsed, text);
    else
        startAiChat(text);
}

void PetCommands::executeCommandOnly(const QString& text)
{
    const Command::ParsedCommand parsed = m_parser->resolve(text);
    if (handleIntent(parsed))
        return;
    if (!parsed.valid) {
        notUnderstood();
        return;
    }
    runParsedCommand(parsed, text);
}

void PetCommands::webSearch(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        notUnderstood();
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

bool PetCommands::isRiddleGuess(const QString& text) const
{
    const QString t = text.trimmed();
    if (m_riddleAnswer.isEmpty() || t.isEmpty())
        return false;
    for (const char* w : {"我猜", "猜是不是", "是不是", "对不对", "对吗", "猜对了吗"}) {
        if (t.contains(QString::fromUtf8(w)))
            return true;
    }
    return t.startsWith(QString::fromUtf8("是")) && t.endsWith(QString::fromUtf8("吗"));
}

void PetCommands::openRiddle(const QString& question, const QString& answer, const QString& prefix)
{
    m_riddleAnswer = answer;
    m_riddlePrefix = prefix;
    m_view.showRiddle(prefix + question);
}

void PetCommands::riddleClosed()
{
    m_riddleAnswer.clear();
    m_riddlePrefix.clear();
}

bool PetCommands::spokeRecently() const
{
    const qint64 spokenMs = m_view.lastSpeechMs();
    if (spokenMs <= 0)
        return false;
    return Core::Clock::elapsedMs() - spokenMs <= RecentSpeechMs;
}

bool PetCommands::handleIntent(const Command::ParsedCommand& parsed)
{
    if (!parsed.valid)
        return false;
    const QString& action = parsed.action;
    if (action == QLatin1String("reveal_riddle")) {
        if (m_riddleAnswer.isEmpty()) {
            m_view.showQuote(QString::fromUtf8(Texts::PetRiddleNone), GuessQuoteMs);
            return true;
        }
        const QString line = m_riddlePrefix + QString::fromUtf8(Texts::PetRiddleReveal) + m_riddleAnswer;
        riddleClosed();
        m_view.dropRiddle();
        m_view.showQuote(line, RevealQuoteMs);
        return true;
    }
    if (action == QLatin1String("tell_joke") || action == QLatin1String("tell_riddle")) {
        showFunItem(action == QLatin1String("tell_riddle"));
        return true;
    }
    if (action == QLatin1String("show_favorites")) {
        if (const auto& openFavorites = WindowOpeners::get().openFavorites)
            openFavorites();
        hookToolsWindow();
        return true;
    }
    if (action == QLatin1String("lan_announce") || action == QLatin1String("lan_announce_image")) {
        m_view.lanAnnounceIntent(parsed);
        return true;
    }
    return false;
}

// A riddle opens the riddle card; a joke is said in a quote bubble.
void PetCommands::showFunItem(bool riddle)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    DailyContentItem item;
    const bool found = riddle ? DailyContentLibrary::pickRiddle(item, config->read(Core::Keys::funLastIndex))
                              : DailyContentLibrary::pickJoke(item, config->read(Core::Keys::funLastIndex));
    if (!found) {
        m_view.showResult(QString::fromUtf8(Texts::PetNoFunContent), false);
        return;
    }
    m_view.play(PetAction::CommandYes, 0);
    logInfo(LogCategory::Fun, QStringLiteral("show: %1 [%2]").arg(DailyContentLibrary::categoryName(item.category),
                                                                  item.text.left(30)));
    const int slot = m_view.careSlot();
    const QString name = slot >= 0 ? m_household.slotName(slot, config->read(Core::Keys::petName)) : config->read(Core::Keys::petName);
    const QString prefix = name.isEmpty() ? QString() : name + QStringLiteral(": ");
    if (riddle) {
        openRiddle(item.text, item.answer, prefix);
    } else {
        QString line = prefix + item.text;
        if (!item.answer.isEmpty())
            line += QStringLiteral("\n—— ") + item.answer;
        m_view.showQuote(line, qMax(10000, qMin(40000, 300 * int(item.text.size()))), QString(),
                         DailyContentLibrary::CatHumor);
    }
    config->write(Core::Keys::funLastIndex, item.index);
}

void PetCommands::runParsedCommand(const Command::ParsedCommand& parsed, const QString& text)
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
        if (!askConfirmation(m_view.petWindow(), QString::fromUtf8(Texts::PetConfirmTitle), result.detail)) {
            m_view.play(PetAction::EmotionSad, 0);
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
        showCommandInput(m_input ? m_input->lastInputTime() : 0);
        m_input->setPlaceholderText(result.message);
        return;
    default:
        return;
    }
}

// Done: the text becomes the last successful command and a non-empty message is said; failed: sad.
void PetCommands::sayCommandResult(int status, const QString& message, const QString& text)
{
    if (status == ExecutionResult::Done) {
        Command::CommandHistory::instance()->setLastCommand(text);
        m_view.play(PetAction::CommandYes, 0);
        if (!message.isEmpty())
            m_view.showResult(message, true);
        return;
    }
    m_view.play(PetAction::EmotionSad, 0);
    m_view.showResult(message, false);
}

void PetCommands::hookToolsWindow()
{
    const auto& hook = WindowOpeners::get().hookToolsLines;
    if (m_toolsHooked || !hook)
        return;
    const auto sayWhenPrimary = [this](const QString& line) {
        if (m_view.isPrimary())
            m_view.showQuote(line, readingMs(line));
    };
    WindowOpeners::ToolsLines lines;
    lines.pomodoroDone = sayWhenPrimary;
    lines.favoriteReplayed = sayWhenPrimary;
    m_toolsHooked = hook(this, lines);
}

// ---- The chat: one request per text, the answer said in a quote bubble

void PetCommands::startAiChat(const QString& text)
{
    m_view.showQuote(QString::fromUtf8(Texts::PetChatThinking), 0);
    m_view.play(PetAction::CommandYes, 0);

    const QByteArray body = chatBody(m_view.displayName(), text);
    Core::ChatClient::post(this, body, [this, text, body](const QByteArray& response) {
        onAiReply(text, body, response);
    });
}

void PetCommands::onAiReply(const QString& question, const QByteArray& body, const QByteArray& response)
{
    CurlChatTransport::appendDebugLog("== req ==\n" + body + "\n== resp ==\n" + response.left(DebugResponseBytes)
                                      + "\n\n");
    const std::optional<QString> answer = response.isEmpty() ? std::nullopt : answerText(response);
    if (!answer) {
        m_view.showQuote(QString::fromUtf8(Texts::PetChatNoAnswer), NoAnswerMs);
        return;
    }
    const QString content = answer->isEmpty() ? QString::fromUtf8(Texts::PetChatNoContent) : *answer;
    m_view.showAnswer(content, readingMs(content), question);
    // An answer without words is said, but it earns nothing.
    if (answer->isEmpty())
        return;

    Core::ConfigManager* config = Core::ConfigManager::instance();
    config->incrementChatCount();
    config->awardChatPoints(1);
    m_view.changeNeed(QStringLiteral("mood"), 2);
}

} // namespace Desktop
