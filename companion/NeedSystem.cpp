#include "companion/NeedSystem.h"

#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "companion/FoodCatalog.h"

#include <QSettings>

namespace Core {

namespace {
const QString& kCategory = LogCategory::Need;
const QString kLastDecay = QStringLiteral("LastDecay");
constexpr int kTickMs = 60'000;

QSettings* settings()
{
    return ConfigManager::instance()->settings();
}

// The three standard needs of a model for the single-pet keys; a need the model lacks reads full.
int standardValue(const NeedModel* model, const char* id)
{
    return model->value(QString::fromLatin1(id), 100);
}
} // namespace

NeedSystem* NeedSystem::instance()
{
    return Singleton<NeedSystem>::resettable();
}

NeedSystem::NeedSystem()
    : m_startedAtMs(Clock::elapsedMs())
{
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &NeedSystem::onTick);
    m_timer.start();
}

NeedSystem::~NeedSystem()
{
    m_timer.stop();
    Singleton<NeedSystem>::forget(this);
}

QString NeedSystem::needGroup(int slotId)
{
    return QStringLiteral("Slots/Slot_%1/Need").arg(slotId);
}

void NeedSystem::onTick()
{
    for (NeedModel* model : qAsConst(m_models)) {
        if (model && model->isActive())
            model->tickMinute();
    }
    begTick();
}

NeedModel* NeedSystem::modelForSlot(int slotId)
{
    if (slotId < 0)
        return nullptr;
    if (NeedModel* existing = m_models.value(slotId))
        return existing;
    auto* model = new NeedModel(slotId, this);
    m_models.insert(slotId, model);
    const QDateTime stored = settings()->value(needGroup(slotId) + QLatin1Char('/') + kLastDecay).toDateTime();
    model->setLastDecay(stored.isValid() ? stored : Clock::now());
    connect(model, &NeedModel::changed, this, [this, model] { onModelChanged(model); });
    logInfo(kCategory, QStringLiteral("model created slot=%1 lastDecay=%2 (dims pending)")
                           .arg(slotId)
                           .arg(model->lastDecay().toString(Qt::ISODate)));
    return model;
}

void NeedSystem::onModelChanged(NeedModel* model)
{
    saveSlot(model);
    if (model->slotId() == m_primarySlot)
        emit needsChanged(standardValue(model, "satiety"), standardValue(model, "energy"),
                          standardValue(model, "mood"));
}

void NeedSystem::configureSlot(int slotId, const QList<NeedSpec>& specs)
{
    NeedModel* model = modelForSlot(slotId);
    if (!model)
        return;
    QMap<QString, int> stored;
    QSettings* s = settings();
    s->beginGroup(needGroup(slotId));
    for (const QString& key : s->childKeys()) {
        if (key != kLastDecay)
            stored.insert(key, s->value(key).toInt());
    }
    s->endGroup();

    if (model->configure(specs, stored)) {
        model->decayTo(Clock::now());
        // Slots configured in one pass of the event loop share one begging check.
        if (!m_begCheckScheduled) {
            m_begCheckScheduled = true;
            QTimer::singleShot(0, this, [this] {
                m_begCheckScheduled = false;
                begTick();
            });
        }
    }
    saveSlot(model);

    QStringList rates;
    for (const QString& id : model->dimensionIds())
        rates.append(id + QLatin1Char('=') + QString::number(model->decayPerHour(id) / 60.0, 'f', 3)
                     + QStringLiteral("/min"));
    logInfo(kCategory, QStringLiteral("slot=%1 configured dims=[%2] %3")
                           .arg(slotId)
                           .arg(model->dimensionIds().join(QLatin1Char(',')), rates.join(QLatin1Char(' '))));
}

void NeedSystem::saveSlot(NeedModel* model)
{
    if (!model)
        return;
    QSettings* s = settings();
    const QString group = needGroup(model->slotId()) + QLatin1Char('/');
    for (const QString& id : model->dimensionIds())
        s->setValue(group + id, model->value(id, 0));
    s->setValue(group + kLastDecay, model->lastDecay());
    if (model->slotId() == m_primarySlot) {
        s->setValue(QStringLiteral("Need/Satiety"), standardValue(model, "satiety"));
        s->setValue(QStringLiteral("Need/Energy"), standardValue(model, "energy"));
        s->setValue(QStringLiteral("Need/Mood"), standardValue(model, "mood"));
        s->setValue(QStringLiteral("Need/LastDecay"), model->lastDecay());
    }
}

