#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// One text of the daily content library. `answer` is a riddle's answer, or the attribution shown
// after any other text; `tag` is a topic, for a poem its poet; `index` is the item's position in
// the library once a pick has returned it, -1 before.
struct DailyContentItem
{
    DailyContentItem() = default;
    DailyContentItem(const QString& itemText, const QString& itemAnswer, int itemCategory,
                     const QString& itemTag = QString(), const QString& itemTitle = QString(),
                     const QString& itemNote = QString())
        : text(itemText), answer(itemAnswer), category(itemCategory), tag(itemTag), title(itemTitle), note(itemNote)
    {
    }

    QString text;
    QString answer;
    int category = 1;
    QString tag;
    QString title;
    QString note;
    int index = -1;
};

// What the load did with one pack file name.
struct PackReport
{
    QString file;
    QString dir;            // folder of the file read, with a trailing "/"; empty when none was
    bool fromUser = false;  // the user content folder's file was read
    bool shadowed = false;  // that user file replaced a different program file of the same name
    bool userOnly = false;  // only the user content folder has the name
    bool fellBack = false;  // the user file failed and the program file was read instead
};

// The short texts the pets and the tools window show: the built-in items followed by the items of
// the content packs in the program and user content folders. Loaded once per process, on first use;
// never reloaded (a pack installed while running is read at the next start).
namespace DailyContentLibrary {

enum Category {
    CatRiddle = 0,
    CatHumor,
    CatMotive,
    CatHeal,
    CatProverb,
    CatTrivia,
    CatHealth,
    CatAsk,
    CatQuote,
    CatPoem,
    CatExplore,
    CategoryCount
};

const QList<DailyContentItem>& items();
void ensureLoaded();
const QList<DailyContentItem>& builtinItems();
QString categoryName(int category);
bool isNotRiddleOrJoke(int category);
QStringList loadErrors();
QString programContentDir();
QString packVersion();
QList<PackReport> packReports();

// Content packs.
QString userContentDir();
int loadPack(const QString& path, const QString& fileName, QSet<QString>& keys, QList<DailyContentItem>& items,
             QStringList& errors);
bool fileCategory(const QString& fileName, int& category);
int parseCategory(const QString& text, bool* ok);
bool filesEqual(const QString& a, const QString& b);

// Daily picks: a random item, never the one at `avoidIndex` (a library position) while there is
// another candidate. False, with `out` untouched, when there is none.
bool pickFromCategory(int category, DailyContentItem& out, int avoidIndex);
bool pickJoke(DailyContentItem& out, int avoidIndex);
bool pickRiddle(DailyContentItem& out, int avoidIndex);
bool pickAny(DailyContentItem& out, int avoidIndex);
bool pick(const QList<DailyContentItem>& list, int category, DailyContentItem& out, int avoidIndex);

// Tests only: forgets the load, and looks for the program content folder from `programDir` in
// place of the program's own folder at the next load.
void resetForTests(const QString& programDir);
// Tests only: the library holds exactly `list` until the next reset.
void setItemsForTests(const QList<DailyContentItem>& list);

} // namespace DailyContentLibrary
