#include "tests/support/FakePetView.h"

#include "command/ParsedCommand.h"
#include "core/Clock.h"

namespace Test {

FakePetView::FakePetView()
{
    window.setGeometry(100, 200, 200, 200);
}

void FakePetView::play(Desktop::PetAction action, int variantHint)
{
    current = action;
    played.append({action, variantHint});
}

int FakePetView::needLevel(const QString& key, int fallback) const
{
    ++levelReads;
    return levels.value(key, fallback);
}

bool FakePetView::runTo(const QPoint& centre)
{
    if (!acceptsRuns)
        return false;
    runs.append(centre);
    return true;
}

// A scene held stays held until the test ends it.
void FakePetView::holdScene(int ms)
{
    busy = true;
    heldSceneMs = ms;
}

void FakePetView::holdLoop(Desktop::PetAction action, int first, int last)
{
    loops.insert(action, {first, last});
}

bool FakePetView::Quote::operator==(const Quote& other) const
{
    return text == other.text && durationMs == other.durationMs && favoriteText == other.favoriteText
           && category == other.category && searchQuery == other.searchQuery;
}

bool FakePetView::Card::operator==(const Card& other) const
{
    return text == other.text && positive == other.positive && style == other.style;
}

void FakePetView::reloadCharacter()
{
    ++reloads;
    if (onReload)
        onReload();
}

bool FakePetView::castLine(const QString& lineKey, bool important)
{
    casts.append(lineKey);
    return important || !quiet;
}

void FakePetView::spoke(const QString& text)
{
    said = text;
    spokenMs = Core::Clock::elapsedMs();
}

void FakePetView::showNote(const QString& text, const QString& title)
{
    notes.append(title.isEmpty() ? text : text + QLatin1Char('\n') + title);
    spoke(text);
}

void FakePetView::showAnswer(const QString& text, int durationMs, const QString& question)
{
    quotes.append(Quote(text, durationMs, QString(), 3, question));
    spoke(text);
}

void FakePetView::openRiddle(const QString& question, const QString& answer, const QString& prefix)
{
    riddle = QStringList{question, answer, prefix};
}

QString FakePetView::lanCommand(const QString& typed) const
{
    return typed.isEmpty() ? QString() : QStringLiteral("发公告 ") + typed;
}

void FakePetView::lanAnnounceIntent(const Command::ParsedCommand& parsed)
{
    announced.append(parsed.action);
}

} // namespace Test
