#include "companion/NeedSystem.h"

#include "companion/FoodCatalog.h"
#include "core/Clock.h"
#include "core/Logger.h"

namespace Core {

namespace {
const QString& kCategory = LogCategory::Need;
constexpr int kTickMs = 60'000;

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
    const QDateTime stored = m_store.needsLastDecay(slotId);
    if (stored.isValid())
        model->setLastDecay(stored, m_store.needsLastDecayBoot(slotId));
    else
        model->setLastDecay(Clock::now(), Clock::instance().bootNow());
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
    if (model->configure(specs, m_store.needValues(slotId))) {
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
    QMap<QString, int> values;
    for (const QString& id : model->dimensionIds())
        values.insert(id, model->value(id, 0));
    m_store.saveNeeds(model->slotId(), values, model->lastDecay(), model->lastDecayBoot());
    if (model->slotId() == m_primarySlot)
        m_store.saveSinglePetNeeds(standardValue(model, "satiety"), standardValue(model, "energy"),
                                   standardValue(model, "mood"), model->lastDecay());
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

int NeedSystem::primaryValue(const QString& dimId) const
{
    const NeedModel* model = primaryModel();
    if (model && model->has(dimId))
        return model->value(dimId, 0);
    return m_store.singlePetNeed(dimId);
}

int NeedSystem::satiety() const
{
    return primaryValue(QStringLiteral("satiety"));
}

int NeedSystem::energy() const
{
    return primaryValue(QStringLiteral("energy"));
}

int NeedSystem::mood() const
{
    return primaryValue(QStringLiteral("mood"));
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

} // namespace Core
