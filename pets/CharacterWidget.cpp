#include "pets/CharacterWidget.h"

#include "animation/AnimationController.h"
#include "animation/DragonBonesRenderer.h"
#include "animation/FaceController.h"
#include "animation/PetConfig.h"
#include "animation/SoundController.h"
#include "announce/AnnounceStore.h"
#include "companion/Character.h"
#include "companion/CharacterLibrary.h"
#include "companion/NeedModel.h"
#include "companion/NeedSystem.h"
#include "content/AssetManager.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "pets/PetWindowHousehold.h"
#include "pets/PetCare.h"
#include "pets/PetCommands.h"
#include "pets/PetExplore.h"
#include "pets/PetGroundFood.h"
#include "pets/PetHome.h"
#include "pets/PetHotSwap.h"
#include "pets/PetLan.h"
#include "pets/PetMeals.h"
#include "pets/PetMood.h"
#include "pets/PetMotion.h"
#include "pets/PetNaps.h"
#include "pets/PetPlacement.h"
#include "pets/PetPlants.h"
#include "pets/PetShortcuts.h"
#include "pets/PetSpeech.h"
#include "pets/PetSprites.h"
#include "pets/PetToys.h"
#include "pets/PetTriggers.h"
#include "platform/PetWindowFlags.h"
#include "ui/BubbleLook.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <limits>

