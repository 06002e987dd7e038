// The Schulte records, the announcement marks and the dates by which the pets do some things at
// most once a day.
#include "core/ConfigManager.h"

#include "core/Clock.h"
#include "core/ClockJump.h"

namespace Core {

namespace {
constexpr int ShownAnnounceCap = 200;
constexpr int ReunionAfterDays = 3;
} // namespace

QString ConfigManager::schulteBestKey(int gridSize)
{
    return Keys::schulteBestMs.at(gridSize == 5 ? QString() : QString::number(gridSize)).name();
}

int ConfigManager::schulteBestMs(int gridSize) const
{
    return m_settings->value(schulteBestKey(gridSize), 0).toInt();
}

void ConfigManager::setSchulteBestMs(int gridSize, int ms)
{
    m_settings->setValue(schulteBestKey(gridSize), ms);
}

bool ConfigManager::markAnnounceShown(const QString& id)
{
    if (read(Keys::shownAnnounceIds).contains(id))
        return false;
    appendCappedId(Keys::shownAnnounceIds.name(), id, ShownAnnounceCap);
    return true;
}

bool ConfigManager::lateNightCareDue() const
{
    return !holdsToday(Keys::lateNightDate.name());
}

void ConfigManager::setLateNightDate()
{
    write(Keys::lateNightDate, Clock::today());
}

void ConfigManager::setCareInteractionLastDate()
{
    write(Keys::careInteractionLastDate, Clock::today());
}

bool ConfigManager::reunionDue() const
{
    const QDate today = Clock::today();
    if (read(Keys::reunionDate) == today)
        return false;
    // A user who never interacted is not greeted as returning.
    const QDate last = read(Keys::careInteractionLastDate);
    return last.isValid() && ClockJump::sinceDay(last, today).days >= ReunionAfterDays;
}

void ConfigManager::setReunionDate()
{
    write(Keys::reunionDate, Clock::today());
}

} // namespace Core
