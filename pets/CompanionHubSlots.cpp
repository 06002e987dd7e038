#include "pets/CompanionHub.h"

#include "companion/Character.h"
#include "companion/CharacterLibrary.h"
#include "companion/NeedSystem.h"
#include "companion/RoomSkinCatalog.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "pets/CameraButton.h"
#include "pets/CharacterWidget.h"
#include "pets/GlobalInputHooks.h"
#include "pets/PetsTexts.h"
#include "platform/PetWindowFlags.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QTimer>

#include <algorithm>

namespace Desktop {

namespace {
const QString& Hub = LogCategory::CompanionHub;
constexpr int MinSizePercent = 40;
constexpr int MaxSizePercent = 130;
} // namespace

void CompanionHub::ensureSlotsMigrated()
{
    m_store.migrate();
}

QList<int> CompanionHub::slotIds()
{
    ensureSlotsMigrated();
    return m_store.listedSlots();
}

int CompanionHub::primarySlot()
{
    ensureSlotsMigrated();
    return m_store.primarySlot();
}

bool CompanionHub::isPrimarySlot(int slot)
{
    return slot >= 0 && slot == primarySlot();
}

void CompanionHub::setPrimarySlot(int slot)
{
    if (slot < 0 || slot == primarySlot())
        return;
    m_store.setPrimarySlot(slot);
    Core::NeedSystem::instance()->setPrimarySlot(slot);
    const QString pet = slotPet(slot);
    if (!pet.isEmpty())
        Core::ConfigManager::instance()->write(Core::Keys::currentCharacter, pet);
    if (CharacterWidget* w = widgetForSlot(slot))
        w->enableDesktopClickRun();
    logInfo(Hub, QStringLiteral("primary -> %1 pet=%2 (screen slots=%3)").arg(slot).arg(pet).arg(m_slotWidgets.size()));
}

void CompanionHub::ensurePrimarySlot()
{
    const QList<int> ids = slotIds();
    if (ids.isEmpty())
        return;
    const auto isPlant = [this](int id) { return slotKind(id) == QLatin1String("plant"); };
    const bool wantPlant = std::all_of(ids.begin(), ids.end(), isPlant);
    const int primary = primarySlot();
    if (ids.contains(primary) && isPlant(primary) == wantPlant)
        return;
    for (int id : ids) {
        if (isPlant(id) == wantPlant) {
            setPrimarySlot(id);
            return;
        }
    }
}

void CompanionHub::restoreSlots()
{
    ensureSlotsMigrated();
    QList<int> ids = slotIds();
    if (ids.isEmpty())
        ids.append(primarySlot());
    for (int id : ids) {
        // A stored pair of slots with one character (set through setSlotCharacter) comes back as
        // it was saved rather than losing one of the companions.
        if (addSlotWithRule(id, storedSlotPet(id), true) < 0)
            logWarning(Hub, QStringLiteral("restoreSlots: slot %1 恢复失败（跳过）").arg(id));
    }
    logInfo(Hub, QStringLiteral("restoreSlots: want=%1 got=%2").arg(ids.size()).arg(m_slotWidgets.size()));
}

int CompanionHub::addSlot(int slot, const QString& characterId)
{
    return addSlotWithRule(slot, characterId, false);
}

int CompanionHub::addSlotWithRule(int slot, const QString& characterId, bool allowSameCharacter)
{
    if (m_shutDown || !m_host)
        return -1;
    ensureSlotsMigrated();
    if (m_slotWidgets.size() >= MaxSlots)
        return -1;
    const QString pet = characterId.trimmed();
    if (slot >= MaxSlots)
        return -1;
    if (slot >= 0 && m_slotWidgets.contains(slot))
        return -1;
    if (!pet.isEmpty() && !allowSameCharacter) {
        for (auto it = m_slotWidgets.cbegin(); it != m_slotWidgets.cend(); ++it) {
            if (slotPet(it.key()) == pet)
                return -1;
        }
    }
    if (slot < 0) {
        for (int id = 0; id < MaxSlots && slot < 0; ++id) {
            if (!m_slotWidgets.contains(id) && slotPet(id) == pet)
                slot = id;
        }
        for (int id = 0; id < MaxSlots && slot < 0; ++id) {
            if (!m_slotWidgets.contains(id))
                slot = id;
        }
        if (slot < 0)
            return -1;
    }
    if (!pet.isEmpty())
        setSlotPet(slot, pet);

    auto* widget = new CharacterWidget(slot, PetWindowKind::Desktop, m_host);
    widget->setPlacementHint(cornerSpotFor(widget->size()));
    widget->show();
    // A plant the user moved inside stays there; a room without a yard has no place for it.
    if (widget->isPlant() && slotInHome(slot)) {
        if (RoomSkinCatalog::hasYard(roomSkinId()))
            widget->home().movePlantInside();
        else
            parkAtCorner(slot);
    }
    if (isPrimarySlot(slot))
        widget->enableDesktopClickRun();
    setSlotListed(slot, true);
    ensurePrimarySlot();
    logInfo(Hub, QStringLiteral("addSlot: slot=%1 pet=%2 onScreen=%3").arg(slot).arg(slotPet(slot)).arg(m_slotWidgets.size()));
    return slot;
}

QPoint CompanionHub::cornerSpotFor(const QSize& size) const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    int x = area.right() - size.width();
    int y = area.bottom() - size.height();
    for (CharacterWidget* w : m_slotWidgets) {
        if (!w->isVisible())
            continue;
        const int otherBottom = w->y() + w->height();
        const int bottom = y + size.height();
        if (std::abs(otherBottom - bottom) <= std::max(w->height(), size.height()) / 2)
            x = std::min(x, w->x() - PetGap - size.width());
    }
    if (x < area.left()) {
        y = y - PetGap - size.height();
        x = area.right() - size.width();
        if (y < area.top())
            y = area.top();
    }
    return {x, y};
}