void NeedSystem::freezeSlot(int slotId)
{
    NeedModel* model = m_models.value(slotId);
    if (!model)
        return;
    model->freeze();
    saveSlot(model);
    logInfo(kCategory, QStringLiteral("model frozen slot=%1 dims=%2")
                           .arg(slotId)
                           .arg(model->dimensionIds().join(QLatin1Char(','))));
}

void NeedSystem::setPrimarySlot(int slotId)
{
    if (slotId == m_primarySlot)
        return;
    m_primarySlot = slotId;
    if (NeedModel* model = m_models.value(slotId))
        saveSlot(model);
    logInfo(kCategory, QStringLiteral("primary slot -> %1").arg(slotId));
}

NeedModel* NeedSystem::primaryModel() const
{
    return m_models.value(m_primarySlot);
}

int NeedSystem::primaryValue(const QString& dimId, const QString& legacyKey) const
{
    const NeedModel* model = primaryModel();
    if (model && model->has(dimId))
        return model->value(dimId, 0);
    return settings()->value(legacyKey, 80).toInt();
}

int NeedSystem::satiety() const
{
    return primaryValue(QStringLiteral("satiety"), QStringLiteral("Need/Satiety"));
}

int NeedSystem::energy() const
{
    return primaryValue(QStringLiteral("energy"), QStringLiteral("Need/Energy"));
}

int NeedSystem::mood() const
{
    return primaryValue(QStringLiteral("mood"), QStringLiteral("Need/Mood"));
}

void NeedSystem::changePrimary(const QString& dimId, int delta)
{
    if (NeedModel* model = primaryModel()) {
        model->change(dimId, delta);
        return;
    }
    logWarning(kCategory, QStringLiteral("no primary model, drop %1 %2").arg(dimId, QString::number(delta)));
}

void NeedSystem::addSatiety(int delta)
{
    changePrimary(QStringLiteral("satiety"), delta);
}

void NeedSystem::addEnergy(int delta)
{
    changePrimary(QStringLiteral("energy"), delta);
}

void NeedSystem::addMood(int delta)
{
    changePrimary(QStringLiteral("mood"), delta);
}

void NeedSystem::applyFood(const FoodItem& food)
{
    NeedModel* model = primaryModel();
    if (!model) {
        logWarning(kCategory, QStringLiteral("no primary model, drop applyFood"));
        return;
    }
    model->change(QStringLiteral("satiety"), food.satietyGain);
    model->change(QStringLiteral("energy"), food.energyGain);
    model->change(QStringLiteral("mood"), food.moodGain);
}

void NeedSystem::decayPrimaryNow()
{
    if (NeedModel* model = primaryModel()) {
        model->decayTo(Clock::now());
        saveSlot(model);
    }
}

void NeedSystem::migrateLegacyNeeds()
{
    if (m_migrated)
        return;
    QSettings* s = settings();
    const QString marker = QStringLiteral("Slots/NeedMigrated");
    if (s->contains(marker)) {
        m_migrated = true;
        return;
    }
    s->setValue(marker, true);
    const QString group = needGroup(0) + QLatin1Char('/');
    const QList<QPair<QString, QString>> pairs{
        {QStringLiteral("Need/Satiety"), QStringLiteral("satiety")},
        {QStringLiteral("Need/Energy"), QStringLiteral("energy")},
        {QStringLiteral("Need/Mood"), QStringLiteral("mood")},
        {QStringLiteral("Need/LastDecay"), kLastDecay},
    };
    for (const auto& [oldKey, newKey] : pairs) {
        if (!s->contains(group + newKey) && s->contains(oldKey))
            s->setValue(group + newKey, s->value(oldKey));
    }
    s->sync();
    m_migrated = true;
    logInfo(kCategory, QStringLiteral("legacy Need/* copied to Slots/Slot_0/Need/* (old keys kept)"));
}

} // namespace Core
