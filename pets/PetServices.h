#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <qwindowdefs.h>

class QPixmap;
class QPoint;
struct FoodItem;

namespace Desktop {

class NestWidget;
struct HomeCharacter;

// What a pet window's parts do for those outside the window: the hub, the program's frame, the
// self-test walks. Each part implements its own, and the window hands out only these, never the
// part itself. Nobody deletes a part through them.

// The care moments the hub routes to the pet.
class PetCareService
{
public:
    virtual void checkReunion() = 0;
    virtual void checkLateNight() = 0;
    virtual void onLowNeed(const QString& dimId) = 0;
    virtual void onLowNeedBegged(int needType) = 0;
    virtual void onLowNeedMany(const QString& dimId, int count) = 0;
    virtual void showCareLine(const QStringList& lines, int number) = 0;
    // A newer version of the character's package was installed.
    virtual void notifyUpdated(const QString& version) = 0;
    // The first desktop pet of a calendar day: the day's fun item, the growth bonus and the anniversary.
    virtual void runDailyMoments() = 0;

protected:
    ~PetCareService() = default;
};

// The pet's home, as the hub keeps every companion's nest alike.
class PetHomeService
{
public:
    // In the nest, or going in at the door.
    virtual bool atHome() const = 0;
    // In the nest, no longer walking in.
    virtual bool settledAtHome() const = 0;
    // False when the pet cannot set off.
    virtual bool goHome(bool userAsked) = 0;
    // A plant is moved outside, a pet comes out.
    virtual void comeOutOfHome() = 0;
    virtual void movePlantInside() = 0;
    // Null, 0 and an empty square without a nest.
    virtual NestWidget* nest() const = 0;
    virtual WId nestWinId() const = 0;
    virtual QRect nestRect() = 0;
    // The user is carrying a character about inside the nest.
    virtual bool nestHoldsCharacter() const = 0;
    virtual void syncNest() = 0;
    // A wanted nest goes directly below `after`.
    virtual void restackNest(WId after) = 0;
    virtual void setNestOccupied(bool occupied) = 0;
    virtual void setNestCharacters(const QVector<HomeCharacter>& characters) = 0;
    virtual void setNestExpanded(bool expanded) = 0;
    virtual void setNestPortrait(const QPixmap& portrait, int durationMs) = 0;
    virtual void pauseNestPortrait(bool pause) = 0;

protected:
    ~PetHomeService() = default;
};

class PetMotionService
{
public:
    virtual bool isRunning() const = 0;
    // Walks the window's centre to `centre` as if the user asked; false when the walk was refused.
    virtual bool walkTo(const QPoint& centre) = 0;

protected:
    ~PetMotionService() = default;
};

// An explore trip: setting out, coming back (`early`: called off) and the box it brings.
class PetExploreService
{
public:
    virtual bool start(bool userAsked) = 0;
    virtual void returnHome(bool early) = 0;
    virtual bool canOpenBox() const = 0;
    virtual void openBox() = 0;

protected:
    ~PetExploreService() = default;
};

class PetToysService
{
public:
    virtual void startPaperPlane() = 0;

protected:
    ~PetToysService() = default;
};

class PetMealsService
{
public:
    // A meal of the food; `fromGround`: the pet walked to it on the desktop.
    virtual void feed(const QString& foodId, bool fromGround) = 0;
    // Opens the overlay that puts the food down on the desktop; a plant is fed at once.
    virtual void startFoodDrop(const QString& foodId) = 0;
    // The food being eaten over the pet, and the chewing loop of the eating clip.
    virtual void showFoodPop(const FoodItem* food) = 0;

protected:
    ~PetMealsService() = default;
};

class PetPlantsService
{
public:
    virtual void waterPlant() = 0;

protected:
    ~PetPlantsService() = default;
};

class PetCommandsService
{
public:
    // `userTime`: the X time of the key press or click that asked for it, 0 when unknown.
    virtual void showCommandInput(quint32 userTime = 0) = 0;
    // A text as the command box sends it: the riddle guess, the pet's intents, a command, else the chat.
    virtual void executeCommand(const QString& text) = 0;

protected:
    ~PetCommandsService() = default;
};

class PetShortcutsService
{
public:
    // The dialog that adds a program shortcut, its path filled with `presetPath`.
    virtual void showAddDialog(const QString& presetPath = QString()) = 0;

protected:
    ~PetShortcutsService() = default;
};

} // namespace Desktop
