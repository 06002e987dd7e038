// Game records, the daily reading, the diary lock, the announcement switches and the dates by
// which the pets do some things at most once a day.
#include "core/ConfigManager.h"

#include "core/Clock.h"

namespace Core {

namespace {
const QString kShownAnnounceIds = QStringLiteral("Announce/ShownIds");
constexpr int ShownAnnounceCap = 200;
constexpr int ReunionAfterDays = 3;

QString gameBestKey(const char* game)
{
    return QStringLiteral("Play/") + QLatin1String(game) + QStringLiteral("/Best");
}
} // namespace

int ConfigManager::gameBest(const char* game) const
{
    return m_settings->value(gameBestKey(game), -1).toInt();
}

void ConfigManager::setGameBest(const char* game, int best)
{
    m_settings->setValue(gameBestKey(game), best);
}

int ConfigManager::colorBlockBest() const { return gameBest("ColorBlock"); }
void ConfigManager::setColorBlockBest(int best) { setGameBest("ColorBlock", best); }
int ConfigManager::flashDigitBest() const { return gameBest("FlashDigit"); }
void ConfigManager::setFlashDigitBest(int best) { setGameBest("FlashDigit", best); }
int ConfigManager::mentalMathBest() const { return gameBest("MentalMath"); }
void ConfigManager::setMentalMathBest(int best) { setGameBest("MentalMath", best); }
int ConfigManager::game2048Best() const { return gameBest("Game2048"); }
void ConfigManager::setGame2048Best(int best) { setGameBest("Game2048", best); }
int ConfigManager::rhythmBest() const { return gameBest("Rhythm"); }
void ConfigManager::setRhythmBest(int best) { setGameBest("Rhythm", best); }
int ConfigManager::bubbleGameBest() const { return gameBest("Bubble"); }
void ConfigManager::setBubbleGameBest(int best) { setGameBest("Bubble", best); }
int ConfigManager::snakeBest() const { return gameBest("Snake"); }
void ConfigManager::setSnakeBest(int best) { setGameBest("Snake", best); }
int ConfigManager::stickBest() const { return gameBest("Stick"); }
void ConfigManager::setStickBest(int best) { setGameBest("Stick", best); }
int ConfigManager::eyeCareBest() const { return gameBest("EyeCare"); }
void ConfigManager::setEyeCareBest(int best) { setGameBest("EyeCare", best); }

QString ConfigManager::schulteBestKey(int gridSize)
{
    // The 5 x 5 grid came first and kept the key without a number.
    const QString key = QStringLiteral("Play/Schulte/BestMs");
    return gridSize == 5 ? key : key + QString::number(gridSize);
}

int ConfigManager::schulteBestMs(int gridSize) const
{
    return m_settings->value(schulteBestKey(gridSize), 0).toInt();
}

void ConfigManager::setSchulteBestMs(int gridSize, int ms)
{
    m_settings->setValue(schulteBestKey(gridSize), ms);
}

int ConfigManager::eyeCareDistanceCm() const
{
    return m_settings->value(QStringLiteral("Play/EyeCare/DistanceCm"), 60).toInt();
}

void ConfigManager::setEyeCareDistanceCm(int cm)
{
    m_settings->setValue(QStringLiteral("Play/EyeCare/DistanceCm"), cm);
}

double ConfigManager::eyeCarePxPerMm() const
{
    return m_settings->value(QStringLiteral("Play/EyeCare/PxPerMm"), 0.0).toDouble();
}

void ConfigManager::setEyeCarePxPerMm(double pxPerMm)
{
    m_settings->setValue(QStringLiteral("Play/EyeCare/PxPerMm"), pxPerMm);
}

QDate ConfigManager::dailyReadDate() const
{
    return m_settings->value(QStringLiteral("DailyRead/Date")).toDate();
}

void ConfigManager::setDailyReadDate(const QDate& date)
{
    m_settings->setValue(QStringLiteral("DailyRead/Date"), date);
}

int ConfigManager::dailyReadCategory() const
{
    return m_settings->value(QStringLiteral("DailyRead/Category"), -1).toInt();
}

void ConfigManager::setDailyReadCategory(int category)
{
    m_settings->setValue(QStringLiteral("DailyRead/Category"), category);
}

int ConfigManager::dailyReadIndex() const
{
    return m_settings->value(QStringLiteral("DailyRead/Index"), -1).toInt();
}

void ConfigManager::setDailyReadIndex(int index)
{
    m_settings->setValue(QStringLiteral("DailyRead/Index"), index);
}

int ConfigManager::dailyReadPref() const
{
    return m_settings->value(QStringLiteral("DailyRead/Pref"), 0).toInt();
}

void ConfigManager::setDailyReadPref(int pref)
{
    m_settings->setValue(QStringLiteral("DailyRead/Pref"), pref);
}

bool ConfigManager::diaryLockOn() const
{
    return m_settings->value(QStringLiteral("Diary/LockOn"), false).toBool();
}

void ConfigManager::setDiaryLockOn(bool on)
{
    m_settings->setValue(QStringLiteral("Diary/LockOn"), on);
}

QByteArray ConfigManager::diaryPassHash() const
{
    return m_settings->value(QStringLiteral("Diary/PassHash")).toByteArray();
}

void ConfigManager::setDiaryPassHash(const QByteArray& digest)
{
    m_settings->setValue(QStringLiteral("Diary/PassHash"), digest);
}

QString ConfigManager::diaryPassHint() const
{
    return m_settings->value(QStringLiteral("Diary/PassHint")).toString();
}

void ConfigManager::setDiaryPassHint(const QString& hint)
{
    m_settings->setValue(QStringLiteral("Diary/PassHint"), hint);
}

QString ConfigManager::currentDiaryBackground() const
{
    return m_settings->value(QStringLiteral("DiaryBg/Current")).toString();
}

void ConfigManager::setCurrentDiaryBackground(const QString& id)
{
    m_settings->setValue(QStringLiteral("DiaryBg/Current"), id);
    m_settings->sync();
}

bool ConfigManager::announceEnabled() const
{
    return m_settings->value(QStringLiteral("Announce/Enabled"), true).toBool();
}

void ConfigManager::setAnnounceEnabled(bool on)
{
    m_settings->setValue(QStringLiteral("Announce/Enabled"), on);
}

QStringList ConfigManager::shownAnnounceIds() const
{
    return m_settings->value(kShownAnnounceIds).toStringList();
}

bool ConfigManager::markAnnounceShown(const QString& id)
{
    if (shownAnnounceIds().contains(id))
        return false;
    appendCappedId(kShownAnnounceIds, id, ShownAnnounceCap);
    return true;
}

bool ConfigManager::lanAnnounceEnabled() const
{
    return m_settings->value(QStringLiteral("LanAnnounce/Enabled"), true).toBool();
}

void ConfigManager::setLanAnnounceEnabled(bool on)
{
    m_settings->setValue(QStringLiteral("LanAnnounce/Enabled"), on);
}

bool ConfigManager::lateNightCareDue() const
{
    return !holdsToday(QStringLiteral("Care/LateNightDate"));
}

void ConfigManager::setLateNightDate()
{
    m_settings->setValue(QStringLiteral("Care/LateNightDate"), Clock::today());
}

QDate ConfigManager::careInteractionLastDate() const
{
    return m_settings->value(QStringLiteral("Care/InteractionLastDate")).toDate();
}

void ConfigManager::setCareInteractionLastDate()
{
    m_settings->setValue(QStringLiteral("Care/InteractionLastDate"), Clock::today());
}

bool ConfigManager::reunionDue() const
{
    const QDate today = Clock::today();
    if (m_settings->value(QStringLiteral("Care/ReunionDate")).toDate() == today)
        return false;
    // A user who never interacted is not greeted as returning.
    const QDate last = careInteractionLastDate();
    return last.isValid() && last.daysTo(today) >= ReunionAfterDays;
}

void ConfigManager::setReunionDate()
{
    m_settings->setValue(QStringLiteral("Care/ReunionDate"), Clock::today());
}

int ConfigManager::funLastIndex() const
{
    return m_settings->value(QStringLiteral("Fun/LastIndex"), -1).toInt();
}

void ConfigManager::setFunLastIndex(int index)
{
    m_settings->setValue(QStringLiteral("Fun/LastIndex"), index);
}

QDate ConfigManager::funNextDate() const
{
    return m_settings->value(QStringLiteral("Fun/NextDate")).toDate();
}

void ConfigManager::setFunNextDate(const QDate& date)
{
    m_settings->setValue(QStringLiteral("Fun/NextDate"), date);
}

QDate ConfigManager::familyPortraitDate() const
{
    return m_settings->value(QStringLiteral("Nest/FamilyPortraitDate")).toDate();
}

void ConfigManager::setFamilyPortraitDate(const QDate& date)
{
    m_settings->setValue(QStringLiteral("Nest/FamilyPortraitDate"), date);
    m_settings->sync();
}

} // namespace Core
