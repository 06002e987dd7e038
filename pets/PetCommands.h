#pragma once

#include "pets/PetServices.h"

#include <QObject>
#include <QString>

class CommandInput;

namespace Command {
class CommandParser;
struct ParsedCommand;
}

namespace Desktop {

class PetHousehold;
class PetView;

// The pet's command road: its command box, the modes the box sends in, the riddle guess, the pet's
// own intents, the commands it runs through the executor with their result lines, and its chat
// through the chat-completion service. The tools window's lines reach the pet through it.
class PetCommands : public QObject, public PetCommandsService
{
    Q_OBJECT
public:
    PetCommands(PetView& view, PetHousehold& household, QObject* parent);
    ~PetCommands() override;

    // ---- The command box
    // Null until the box first opens: a hidden one would hold its fonts for nothing.
    CommandInput* commandInput() const { return m_input; }
    bool inputShown() const;
    void hideInput();
    // Opens the box beside the pet, or gives an open one the keyboard again, in answer to the user's
    // press at `userTime` (server time; 0 when not known). Only one pet's box is open at a time.
    void showCommandInput(quint32 userTime = 0) override;

    // ---- Dispatch
    void dispatchCommand(int mode, const QString& text);
    // The riddle guess, the pet's intents, a command, else the chat.
    void executeCommand(const QString& text) override;
    // Resolves and runs without the riddle test and without the chat.
    void executeCommandOnly(const QString& text);
    void webSearch(const QString& text);
    // The pet's own intents (riddles, jokes, favourites, LAN announcements); true when handled.
    bool handleIntent(const Command::ParsedCommand& parsed);
    void runParsedCommand(const Command::ParsedCommand& parsed, const QString& text);
    bool isRiddleGuess(const QString& text) const;
    // Puts a riddle to the user: its card opens, and it stays open until the answer is revealed or
    // the user closes it.
    void openRiddle(const QString& question, const QString& answer, const QString& prefix);
    void riddleClosed();
    // The pet showed a line within the last minute.
    bool spokeRecently() const;

    // ---- The chat
    void startAiChat(const QString& text);

    // ---- The tools window
    // Its pomodoro, replay and reminder lines reach this pet from now on, once it is open.
    void hookToolsWindow();
    bool toolsHooked() const { return m_toolsHooked; }

signals:
    // A text came in from the box, before it is dispatched.
    void entered();

private:
    void onCommandEntered(const QString& text);
    void onCommandInputClosed();
    void placeCommandInput();
    void notUnderstood();
    void showFunItem(bool riddle);
    void sayCommandResult(int status, const QString& message, const QString& text);
    void onAiReply(const QString& question, const QByteArray& body, const QByteArray& response);

    PetView& m_view;
    PetHousehold& m_household;
    Command::CommandParser* m_parser = nullptr;
    CommandInput* m_input = nullptr;
    bool m_toolsHooked = false;
    // The riddle open now; an empty answer while none is.
    QString m_riddleAnswer;
    QString m_riddlePrefix;
};

} // namespace Desktop
