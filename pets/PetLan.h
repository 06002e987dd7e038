#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

namespace Command {
struct ParsedCommand;
}

namespace Desktop {

class PetView;

// LAN announcements from the pet: the two intents with their spacing, daily free count and
// charge, and pictures made small enough for the network.
class PetLan : public QObject
{
    Q_OBJECT
public:
    PetLan(PetView& view, QObject* parent);

    // What the LAN mode runs for a typed text: a picture path (or a text that looks like one)
    // becomes "发图", any other text "发公告"; empty for an empty text.
    static QString modeCommand(const QString& typed);
    // The text intent sends its text; the picture intent its typed picture, or one the user picks
    // when the typed path is not there.
    void announce(const Command::ParsedCommand& parsed);
    // The spacing, the daily free count and the charge; a picture path makes it a picture send.
    void send(const QString& text, const QString& picturePath);

    // The bytes of a picture to announce: the file as it is up to 20 MiB, else re-encoded as a small
    // JPEG; empty for a file that is not a picture of an allowed format and size.
    static QByteArray prepareImage(const QString& path);
    // Where the pet's announcements go (the LAN service unless a test records them); an empty
    // picture is a text announcement.
    using Sender = std::function<void(const QString& text, const QByteArray& picture)>;
    static void setSenderForTests(Sender sender);

private:
    PetView& m_view;
    qint64 m_lastSendMs = 0; // monotonic; 0 before the first send
};

} // namespace Desktop