bool CompanionHub::removeSlot(int slot)
{
    CharacterWidget* widget = m_slotWidgets.value(slot);
    if (!widget || m_slotWidgets.size() <= 1)
        return false;
    widget->hide();
    m_slotWidgets.remove(slot);
    // The companion leaves the desktop: its needs stop falling and it no longer begs for the group.
    Core::NeedSystem::instance()->freezeSlot(slot);
    setSlotListed(slot, false);
    ensurePrimarySlot();
    if (m_desktopClickTarget == widget) {
        m_desktopClickTarget = nullptr;
        if (CharacterWidget* primary = primaryWidget())
            primary->enableDesktopClickRun();
    }
    widget->deleteLater();
    logInfo(Hub, QStringLiteral("removeSlot: slot=%1 onScreen=%2").arg(slot).arg(m_slotWidgets.size()));
    return true;
}

bool CompanionHub::setSlotCharacter(int slot, const QString& characterId)
{
    CharacterWidget* widget = m_slotWidgets.value(slot);
    if (slot < 0 || characterId.trimmed().isEmpty() || !widget)
        return false;
    setSlotPet(slot, characterId);
    if (isPrimarySlot(slot))
        Core::ConfigManager::instance()->write(Core::Keys::currentCharacter, characterId);
    widget->loadPet(characterId);
    return true;
}

QStringList CompanionHub::availableCharacters()
{
    QSet<QString> taken;
    for (auto it = m_slotWidgets.cbegin(); it != m_slotWidgets.cend(); ++it) {
        const QString pet = slotPet(it.key());
        if (!pet.isEmpty())
            taken.insert(pet);
    }
    QStringList free;
    for (const Character* c : Core::CharacterLibrary::instance()->unlockedCharacters()) {
        if (c && !c->id().isEmpty() && !taken.contains(c->id()))
            free.append(c->id());
    }
    return free;
}

CharacterWidget* CompanionHub::widgetForSlot(int slot) const
{
    return m_slotWidgets.value(slot);
}

CharacterWidget* CompanionHub::primaryWidget()
{
    if (CharacterWidget* w = m_slotWidgets.value(primarySlot()))
        return w;
    for (int id : slotIds()) {
        if (CharacterWidget* w = m_slotWidgets.value(id))
            return w;
    }
    return nullptr;
}

void CompanionHub::registerWidget(CharacterWidget* widget, PetWindowKind kind)
{
    if (!widget)
        return;
    m_widgets.append(widget);
    if (kind == PetWindowKind::Desktop && widget->slotId() >= 0) {
        m_slotWidgets.insert(widget->slotId(), widget);
        // The window manager stacks a pet anew as it takes it in, over its nest.
        Platform::whenTakenIn(widget, [] { CompanionHub::instance()->restackWindows(); });
    }

    // The window shows what the hub resolves for it, now and whenever a global value changes. The
    // connections live with the window and reach the hub through instance(), which outlives it.
    const int slot = kind == PetWindowKind::Desktop ? widget->slotId() : -1;
    widget->setSizePercent(petSize(slot));
    widget->setDisplayName(petName(slot));
    Core::ConfigManager* config = Core::ConfigManager::instance();
    widget->setWalkMode(config->read(Core::Keys::idleWalkMode));
    connect(config, &Core::ConfigManager::characterSizeChanged, widget,
            [widget, slot] { widget->setSizePercent(instance()->petSize(slot)); });
    connect(config, &Core::ConfigManager::idleWalkModeChanged, widget, &CharacterWidget::setWalkMode);
    connect(config, &Core::ConfigManager::petNameChanged, widget,
            [widget, slot] { widget->setDisplayName(instance()->petName(slot)); });
}

int CompanionHub::petSize(int slot)
{
    int percent = Core::ConfigManager::instance()->read(Core::Keys::characterSize);
    if (slot >= 0)
        percent = slotSize(slot, percent);
    return std::max(MinSizePercent, std::min(MaxSizePercent, percent));
}

QString CompanionHub::petName(int slot)
{
    const QString global = Core::ConfigManager::instance()->read(Core::Keys::petName);
    return slot >= 0 ? slotName(slot, global) : global;
}

