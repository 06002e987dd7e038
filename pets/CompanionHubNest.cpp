#include "pets/CompanionHub.h"

#include "companion/RoomSkinCatalog.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "pets/CameraButton.h"
#include "pets/CharacterWidget.h"
#include "pets/PetsTexts.h"
#include "platform/WindowStack.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Desktop {

namespace {
// Put-backs in a row before the pace drops to one per refill; a user's clicks and bubbles cause a
// few in quick succession, a desktop that fights the order an endless run.
constexpr double NestPutBackBurst = 4;
constexpr qint64 NestPutBackRefillMs = 1000;
} // namespace

// ---- Anchor and slot keys

QPoint CompanionHub::homeAnchor(bool* ok)
{
    if (ok)
        *ok = false;
    const Core::ConfigManager* config = Core::ConfigManager::instance();
    if (!config->has(Core::Keys::homeAnchorX) || !config->has(Core::Keys::homeAnchorY))
        return {};
    if (ok)
        *ok = true;
    return {config->read(Core::Keys::homeAnchorX), config->read(Core::Keys::homeAnchorY)};
}

void CompanionHub::setHomeAnchor(const QPoint& anchor)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    config->write(Core::Keys::homeAnchorX, anchor.x());
    config->writeSynced(Core::Keys::homeAnchorY, anchor.y());
}

void CompanionHub::setSlotHomeX(int slot, double centerFrac)
{
    if (slot < 0)
        return;
    ensureSlotsMigrated();
    m_store.setHomeX(slot, centerFrac);
}

void CompanionHub::setSlotInHome(int slot, bool inHome)
{
    if (slot < 0)
        return;
    ensureSlotsMigrated();
    m_store.setInHome(slot, inHome);
}

double CompanionHub::slotHomeX(int slot)
{
    if (slot < 0)
        return -1.0;
    ensureSlotsMigrated();
    return m_store.homeX(slot);
}

void CompanionHub::assignHomePosition(int slot, double centerFrac)
{
    setSlotHomeX(slot, centerFrac);
    placeYardWalker(slot, centerFrac);
    refreshHomeCharacters();
    logInfo(LogCategory::CompanionHub,
            QStringLiteral("slot %1 home position %2").arg(slot).arg(centerFrac, 0, 'f', 4));
}

// ---- Occupancy and the characters inside

bool CompanionHub::settled(const CharacterWidget* widget) const
{
    return widget->home().settledAtHome();
}

bool CompanionHub::anyPetInHome() const
{
    return std::any_of(m_slotWidgets.cbegin(), m_slotWidgets.cend(),
                       [this](const CharacterWidget* w) { return w && settled(w); });
}

void CompanionHub::updateHomeOccupancy()
{
    const bool occupied = anyPetInHome();
    for (CharacterWidget* w : m_slotWidgets)
        w->home().setNestOccupied(occupied);
    reconcileYard();
    refreshHomeCharacters();
    logInfo(LogCategory::Nest, QStringLiteral("home %1").arg(occupied ? QStringLiteral("occupied") : QStringLiteral("empty")));
}

void CompanionHub::refreshHomeCharacters()
{
    for (const CharacterWidget* w : m_slotWidgets) {
        if (w->home().nestHoldsCharacter())
            return;
    }
    const QVector<HomeCharacter> list = homeFrames();
    for (CharacterWidget* w : m_slotWidgets)
        w->home().setNestCharacters(list);
}

// ---- Expanding and folding

bool CompanionHub::canExpandNest() const
{
    return RoomSkinCatalog::hasYard(roomSkinId()) || !m_portrait.isNull();
}

