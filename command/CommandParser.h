#pragma once

#include "command/IntentResolver.h"

#include <QList>
#include <QObject>
#include <QSet>

namespace Command {

// Resolves typed text against the command table, the site table and the user's own programs; the
// first rule that applies wins, and within the table the first row and keyword.
class CommandParser : public QObject, public IntentResolver
{
    Q_OBJECT
public:
    explicit CommandParser(QObject* parent = nullptr);

    ParsedCommand resolve(const QString& text) override;
    // Row names, then the user's program names, that contain the text (case ignored); a default
    // list for an empty text.
    QStringList suggest(const QString& text) override;
    // The names of the rows that run without a parameter, in table order, without the ids left out.
    QStringList parameterlessCommands(const QSet<QString>& leaveOut) const;

    const QList<CommandInfo>& commands() const { return m_commands; }

private:
    void buildCommandTable();
    bool tableRoute(const QString& text, const QString& normalized, ParsedCommand& result) const;

    QList<CommandInfo> m_commands;
    QList<QStringList> m_lowerKeywords;   // per row, split at "|" with empty parts kept
};

// The text in lower case without any whitespace.
QString normalizeCommandText(const QString& text);
// The text in lower case with the synonyms replaced by their canonical words (blanks kept).
QString expandSynonyms(const QString& text);
// A level named in the text: 100, 0 or 50 for the words, a percentage clamped to 0..100, else the
// first number as it stands; -1 when there is none.
int parseLevel(const QString& text);
bool findResolutionPreset(const QString& text, int* width, int* height);
bool isCustomAppName(const QString& normalizedName);
// A "\", a drive form such as "d:\" or "d:/", or a blank-separated part starting with "/" or "~/":
// such text is kept away from the web search.
bool holdsLocalPath(const QString& text);

} // namespace Command