namespace Desktop {

namespace {
const QString& Widget = LogCategory::Widget;
constexpr int StatusTickMs = 2000;
constexpr int LowSatiety = 30;
const char* const DefaultCharacter = "corgi";

// The library's built-in frame lists 0..7 and the actions they stand for.
constexpr PetAction LibraryFrameActions[] = {
    PetAction::IdleBreath,  PetAction::InteractFollow, PetAction::IdleStretch,   PetAction::InteractClick,
    PetAction::CommandYes,  PetAction::EmotionSad,     PetAction::InteractHello, PetAction::InteractClick,
};
} // namespace

void CharacterWidget::construct()
{
    logInfo(Widget, QStringLiteral("ctor START kind=%1 slot=%2").arg(int(m_kind)).arg(m_slotId));
    Platform::applyPetWindowFlags(this);
    makeParts();

    PetWindowHousehold& hub = household();
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const bool desktop = m_kind == PetWindowKind::Desktop;
    const bool slotted = hasSlot();

    QString id = slotted ? hub.slotPet(m_slotId) : QString();
    if (id.isEmpty())
        id = config->read(Core::Keys::currentCharacter);
    if (!Core::CharacterLibrary::instance()->character(id))
        id = QLatin1String(DefaultCharacter);
    m_petId = id;
    if (desktop) {
        if (m_slotId < 0 || hub.isPrimarySlot(m_slotId))
            config->write(Core::Keys::currentCharacter, id);
        if (slotted)
            hub.setSlotPet(m_slotId, id);
    }

    Core::NeedSystem* needs = Core::NeedSystem::instance();
    if (slotted)
        m_needModel = needs->modelForSlot(m_slotId);
    if (m_needModel) {
        connect(m_needModel, &Core::NeedModel::changed, this, &CharacterWidget::updateLowSatietyRest);
        connect(m_needModel, &Core::NeedModel::changed, this,
                [this] { m_naps->evaluateTiredNap(needLevel(QStringLiteral("energy"), 100)); });
    } else {
        connect(needs, &Core::NeedSystem::needsChanged, this, &CharacterWidget::updateLowSatietyRest);
        connect(needs, &Core::NeedSystem::needsChanged, this, [this](int, int energy, int) { m_naps->evaluateTiredNap(energy); });
    }

    hub.registerWidget(this, m_kind);
    loadPetConfig();
    logInfo(Widget, QStringLiteral("ctor loadPetConfig done"));

    m_frameTimer = new QTimer(this);
    // Each tick sets the next one for the moment a frame is due, which a coarse timer would miss.
    m_frameTimer->setSingleShot(true);
    m_frameTimer->setTimerType(Qt::PreciseTimer);
    connect(m_frameTimer, &QTimer::timeout, this, &CharacterWidget::onFrameTick);
    m_frameTimer->start(FrameTickMs);

    connect(config, &Core::ConfigManager::skinBackgroundChanged, m_home, &PetHome::onSkinBackgroundChanged);
    connect(Core::AssetManager::instance(), &Core::AssetManager::silentUpdateReady, m_hotSwap,
            &PetHotSwap::onUpdateReady);
    m_statusTimer = new QTimer(this);
    m_statusTimer->setInterval(StatusTickMs);
    connect(m_statusTimer, &QTimer::timeout, this, &CharacterWidget::fullscreenCheck);
    m_statusTimer->start();
    m_motion->armIdleTrips();
    m_mood->scheduleMoment();
    m_explore->scheduleNext();
    logInfo(Widget, QStringLiteral("ctor END"));
}

int CharacterWidget::frameInterval() const
{
    return m_frameTimer ? m_tickInterval : 0;
}

void CharacterWidget::loadPet(const QString& petId)
{
    m_petId = petId;
    loadPetConfig();
    update();
}

void CharacterWidget::releaseCharacter()
{
    for (QObject* owned : std::initializer_list<QObject*>{m_config, m_anim, m_face, m_sound, m_renderer}) {
        if (owned) {
            owned->disconnect(this);
            owned->deleteLater();
        }
    }
    m_config = nullptr;
    m_anim = nullptr;
    m_face = nullptr;
    m_sound = nullptr;
    m_renderer = nullptr;
    ++m_pictureGeneration;
    forgetOutlines();
}

void CharacterWidget::loadPetConfig()
{
    releaseCharacter();
    m_sprites->clear();
    m_explore->abandon();
    m_character = Core::CharacterLibrary::instance()->character(m_petId);
    m_config = PetConfig::load(m_petId, this);
    PetWindowHousehold& hub = household();
    const bool slotted = hasSlot();

    if (m_config) {
        m_anim = new AnimationController(m_config, this);
        m_face = new FaceController(m_config, this);
        m_sound = new SoundController(m_config, this);
        m_renderer = new DragonBonesRenderer(m_config, this);
        connect(m_anim, &AnimationController::actionStarted, this, &CharacterWidget::onActionStarted);
        connect(m_anim, &AnimationController::actionFinished, this, &CharacterWidget::onActionFinished);
        connect(m_renderer, &PetRenderer::frameSequenceEnded, this, &CharacterWidget::onSequenceEnded);

        if (m_character) {
            // The library's pictures are raster pixmaps: their images share the pixels.
            const QPixmap picture = m_character->pixmap();
            if (!picture.isNull())
                m_renderer->setStillPixmap(picture.toImage());
            for (int list = 0; list < 8; ++list) {
                QList<QImage> frames;
                for (const QPixmap& frame : m_character->frames(ActionType(list)))
                    frames.append(frame.toImage());
                if (!frames.isEmpty())
                    m_renderer->addActionFrames(LibraryFrameActions[list], frames);
            }
        }

        m_plants->loadGrowth(*m_config);

        if (m_renderer && !m_config->sprites().isEmpty())
            m_sprites->load(m_plants->hasGrowthFrame() ? m_plants->growthFrame() : -1);

        m_baseWidth = m_config->displayWidth();
        m_baseHeight = m_config->displayHeight();
        applySize();
        m_anim->play(PetAction::IdleBreath);
        if (m_frameTimer && !m_frameTimer->isActive() && isVisible())
            m_frameTimer->start(FrameTickMs);
    }
    m_triggers->installTriggers();

    m_plants->armGrowthTimer();
    if (slotted) {
        hub.setSlotKind(m_slotId, petKind());
        Core::NeedSystem::instance()->configureSlot(m_slotId, m_config ? m_config->needs() : defaultNeedSpecs());
    }
    if (m_config) {
        logInfo(LogCategory::Caps, QStringLiteral("kind=%1 move=%2 explore=%3 ball=%4 speak=%5")
                                            .arg(m_config->kind())
                                            .arg(m_config->canMove() ? 1 : 0)
                                            .arg(m_config->canExplore() ? 1 : 0)
                                            .arg(m_config->canPlayBall() ? 1 : 0)
                                            .arg(m_config->canSpeak() ? 1 : 0));
    }
}

void CharacterWidget::setSizePercent(int percent)
{
    m_sizePercent = percent;
    applySize();
}

void CharacterWidget::setWalkMode(Core::WalkMode mode)
{
    const bool wasOff = m_motion->walkMode() == Core::WalkMode::Off;
    m_motion->setWalkMode(mode);
    // The trips of its own follow the mode as the idle walks do.
    m_explore->walkModeChanged(wasOff);
}

void CharacterWidget::applySize()
{
    if (m_baseWidth < 1 || m_baseHeight < 1)
        return;
    const auto scaledSide = [this](int side) {
        return int(std::min<qint64>(qint64(side) * m_sizePercent / 100, std::numeric_limits<int>::max() / 2));
    };
    QSize size(scaledSide(m_baseWidth), scaledSide(m_baseHeight));
    // A character's display size comes from its package: the window never outgrows the screen.
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize room = shown ? shown->availableGeometry().size() : QSize();
    if (room.isValid() && (size.width() > room.width() || size.height() > room.height())) {
        const QSize wanted = size;
        size = size.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        logInfo(Widget, QStringLiteral("display size %1x%2 beyond the screen, shown at %3x%4")
                            .arg(wanted.width()).arg(wanted.height()).arg(size.width()).arg(size.height()));
    }
    resize(size);
    updateNameLabel();
}

void CharacterWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ++m_pictureGeneration;
    forgetOutlines();
}