void CompanionHub::setNestExpanded(bool expanded)
{
    if (expanded == m_nestExpanded)
        return;
    if (expanded && !canExpandNest()) {
        logInfo(LogCategory::Nest, QStringLiteral("expand ignored: this room has no yard (the nest stays folded)"));
        return;
    }
    if (!expanded && !m_portrait.isNull()) {
        logInfo(LogCategory::Nest, QStringLiteral("fold request ignored while portrait is showing"));
        return;
    }
    m_nestExpanded = expanded;
    if (expanded)
        startYard();
    else
        stopYard();
    for (CharacterWidget* w : m_slotWidgets)
        w->home().setNestExpanded(expanded);
    restackWindows();
    logInfo(LogCategory::Nest, QStringLiteral("home %1").arg(expanded ? QStringLiteral("expanded") : QStringLiteral("collapsed")));
}

void CompanionHub::foldNest()
{
    if (!m_portrait.isNull())
        endFamilyPortrait();
    setNestExpanded(false);
}

void CompanionHub::endFamilyPortrait()
{
    if (m_portraitTimer)
        m_portraitTimer->stop();
    m_portrait = QPixmap();
    m_portraitDeadlineMs = 0;
    m_portraitPausedMs = 0;
    if (m_cameraButton)
        m_cameraButton->hide();
    for (CharacterWidget* w : m_slotWidgets)
        w->home().setNestPortrait(QPixmap(), 0);
    setNestExpanded(m_expandedBeforePortrait);
    logInfo(LogCategory::Nest, QStringLiteral("family portrait done"));
}

int CompanionHub::portraitRemainingMs() const
{
    if (m_portrait.isNull())
        return 0;
    if (m_portraitTimer && !m_portraitTimer->isActive())
        return int(m_portraitPausedMs);
    return int(std::max<qint64>(1, m_portraitDeadlineMs - Core::Clock::elapsedMs()));
}

void CompanionHub::pausePortrait(bool pause)
{
    if (m_portrait.isNull() || !m_portraitTimer)
        return;
    if (pause == !m_portraitTimer->isActive())
        return;
    if (pause) {
        m_portraitPausedMs = std::max(1, m_portraitTimer->remainingTime());
        m_portraitTimer->stop();
    } else {
        m_portraitDeadlineMs = Core::Clock::elapsedMs() + m_portraitPausedMs;
        m_portraitTimer->start(int(std::max<qint64>(1, m_portraitPausedMs)));
    }
    for (CharacterWidget* w : m_slotWidgets)
        w->home().pauseNestPortrait(pause);
}

// ---- Summoning, the home menu, bringing one out

void CompanionHub::summonHome()
{
    int count = 0;
    for (CharacterWidget* w : m_slotWidgets) {
        if (settled(w) || w->isPlant())
            continue;
        if (w->home().goHome(true))
            ++count;
    }
    logInfo(LogCategory::CompanionHub, QStringLiteral("home: summoned, %1 on the way").arg(count));
}

QMenu* CompanionHub::buildHomeMenu()
{
    auto* menu = new QMenu(nullptr);
    menu->addAction(QString::fromUtf8(Texts::HomeMenuHeader))->setEnabled(false);
    menu->addSeparator();
    for (auto it = m_slotWidgets.cbegin(); it != m_slotWidgets.cend(); ++it) {
        if (!settled(it.value()))
            continue;
        const int slot = it.key();
        QAction* entry = menu->addAction(QString::fromUtf8(Texts::HomeMenuComeOut).arg(slotDisplayName(slot)));
        // The menu's own loop is still running when the entry fires; the companion comes out after it.
        connect(entry, &QAction::triggered, this, [this, slot] {
            QTimer::singleShot(0, this, [this, slot] { bringOutOfHome(slot); });
        });
    }
    return menu;
}

void CompanionHub::showHomeMenu(const QPoint& globalPos)
{
    QMenu* menu = buildHomeMenu();
    menu->exec(globalPos);
    delete menu;
}

void CompanionHub::bringOutOfHome(int slot)
{
    CharacterWidget* w = m_slotWidgets.value(slot);
    if (!w)
        return;
    w->home().comeOutOfHome();
}

// ---- Keeping the nests below the pets

void CompanionHub::syncAllNests()
{
    for (CharacterWidget* w : m_slotWidgets)
        w->home().syncNest();
    restackWindows();
}