void CompanionHub::unregisterWidget(CharacterWidget* widget)
{
    if (!widget)
        return;
    m_widgets.removeAll(widget);
    const int slot = widget->slotId();
    if (slot >= 0 && m_slotWidgets.value(slot) == widget) {
        m_slotWidgets.remove(slot);
        m_slotKinds.remove(slot);
        Core::NeedSystem::instance()->freezeSlot(slot);
    }
    if (m_desktopClickTarget == widget)
        m_desktopClickTarget = nullptr;
}

void CompanionHub::setSlotKind(int slot, const QString& kind)
{
    if (slot < 0)
        return;
    const QString trimmed = kind.trimmed();
    m_slotKinds.insert(slot, trimmed.isEmpty() ? QStringLiteral("animal") : trimmed);
    ensurePrimarySlot();
}

QString CompanionHub::slotKind(int slot) const
{
    return m_slotKinds.value(slot, QStringLiteral("animal"));
}

void CompanionHub::setDesktopClickTarget(CharacterWidget* widget)
{
    m_desktopClickTarget = widget;
}

bool CompanionHub::isOwnWindow(WId window) const
{
    if (!window)
        return false;
    for (const auto& w : m_widgets) {
        if (w && (w->internalWinId() == window || w->home().nestWinId() == window))
            return true;
    }
    return false;
}

void CompanionHub::releaseInputHooks()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    for (QTimer* t : {m_activityTimer, m_heartbeatTimer, m_lateNightTimer}) {
        if (t)
            t->stop();
    }
    GlobalInputHooks::instance()->release();
    stopYard();
    m_yardWalkers.clear();
    while (!m_slotWidgets.isEmpty()) {
        // A position that waits for its save is written while the hub still holds the window.
        m_slotWidgets.first()->savePendingPosition();
        CharacterWidget* w = m_slotWidgets.take(m_slotWidgets.firstKey());
        delete w;
    }
    m_slotWidgets.clear();
    m_desktopClickTarget = nullptr;
    m_widgets.clear();
    delete m_cameraButton;
}

// ---- Slot keys

QString CompanionHub::slotPet(int slot)
{
    const QString stored = storedSlotPet(slot);
    if (!stored.isEmpty())
        return stored;
    return isPrimarySlot(slot) ? Core::ConfigManager::instance()->read(Core::Keys::currentCharacter) : QString();
}

QString CompanionHub::storedSlotPet(int slot)
{
    return m_store.pet(slot);
}

void CompanionHub::setSlotPet(int slot, const QString& characterId)
{
    ensureSlotsMigrated();
    m_store.setPet(slot, characterId);
}

QString CompanionHub::slotName(int slot, const QString& fallback)
{
    ensureSlotsMigrated();
    return m_store.name(slot, fallback);
}

void CompanionHub::setSlotName(int slot, const QString& name)
{
    ensureSlotsMigrated();
    m_store.setName(slot, name);
    if (CharacterWidget* w = widgetForSlot(slot))
        w->setDisplayName(petName(slot));
}

QString CompanionHub::slotDisplayName(int slot)
{
    const QString pet = slotPet(slot);
    QString name = slotName(slot, QString());
    if (name.isEmpty()) {
        if (const Character* c = Core::CharacterLibrary::instance()->character(pet))
            name = c->name();
    }
    if (name.isEmpty())
        name = pet;
    if (name.isEmpty())
        name = QString::fromUtf8(Texts::SlotFallbackName).arg(slot);
    int sameCharacter = 0;
    for (int id : slotIds()) {
        if (!pet.isEmpty() && slotPet(id) == pet)
            ++sameCharacter;
    }
    if (sameCharacter > 1)
        name = QStringLiteral("%1 · %2").arg(name).arg(slot);
    return name;
}

QPoint CompanionHub::slotPos(int slot, bool* ok)
{
    ensureSlotsMigrated();
    const std::optional<QPoint> stored = m_store.pos(slot);
    if (ok)
        *ok = stored.has_value();
    return stored.value_or(QPoint());
}

void CompanionHub::saveSlotPos(int slot, const QPoint& pos)
{
    ensureSlotsMigrated();
    m_store.savePos(slot, pos);
}

int CompanionHub::slotSize(int slot, int fallback)
{
    ensureSlotsMigrated();
    return m_store.size(slot, fallback);
}

void CompanionHub::setSlotSize(int slot, int percent)
{
    ensureSlotsMigrated();
    m_store.setSize(slot, percent);
    if (CharacterWidget* w = widgetForSlot(slot))
        w->setSizePercent(petSize(slot));
}

bool CompanionHub::slotInHome(int slot)
{
    ensureSlotsMigrated();
    return m_store.inHome(slot);
}

int CompanionHub::slotCareCount(int slot, int fallback)
{
    ensureSlotsMigrated();
    return m_store.careCount(slot, fallback);
}

void CompanionHub::setSlotListed(int slot, bool listed)
{
    ensureSlotsMigrated();
    m_store.setListed(slot, listed);
}

} // namespace Desktop
