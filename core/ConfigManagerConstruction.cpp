// The steps the store runs once per construction, after it has opened the file and marked the install:
// loading its side files, carrying earlier releases' settings over, repairs and developer switches.
#include "core/ConfigManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace Core {

namespace {
// Scaled in 64 bits and kept inside the int range, so an old total cannot wrap.
int saturatedProduct(qint64 value, qint64 factor)
{
    return int(qBound<qint64>(std::numeric_limits<int>::min(), value * factor, std::numeric_limits<int>::max()));
}
} // namespace

void ConfigManager::runConstructionSteps()
{
    // A first start runs several of these steps, each saving what it changed; the file is written once
    // when the last has run, so a start that stops half-way leaves the file as it was, to run them again.
    holdSyncs();
    loadSideFiles();
    migrateReminderSettings();
    copyProgramSideFiles();
    deriveOwnedFood();
    applyAutoStart(read(Keys::autoStart));
    signAndScalePoints();
    migrateFertilizerUnit();
    applyDevPoints();
    repairBubbleBackground();
    releaseSyncs();
}

// The one rest reminder of older releases becomes the sleep reminder, once.
void ConfigManager::migrateReminderSettings()
{
    if (m_settings->contains(QStringLiteral("Reminder/Migrated")))
        return;
    m_settings->setValue(QStringLiteral("Reminder/Migrated"), true);
    if (!m_settings->contains(QStringLiteral("HealthReminder/Interval")))
        return;
    const bool enabled = m_settings->value(QStringLiteral("HealthReminder/Enabled"), true).toBool();
    const int interval = m_settings->value(QStringLiteral("HealthReminder/Interval"), 60).toInt();
    const int startHour = m_settings->value(QStringLiteral("HealthReminder/StartHour"), 22).toInt();
    const int endHour = m_settings->value(QStringLiteral("HealthReminder/EndHour"), 6).toInt();
    const QString sleep = QStringLiteral("Sleep");
    write(Keys::reminderItemEnabled.at(sleep), enabled);
    write(Keys::reminderStartHour.at(sleep), startHour);
    write(Keys::reminderEndHour.at(sleep), endHour);
    write(Keys::reminderPreset.at(sleep), interval < 46 ? 3 : interval < 91 ? 2 : 1);
    syncSettings();
}

// Side files that older releases kept beside the program move into the data folder when it has none.
void ConfigManager::copyProgramSideFiles()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString data = dataDir();
    for (const char* name : {"tasks.json", "pomodoro_presets.json", "weather_config.json"}) {
        const QString target = data + QLatin1Char('/') + QLatin1String(name);
        const QString source = programDir + QLatin1Char('/') + QLatin1String(name);
        if (!QFileInfo::exists(target) && QFileInfo::exists(source))
            QFile::copy(source, target);
    }
}

void ConfigManager::deriveOwnedFood()
{
    if (!read(Keys::ownedFood).isEmpty())
        return;
    const QStringList held = inventoryItems(Keys::feedInventory);
    if (!held.isEmpty())
        write(Keys::ownedFood, held);
}

// Points were worth five times less before; scaled once, and only while the ledger verifies.
void ConfigManager::signAndScalePoints()
{
    if (read(Keys::dataSignature).isEmpty())
        resign();
    const QString marker = QStringLiteral("Points/V5Migrated");
    if (m_settings->value(marker, false).toBool() || !isSignatureValid())
        return;
    const int balance = read(Keys::pointsBalance);
    const int earned = m_settings->value(Keys::pointsEarned.name(), balance).toInt();
    const int spent = read(Keys::pointsSpent);
    writeKey(*m_settings, Keys::pointsBalance, saturatedProduct(balance, 5));
    writeKey(*m_settings, Keys::pointsEarned, saturatedProduct(earned, 5));
    writeKey(*m_settings, Keys::pointsSpent, saturatedProduct(spent, 5));
    QStringList unlocked = read(Keys::unlockedMilestones);
    for (QString& entry : unlocked) {
        bool number = false;
        const qint64 value = entry.toLongLong(&number);
        if (number)
            entry = QString::number(saturatedProduct(value, 5));
    }
    write(Keys::unlockedMilestones, unlocked);
    m_settings->setValue(marker, true);
    resign();
}

// Fertiliser was counted in bags of 300 pellets before.
void ConfigManager::migrateFertilizerUnit()
{
    const QString marker = QStringLiteral("Feed/FertilizerInPellets");
    if (m_settings->value(marker, false).toBool() || !isSignatureValid())
        return;
    const QString fertilizer = QStringLiteral("fertilizer");
    const int bags = inventoryCount(Keys::feedInventory, fertilizer);
    if (bags > 0) {
        const int pellets = saturatedProduct(bags, 300);
        QStringList inventory = m_settings->value(Keys::feedInventory.name()).toStringList();
        inventory[countListIndex(inventory, fertilizer)] = fertilizer + QLatin1Char('=') + QString::number(pellets);
        m_settings->setValue(Keys::feedInventory.name(), inventory);
        qDebug() << "fertilizer unit migration: bags -> pellets" << bags << "->" << pellets;
    }
    m_settings->setValue(marker, true);
    resign();
}

void ConfigManager::applyDevPoints()
{
    const int target = m_settings->value(QStringLiteral("Debug/DevPoints"), 0).toInt();
    const int balance = pointsBalance();
    if (target <= 0 || balance >= target)
        return;
    adjustPoints(target - balance);
    qDebug() << "DevPoints top-up" << balance << "->" << pointsBalance();
}

// A background made before the source picture was kept becomes its own source.
void ConfigManager::repairBubbleBackground()
{
    if (bubbleBgImage() && !QFileInfo::exists(bubbleSourceImagePath()))
        rebuildBubbleBackground();
}

} // namespace Core