QSet<quint64> CompanionHub::nestIds() const
{
    QSet<quint64> nests;
    for (const CharacterWidget* w : m_slotWidgets) {
        if (const WId id = w->home().nestWinId())
            nests.insert(quint64(id));
    }
    return nests;
}

void CompanionHub::restackWindows()
{
    const QSet<quint64> nests = nestIds();
    quint64 lowest = 0;
    for (quint64 id : Platform::WindowStack::ownTopmostTopDown()) {
        if (!nests.contains(id))
            lowest = id;
    }
    if (!lowest)
        return;
    for (CharacterWidget* w : m_slotWidgets) {
        w->home().restackNest(WId(lowest));
    }
}

// Some window managers (i3) put their own order back each time they restack, as they take a window
// in or the focus moves; in that order a nest the pointer or a click last focused stands over its
// pet. A desktop that undoes the restack at once is answered a few times, then once a second,
// never in a loop.
void CompanionHub::keepNestsBelow()
{
    const QSet<quint64> nests = nestIds();
    QSet<quint64> pets;
    for (const CharacterWidget* w : m_slotWidgets)
        pets.insert(quint64(w->internalWinId()));
    // Only a nest over a pet is put back: other windows of ours (an overlay the desktop keeps in a
    // lower layer) may stand below a nest for good.
    bool nestAbove = false;
    quint64 lowestPet = 0;
    bool out = false;
    for (quint64 id : Platform::WindowStack::ownTopmostTopDown()) {
        nestAbove = nestAbove || nests.contains(id);
        if (pets.contains(id)) {
            lowestPet = id;
            out = out || nestAbove;
        }
    }
    if (!out)
        return;
    const qint64 now = Core::Clock::elapsedMs();
    const double credit =
        std::min(NestPutBackBurst, m_nestPutBackCredit + double(now - m_nestPutBackMs) / NestPutBackRefillMs);
    if (credit < 1) {
        m_nestRestackRetry->start(int(std::ceil((1 - credit) * NestPutBackRefillMs)));
        return;
    }
    m_nestPutBackCredit = credit - 1;
    m_nestPutBackMs = now;
    logInfo(LogCategory::Nest, QStringLiteral("the desktop stacked a nest over a pet: put back below"));
    for (CharacterWidget* w : m_slotWidgets)
        w->home().restackNest(WId(lowestPet));
}

void CompanionHub::placeCameraButton()
{
    QRect nest;
    for (CharacterWidget* w : m_slotWidgets) {
        nest = w->home().nestRect();
        if (!nest.isEmpty())
            break;
    }
    if (nest.isEmpty()) {
        logInfo(LogCategory::Nest, QStringLiteral("camera: no nest on screen, skipped"));
        return;
    }
    if (!m_cameraButton) {
        m_cameraButton = new CameraButton(nullptr);
        m_cameraButton->setToolTip(QString::fromUtf8(Texts::HomeCameraTip));
        connect(m_cameraButton, &CameraButton::hoverChanged, this, &CompanionHub::pausePortrait);
        connect(m_cameraButton, &CameraButton::clicked, this, &CompanionHub::saveFamilyPhoto);
    }
    const QPoint spot = cameraButtonSpot(nest);
    m_cameraButton->move(spot);
    m_cameraButton->show();
    m_cameraButton->raise();
    logInfo(LogCategory::Nest, QStringLiteral("camera at %1,%2").arg(spot.x()).arg(spot.y()));
}

// Over the nest's top-right corner: a third of the button inside its right edge, its top edge
// through the button's middle; kept in the available area of the nest's screen when it has one.
QPoint CompanionHub::cameraButtonSpot(const QRect& nest)
{
    const int s = CameraButton::side();
    int x = nest.right() - s / 3;
    int y = nest.top() - s / 2;
    if (const QScreen* screen = QGuiApplication::screenAt(nest.center())) {
        const QRect a = screen->availableGeometry();
        x = std::max(a.left(), std::min(x, a.right() - s));
        y = std::max(a.top(), std::min(y, a.bottom() - s));
    }
    return {x, y};
}