void CharacterWidget::setDisplayName(const QString& name)
{
    m_displayName = name;
    updateNameLabel();
}

void CharacterWidget::updateNameLabel()
{
    const QString name = displayName();
    // The label belongs to hover, which the input handling brings; until the pointer rests on the
    // pet it stays hidden.
    const bool hovered = underMouse();
    if (name.isEmpty() || !isVisible() || !hovered) {
        if (m_nameLabel)
            m_nameLabel->hide();
        return;
    }
    if (!m_nameLabel) {
        m_nameLabel = new QLabel(nullptr, BubbleLook::FloatingFlags);
        m_nameLabel->setAlignment(Qt::AlignCenter);
        m_nameLabel->setAttribute(Qt::WA_ShowWithoutActivating);
        m_nameLabel->setStyleSheet(QStringLiteral(
            "color: #333; font-size: 12px; font-weight: bold;background: rgba(255,255,255,180); "
            "border: 1px solid #ddd; border-radius: 8px;padding: 2px 10px;"));
    }
    m_nameLabel->setText(name);
    m_nameLabel->adjustSize();
    const QPoint top = mapToGlobal(QPoint(0, 0));
    int y = top.y() - m_nameLabel->height() - 4;
    if (y < 0)
        y = top.y() + 4 + height();
    m_nameLabel->move(top.x() + (width() - m_nameLabel->width()) / 2, y);
    if (m_nameLabel->isHidden()) {
        m_nameLabel->show();
        m_nameLabel->raise();
    }
}

QString CharacterWidget::petKind() const
{
    return m_config ? m_config->kind() : QStringLiteral("animal");
}

bool CharacterWidget::isPlant() const
{
    return petKind() == QLatin1String("plant");
}

Core::NeedModel* CharacterWidget::needModel() const
{
    if (hasSlot() && m_needModel)
        return m_needModel;
    return Core::NeedSystem::instance()->primaryModel();
}

int CharacterWidget::needLevel(const QString& key, int fallback) const
{
    const Core::NeedModel* model = needModel();
    return model ? model->value(key, fallback) : fallback;
}

void CharacterWidget::updateLowSatietyRest()
{
    if (!m_anim)
        return;
    const int satiety = needLevel(QStringLiteral("satiety"), 100);
    const PetAction current = m_anim->currentAction();
    if (satiety >= LowSatiety) {
        if (m_lowSatietyRest) {
            m_lowSatietyRest = false;
            if (current == PetAction::SleepStart || current == PetAction::SleepEnd)
                playAction(PetAction::IdleBreath, 0);
        }
        return;
    }
    if (m_lowSatietyRest || m_sceneBusy)
        return;
    if (current == PetAction::IdleBreath || current == PetAction::None) {
        m_lowSatietyRest = true;
        playAction(PetAction::SleepStart, 0);
    }
}

} // namespace Desktop
