// The pet's context menu, built anew at every opening from the state of that moment, and the small
// windows and switches behind its entries.
#include "pets/CharacterWidget.h"

#include "animation/PetConfig.h"
#include "animation/PetRenderer.h"
#include "announce/AnnounceBoard.h"
#include "pets/PetCommands.h"
#include "command/CustomApps.h"
#include "command/HotkeyManager.h"
#include "companion/Character.h"
#include "companion/CharacterLibrary.h"
#include "companion/FoodCatalog.h"
#include "companion/RoomSkinCatalog.h"
#include "companion/ToyCatalog.h"
#include "content/ArtStore.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/OutsideInput.h"
#include "core/Texts.h"
#include "pets/PetWindowHousehold.h"
#include "pets/FoodPictures.h"
#include "pets/PetExplore.h"
#include "pets/PetHome.h"
#include "pets/PetMeals.h"
#include "pets/PetMood.h"
#include "pets/PetMotion.h"
#include "pets/PetPlants.h"
#include "pets/PetShortcuts.h"
#include "pets/PetToys.h"
#include "pets/PetsTexts.h"
#include "pets/WindowOpeners.h"
#include "ui/HomeScene.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include <array>
#include <functional>

using Texts::text;

namespace Desktop {

namespace {
const QString& MenuLog = LogCategory::Menu;
constexpr int BallSceneMs = 1100;
constexpr int FoodIconSide = 48;
constexpr int DefaultEntryHeight = 28;

// Names from data shown as they are: a "&" would otherwise mark a shortcut letter.
QString plainEntry(const QString& name)
{
    QString shown = name;
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void addDisabled(QMenu* menu, const QString& label)
{
    menu->addAction(label)->setEnabled(false);
}
} // namespace

void CharacterWidget::nextTurn(std::function<void()> work)
{
    QTimer::singleShot(0, this, std::move(work));
}

void CharacterWidget::showContextMenu(const QPoint& global)
{
    // Hidden before the rows are built: a box the menu closes must not grey out what it would block.
    m_commands->hideInput();
    QMenu menu;
    QLabel hideHint;
    buildContextMenu(&menu, &hideHint);
    menu.exec(global);
    refreshHover();
    updateNameLabel();
}

void CharacterWidget::buildContextMenu(QMenu* menu, QLabel* hideHint)
{
    // Qt drops the selection look of an item rule that names no selected state.
    menu->setStyleSheet(QStringLiteral("QMenu::item { padding: 4px 16px 4px 4px; }"
                                       "QMenu::item:selected { background: palette(highlight);"
                                       " color: palette(highlighted-text); }"));
    hideHint->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    hideHint->setAttribute(Qt::WA_ShowWithoutActivating);
    hideHint->setStyleSheet(QStringLiteral(
        "QLabel { background: #2b2b2b; color: #ffffff; border-radius: 5px; padding: 4px 10px; font-size: 11px; }"));
    hideHint->hide();
    connect(menu, &QMenu::aboutToHide, hideHint, &QLabel::hide);

    addRoleMenu(menu, hideHint);
    connect(menu->addAction(text(Texts::MenuTools)), &QAction::triggered, this, [this] {
        if (const auto& showTools = WindowOpeners::get().showTools)
            showTools();
        m_commands->hookToolsWindow();
    });
    addShortcutMenu(menu);
    addInteractMenu(menu);
    addFeedMenu(menu);
    if (isPlant())
        connect(menu->addAction(text(Texts::MenuWater)), &QAction::triggered, this,
                [this] { nextTurn([this] { m_plants->waterPlant(); }); });
    addToyMenu(menu);
    connect(menu->addAction(text(Texts::MenuStats)), &QAction::triggered, this, &CharacterWidget::openStatsPanel);
    connect(menu->addAction(text(Texts::MenuShop)), &QAction::triggered, this, [] {
        if (const auto& showShop = WindowOpeners::get().showShop)
            showShop();
    });
    connect(menu->addAction(text(Texts::MenuAnnouncements)), &QAction::triggered, this,
            [] { Ui::AnnounceBoard::showBoard(); });
    connect(menu->addAction(text(Texts::MenuSettings)), &QAction::triggered, this, &CharacterWidget::openSettingsPanel);
    connect(menu->addAction(text(Texts::MenuMood)), &QAction::triggered, this, [this] { m_mood->showPanel(); });
    menu->addSeparator();
    connect(menu->addAction(text(Texts::MenuQuit)), &QAction::triggered, this, [] { QCoreApplication::quit(); });

    for (QMenu* submenu : menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
        connect(submenu, &QMenu::aboutToShow, submenu,
                [submenu] { QTimer::singleShot(0, submenu, [submenu] { alignSubmenu(submenu); }); });
    }
}

void CharacterWidget::addRoleMenu(QMenu* menu, QLabel* hideHint)
{
    QMenu* role = menu->addMenu(text(Texts::MenuRole));
    connect(role->addAction(text(Texts::MenuSwitchCharacter)), &QAction::triggered, this,
            &CharacterWidget::showCharacterSwitchMenu);
    QAction* hide = role->addAction(text(Texts::MenuHideCharacter));
    connect(hide, &QAction::triggered, this, [] { household().hideAllPets(); });
    connect(role, &QMenu::hovered, hideHint,
            [this, hideHint, hide](QAction* hovered) { showHideHint(hideHint, hovered == hide); });

    const bool nestAlive = m_home->nest();
    const bool plant = isPlant();
    const bool atHome = m_home->atHome();
    if (plant && nestAlive && (atHome || RoomSkinCatalog::hasYard(roomSkinId()))) {
        QAction* inside = role->addAction(text(Texts::MenuPlantInside));
        inside->setEnabled(!atHome);
        connect(inside, &QAction::triggered, this, [this] { nextTurn([this] { m_home->movePlantInside(); }); });
        QAction* outside = role->addAction(text(Texts::MenuPlantOutside));
        outside->setEnabled(atHome);
        connect(outside, &QAction::triggered, this, [this] { nextTurn([this] { m_home->movePlantOutside(); }); });
    }
    if (nestAlive && !plant) {
        connect(role->addAction(text(Texts::MenuSettleHere)), &QAction::triggered, this,
                [this] { nextTurn([this] { m_home->settleHere(); }); });
        QAction* home = role->addAction(text(Texts::MenuGoHome));
        home->setEnabled(!busyReason(true) && !m_cornerMode);
        connect(home, &QAction::triggered, this, [this] { nextTurn([this] { m_home->goHome(true); }); });
    }
    if (nestAlive) {
        const bool hidden = Core::ConfigManager::instance()->read(Core::Keys::homeSkinHidden);
        QAction* toggle = role->addAction(text(hidden ? Texts::MenuShowHome : Texts::MenuFoldHome));
        connect(toggle, &QAction::triggered, this, [this, hidden] { nextTurn([this, hidden] { toggleHomeVisible(hidden); }); });
    }
    connect(role->addAction(text(Texts::MenuManageRoles)), &QAction::triggered, this, [] {
        if (const auto& showRoles = WindowOpeners::get().showRoles)
            showRoles();
    });
}

void CharacterWidget::addShortcutMenu(QMenu* menu)
{
    QMenu* shortcuts = menu->addMenu(text(Texts::MenuShortcuts));
    connect(shortcuts->addAction(text(Texts::MenuAddShortcut)), &QAction::triggered, m_shortcuts,
            [this] { m_shortcuts->showAddDialog(); });
    std::array<QList<Command::CustomApp>, 3> byKind;
    for (const Command::CustomApp& app : Command::customApps()) {
        if (!app.path.isEmpty())
            byKind[size_t(Command::appKind(app.path))].append(app);
    }
    for (const auto& kind : byKind) {
        if (kind.isEmpty())
            continue;
        shortcuts->addSeparator();
        for (const Command::CustomApp& app : kind) {
            if (app.name.isEmpty())
                continue;
            connect(shortcuts->addAction(plainEntry(app.name)), &QAction::triggered, this,
                    [this, app] { nextTurn([this, app] { m_shortcuts->open(app.name, app.path); }); });
        }
    }
    shortcuts->addSeparator();
    connect(shortcuts->addAction(text(Texts::MenuManageShortcuts)), &QAction::triggered, m_shortcuts,
            &PetShortcuts::showManageDialog);
}

void CharacterWidget::addInteractMenu(QMenu* menu)
{
    auto interact = std::make_unique<QMenu>(text(Texts::MenuInteract), menu);
    const bool home = !m_explore->exploring();
    const ToyDef* ball = ToyCatalog::find(QStringLiteral("rubber_ball"));
    if ((!m_config || m_config->canPlayBall()) && ball && ball->available && m_renderer
        && m_renderer->hasFrames(PetAction::InteractPlay) && Core::ConfigManager::instance()->ownsToy(ball->id)) {
        QAction* play = interact->addAction(text(Texts::MenuPlayBall));
        play->setEnabled(home);
        connect(play, &QAction::triggered, this, [this] { nextTurn([this] { playBallScene(); }); });
    }
    if (!m_config || m_config->canExplore()) {
        QAction* explore = interact->addAction(text(Texts::MenuExplore));
        explore->setEnabled(home);
        connect(explore, &QAction::triggered, this, [this] {
            nextTurn([this] {
                const bool started = m_explore->start(true);
                logInfo(MenuLog, QStringLiteral("interact: explore -> %1")
                                     .arg(started ? QStringLiteral("started") : QStringLiteral("refused")));
            });
        });
    }
    if (m_config && m_config->canMove() && hasActionArt(PetAction::MoveRunLoop)) {
        const bool shown = isVisible() && !m_fullscreenHidden && !m_hotkeyHidden;
        const bool free = !m_motion->isRunning() && home && shown;
        QAction* run = interact->addAction(text(Texts::MenuRun));
        run->setEnabled(m_motion->canRunTrip(true));
        connect(run, &QAction::triggered, this, [this] {
            nextTurn([this] {
                logInfo(MenuLog, QStringLiteral("interact: run"));
                m_motion->startRun(true);
            });
        });
        QAction* wander = interact->addAction(text(Texts::MenuWander));
        wander->setEnabled(free && !m_motion->isWandering());
        connect(wander, &QAction::triggered, this, [this] {
            nextTurn([this] {
                logInfo(MenuLog, QStringLiteral("interact: wander"));
                m_motion->startWanderTrip(true);
            });
        });
        const bool wandOut = m_toys->catWandActive();
        QAction* wand = interact->addAction(text(wandOut ? Texts::MenuStopCatWand : Texts::MenuCatWand));
        wand->setEnabled(wandOut || free);
        connect(wand, &QAction::triggered, this, [this, wandOut] {
            nextTurn([this, wandOut] {
                if (wandOut) {
                    m_toys->stopCatWand("menu");
                    return;
                }
                logInfo(MenuLog, QStringLiteral("interact: cat wand"));
                m_toys->startCatWand();
            });
        });
        QAction* plane = interact->addAction(text(Texts::MenuPaperPlane));
        plane->setEnabled(shown && !m_toys->planeInAir());
        connect(plane, &QAction::triggered, this, [this] {
            nextTurn([this] {
                logInfo(MenuLog, QStringLiteral("interact: paper plane"));
                m_toys->startPaperPlane();
            });
        });
        QAction* catchFood = interact->addAction(text(Texts::MenuCatchFood));
        catchFood->setEnabled(free && !m_toys->catchGameRunning());
        connect(catchFood, &QAction::triggered, this, [this] {
            nextTurn([this] {
                logInfo(MenuLog, QStringLiteral("interact: catch food"));
                m_toys->startCatchGame();
            });
        });
    }
    if (!interact->actions().isEmpty())
        menu->addMenu(interact.release());
}

void CharacterWidget::addFeedMenu(QMenu* menu)
{
    QMenu* feed = menu->addMenu(text(isPlant() ? Texts::MenuFertilize : Texts::MenuFeed));
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QString kind = petKind();
    QStringList bag;
    for (const QString& id : config->inventoryItems(Core::Keys::feedInventory)) {
        const FoodItem* food = FoodCatalog::find(id);
        if (food && FoodCatalog::isAvailableFor(*food, m_petId, kind))
            bag.append(id);
    }
    if (bag.isEmpty())
        addDisabled(feed, text(Texts::PetBagEmpty));
    for (const QString& id : bag) {
        const FoodItem* food = FoodCatalog::find(id);
        const int count = config->inventoryCount(Core::Keys::feedInventory, id);
        const QString unit = food->unit.isEmpty() ? text(Texts::MenuFoodUnitDefault) : food->unit;
        const QString amount = food->quantity > 1 ? text(Texts::MenuFoodPackCount).arg(count).arg(unit)
                                                  : text(Texts::MenuFoodCount).arg(count);
        connect(feed->addAction(foodIcon(*food), plainEntry(food->name) + amount), &QAction::triggered, this,
                [this, id] { m_meals->startFoodDrop(id); });
    }
    const int coupons = config->read(Core::Keys::feedCoupons);
    if (coupons <= 0)
        return;
    QList<const FoodItem*> offers;
    for (const FoodItem& food : FoodCatalog::all()) {
        if (FoodCatalog::tier(food) >= 3 && !bag.contains(food.id) && FoodCatalog::isAvailableFor(food, m_petId, kind))
            offers.append(&food);
    }
    if (offers.isEmpty())
        return;
    feed->addSeparator();
    addDisabled(feed, text(Texts::MenuCouponHeader).arg(coupons));
    for (const FoodItem* food : offers) {
        const QString id = food->id;
        connect(feed->addAction(foodIcon(*food), plainEntry(food->name) + text(Texts::MenuCouponFood)),
                &QAction::triggered, this, [this, id] { m_meals->startFoodDrop(id); });
    }
}

void CharacterWidget::addToyMenu(QMenu* menu)
{
    QMenu* toys = menu->addMenu(text(Texts::MenuToys));
    Core::ConfigManager* config = Core::ConfigManager::instance();
    for (const ToyDef* toy : ToyCatalog::all()) {
        if (!toy->available || (!toy->pets.isEmpty() && !toy->pets.contains(m_petId)))
            continue;
        QString label;
        if (!toy->consumable) {
            if (config->ownsToy(toy->id))
                label = plainEntry(toy->name) + text(Texts::MenuReusableToy);
        } else {
            const int count = config->inventoryCount(Core::Keys::toyInventory, toy->id);
            if (count > 0)
                label = plainEntry(toy->name) + text(Texts::MenuFoodCount).arg(count);
        }
        if (label.isEmpty())
            continue;
        const QString id = toy->id;
        connect(toys->addAction(label), &QAction::triggered, this, [this, id] { m_toys->useToy(id); });
    }
    if (toys->actions().isEmpty())
        addDisabled(toys, text(Texts::MenuNoToys));
}

QIcon CharacterWidget::foodIcon(const FoodItem& food) const
{
    if (!food.icon.isEmpty()) {
        const QImage picture = Core::OutsideInput::loadPicture(Core::ArtStore::instance()->resolvePath(food.icon));
        if (!picture.isNull())
            return QIcon(QPixmap::fromImage(picture));
    }
    return QIcon(paintFoodPlaceholder(&food, FoodIconSide));
}

// ---- The hide hint and the submenus' place

QString CharacterWidget::hideHintFor(const QString& keys)
{
    return keys.isEmpty() ? text(Texts::MenuHideHintDefault) : text(Texts::MenuHideHint).arg(keys);
}

void CharacterWidget::showHideHint(QLabel* hint, bool onHideEntry)
{
    if (!onHideEntry) {
        hint->hide();
        return;
    }
    hint->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    hint->setText(hideHintFor(HotkeyManager::shortcutTextForCommand(QStringLiteral("toggle_visible"))));
    hint->adjustSize();
    hint->move(QCursor::pos() + QPoint(12, 8));
    hint->show();
    hint->raise();
}

void CharacterWidget::alignSubmenu(QMenu* submenu)
{
    if (!submenu || !submenu->isVisible() || submenu->actions().isEmpty())
        return;
    int entryHeight = submenu->actionGeometry(submenu->actions().constFirst()).height();
    if (entryHeight <= 0)
        entryHeight = DefaultEntryHeight;
    const int top = std::max(0, submenu->y() - 3 - entryHeight / 2);
    if (top != submenu->y())
        submenu->move(submenu->x(), top);
}

// ---- Characters, home and windows behind single entries

void CharacterWidget::buildCharacterSwitchMenu(QMenu* menu)
{
    for (const Character* character : Core::CharacterLibrary::instance()->unlockedCharacters()) {
        QAction* entry = menu->addAction(plainEntry(character->name()));
        entry->setCheckable(true);
        entry->setChecked(character->id() == m_petId);
        const QString id = character->id();
        connect(entry, &QAction::triggered, this, [this, id] { nextTurn([this, id] { switchCharacter(id); }); });
    }
}

void CharacterWidget::showCharacterSwitchMenu()
{
    m_commands->hideInput();
    QMenu menu;
    buildCharacterSwitchMenu(&menu);
    menu.exec(QCursor::pos());
    refreshHover();
    updateNameLabel();
}

void CharacterWidget::switchCharacter(const QString& characterId)
{
    m_petId = characterId;
    PetWindowHousehold& hub = household();
    if (hasSlot()) {
        hub.setSlotPet(m_slotId, characterId);
        if (hub.isPrimarySlot(m_slotId))
            Core::ConfigManager::instance()->write(Core::Keys::currentCharacter, characterId);
    } else {
        Core::ConfigManager::instance()->write(Core::Keys::currentCharacter, characterId);
    }
    loadPetConfig();
    update();
}

void CharacterWidget::toggleHomeVisible(bool wasHidden)
{
    Core::ConfigManager::instance()->write(Core::Keys::homeSkinHidden, !wasHidden);
    household().syncAllNests();
    logInfo(LogCategory::Widget, QStringLiteral("home %1").arg(wasHidden ? QStringLiteral("shown") : QStringLiteral("hidden")));
}

void CharacterWidget::playBallScene()
{
    logInfo(MenuLog, QStringLiteral("interact: play ball"));
    if (m_sceneBusy)
        return;
    holdScene(BallSceneMs);
    m_toys->startSelfPlayBall(true);
}

namespace {
// One window of the kind per pet window: the open one comes forward, else a new one opens.
void raiseOrOpen(QPointer<QWidget>& panel, const std::function<QWidget*()>& open)
{
    if (panel) {
        panel->raise();
        panel->activateWindow();
        return;
    }
    if (!open)
        return;
    panel = open();
    panel->show();
}
} // namespace

void CharacterWidget::openSettingsPanel()
{
    raiseOrOpen(m_settingsPanel, WindowOpeners::get().newSettingsPanel);
}

void CharacterWidget::openStatsPanel()
{
    raiseOrOpen(m_statsPanel, WindowOpeners::get().newStatsPanel);
}

} // namespace Desktop