CameraButton* CompanionHub::cameraButton() const
{
    return m_cameraButton;
}

// ---- The home scene

QVector<HomeCharacter> CompanionHub::homeScene()
{
    QList<int> inside;
    for (auto it = m_slotWidgets.cbegin(); it != m_slotWidgets.cend(); ++it) {
        if (it.value() && settled(it.value()))
            inside.append(it.key());
    }
    QStringList keys;
    QVector<int> growth;
    for (int slot : inside) {
        const QString character = slotPet(slot);
        growth.append(plantGrowthFrame(character));
        keys.append(QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(slot)
                        .arg(character, slotKind(slot))
                        .arg(slotHomeX(slot), 0, 'f', 5)
                        .arg(growth.last()));
    }
    if (keys == m_homeSceneKeys)
        return m_homeScene;
    m_homeSceneKeys = keys;
    m_homeScene.clear();
    for (int i = 0; i < inside.size(); ++i) {
        const int slot = inside[i];
        const QString character = slotPet(slot);
        const QImage still = SpriteSheetLoader::loadStillFrame(character, growth[i]);
        if (still.isNull()) {
            logInfo(LogCategory::Nest, QStringLiteral("home scene: %1 has no frame, skipped").arg(character));
            continue;
        }
        HomeCharacter entry;
        entry.frame = QPixmap::fromImage(still);
        entry.scale = characterScale(slotKind(slot));
        entry.centerFrac = slotHomeX(slot);
        entry.slotId = slot;
        m_homeScene.append(entry);
    }
    logInfo(LogCategory::Nest,
            QStringLiteral("home scene: %1/%2 frame(s)").arg(m_homeScene.size()).arg(inside.size()));
    return m_homeScene;
}

RestFrames CompanionHub::restFrames(const QString& characterId, const QSize& size)
{
    return restPictures(characterId, size).rest;
}

const CompanionHub::RestPictures& CompanionHub::restPictures(const QString& characterId, const QSize& size)
{
    const QString key = QStringLiteral("%1|%2x%3").arg(characterId).arg(size.width()).arg(size.height());
    auto hit = m_restFrameCache.find(key);
    if (hit != m_restFrameCache.end())
        return *hit;
    RestPictures made;
    made.rest = SpriteSheetLoader::loadRestFrames(characterId, size);
    const RestFrames& r = made.rest;
    if (!r.frames.isEmpty() && r.fps > 0) {
        logInfo(LogCategory::Nest, QStringLiteral("rest %1: action=%2 frames=%3 fps=%4 canvas=%5x%6 sheet=%7")
                                       .arg(characterId, r.action)
                                       .arg(r.count)
                                       .arg(r.fps)
                                       .arg(r.canvas.width())
                                       .arg(r.canvas.height())
                                       .arg(r.source));
        for (const QImage& frame : r.frames)
            made.pictures.append(QPixmap::fromImage(frame));
    }
    // A character without resting art is kept too, so it is probed once per size.
    return *m_restFrameCache.insert(key, made);
}

// The resting animation runs on the wall clock: every call shows the frame of its moment, so
// characters of one frame rate step together.
QVector<HomeCharacter> CompanionHub::homeFrames()
{
    QVector<HomeCharacter> list = homeScene();
    const qint64 now = Core::Clock::instance().wallMsSinceEpoch();
    for (HomeCharacter& entry : list) {
        if (entry.slotId < 0 || m_yardWalkers.contains(entry.slotId))
            continue;
        const RestPictures& rest = restPictures(slotPet(entry.slotId), entry.frame.size());
        if (rest.pictures.isEmpty() || rest.rest.fps <= 0)
            continue;
        const qint64 step = std::max(1, 1000 / std::max(1, rest.rest.fps));
        entry.frame = rest.pictures.at(int((now / step) % rest.pictures.size()));
    }
    applyYardWalkers(list);
    return list;
}

} // namespace Desktop
