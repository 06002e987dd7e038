#include "pets/RolePanel.h"

#include "companion/Character.h"
#include "companion/CharacterLibrary.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "pets/CompanionHub.h"
#include "pets/PetsTexts.h"
#include "platform/WindowStack.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

using Texts::text;

using Desktop::CompanionHub;

namespace {
constexpr int MaxOnScreen = 6;
constexpr int SettleMs = 250;
constexpr int RefreshMs = 1000;
const char* const SlotProperty = "slotId";

QPointer<RolePanel>& openPanelRef()
{
    static QPointer<RolePanel> panel;
    return panel;
}

QString percent(int value)
{
    return QStringLiteral("%1%").arg(value);
}

QLabel* headLabel(const char* t, int width)
{
    auto* label = new QLabel(text(t));
    label->setFixedWidth(width);
    label->setStyleSheet(QStringLiteral("color: #999999; font-size: 12px;"));
    return label;
}

QSlider* sizeSlider(int value)
{
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setFixedWidth(96);
    slider->setRange(40, 130);
    slider->setSingleStep(5);
    slider->setPageStep(10);
    slider->setValue(value);
    return slider;
}

QLabel* sizeLabel(int value)
{
    auto* label = new QLabel(percent(value));
    label->setFixedWidth(40);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The character's name, else its id.
QString characterName(const QString& id)
{
    const Desktop::Character* c = Core::CharacterLibrary::instance()->character(id);
    return c && !c->name().isEmpty() ? c->name() : id;
}

QList<int> slotsOnScreen()
{
    CompanionHub* hub = CompanionHub::instance();
    QList<int> onScreen;
    for (int slot : hub->slotIds()) {
        if (hub->widgetForSlot(slot))
            onScreen.append(slot);
    }
    return onScreen;
}
} // namespace

void RolePanel::showPanel(QWidget* parent)
{
    if (RolePanel* open = openPanelRef()) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* panel = new RolePanel(parent);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->show();
}

RolePanel::RolePanel(QWidget* parent)
    : QDialog(parent)
{
    Platform::WindowStack::standAlone(this);
    setWindowTitle(text(Texts::RoleTitle));
    resize(460, 200);
    setMinimumWidth(440);
    buildUi();
    openPanelRef() = this;
    rebuild();
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setInterval(RefreshMs);
    connect(m_refreshTimer, &QTimer::timeout, this, [this] {
        if (isVisible() && layoutSignature() != m_signature)
            rebuild();
    });
    m_refreshTimer->start();
}

RolePanel::~RolePanel()
{
    if (openPanelRef() == this)
        openPanelRef() = nullptr;
}

void RolePanel::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(7);

    m_countLabel = new QLabel;
    m_countLabel->setStyleSheet(QStringLiteral("color: #666666; font-size: 12px;"));
    layout->addWidget(m_countLabel);

    m_header = new QWidget;
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(8, 0, 8, 0);
    header->setSpacing(8);
    header->addWidget(headLabel(Texts::RoleHeadSpecies, 78));
    header->addWidget(headLabel(Texts::RoleHeadName, 86));
    header->addWidget(headLabel(Texts::RoleHeadSize, 96));
    header->addStretch();
    layout->addWidget(m_header);

    auto* all = new QFrame;
    all->setObjectName(QStringLiteral("roleAll"));
    all->setStyleSheet(QStringLiteral("QFrame#roleAll { background: #f2f6ff; border-radius: 6px; }"));
    auto* allRow = new QHBoxLayout(all);
    allRow->setContentsMargins(8, 3, 8, 3);
    allRow->setSpacing(8);
    auto* allLabel = new QLabel(text(Texts::RoleAll));
    allLabel->setFixedWidth(172);
    allLabel->setToolTip(text(Texts::RoleAllTip));
    allRow->addWidget(allLabel);
    CompanionHub* hub = CompanionHub::instance();
    m_allSize =
        sizeSlider(hub->slotSize(hub->primarySlot(), Core::ConfigManager::instance()->read(Core::Keys::characterSize)));
    m_allSize->setObjectName(QStringLiteral("roleAllSize"));
    allRow->addWidget(m_allSize);
    m_allSizeLabel = sizeLabel(m_allSize->value());
    allRow->addWidget(m_allSizeLabel);
    allRow->addStretch();
    layout->addWidget(all);

    auto* rows = new QWidget;
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(5);
    layout->addWidget(rows);
    layout->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    m_addCombo = new QComboBox;
    m_addCombo->setObjectName(QStringLiteral("roleAdd"));
    m_addCombo->setMinimumWidth(170);
    bottom->addWidget(m_addCombo);
    bottom->addStretch();
    m_statusLabel = new QLabel;
    m_statusLabel->setStyleSheet(QStringLiteral("color: #888888; font-size: 12px;"));
    bottom->addWidget(m_statusLabel);
    auto* close = new QPushButton(text(Texts::RoleClose));
    close->setFixedWidth(64);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    m_allSizeTimer = new QTimer(this);
    m_allSizeTimer->setSingleShot(true);
    m_allSizeTimer->setInterval(SettleMs);
    connect(m_allSize, &QSlider::valueChanged, this, [this](int value) {
        m_allSizeLabel->setText(percent(value));
        m_allSizeTimer->start();
    });
    connect(m_allSizeTimer, &QTimer::timeout, this, &RolePanel::applyAllSize);
    connect(m_addCombo, QOverload<int>::of(&QComboBox::activated), this, &RolePanel::onAddChosen);
}

void RolePanel::rebuild()
{
    m_rebuilding = true;
    clearRows();
    m_statusLabel->clear();

    CompanionHub* hub = CompanionHub::instance();
    const QList<int> onScreen = slotsOnScreen();
    QStringList characterIds;
    for (const Desktop::Character* c : Core::CharacterLibrary::instance()->unlockedCharacters()) {
        if (c)
            characterIds.append(c->id());
    }

    m_countLabel->setText(text(Texts::RoleCount).arg(onScreen.size()).arg(MaxOnScreen));
    m_header->setVisible(!onScreen.isEmpty());
    if (onScreen.isEmpty()) {
        auto* none = new QLabel(text(Texts::RoleNone));
        none->setStyleSheet(QStringLiteral("color: #999999; font-size: 12px;"));
        m_rowsLayout->addWidget(none);
    }
    for (int slot : onScreen)
        addRow(slot, characterIds, onScreen.size() > 1);

    {
        const QSignalBlocker blocker(m_addCombo);
        m_addCombo->clear();
        m_addCombo->addItem(text(Texts::RoleAddFirst), QString());
        const QStringList available = hub->availableCharacters();
        for (const QString& id : available)
            m_addCombo->addItem(characterName(id), id);
        m_addCombo->setCurrentIndex(0);
        m_addCombo->setEnabled(!available.isEmpty());
    }

    m_signature = layoutSignature();
    m_rebuilding = false;
    adjustSize();
}

void RolePanel::addRow(int slot, const QStringList& characterIds, bool removable)
{
    CompanionHub* hub = CompanionHub::instance();
    RoleRow row;
    row.slotId = slot;
    row.frame = new QFrame;
    row.frame->setObjectName(QStringLiteral("roleRow"));
    row.frame->setStyleSheet(
        QStringLiteral("QFrame#roleRow { background: #fafafa; border: 1px solid #e8e8e8; border-radius: 6px; }"));
    auto* layout = new QHBoxLayout(row.frame);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(8);

    row.species = new QComboBox;
    row.species->setObjectName(QStringLiteral("roleSpecies"));
    row.species->setFixedWidth(78);
    const QString pet = hub->slotPet(slot);
    for (const QString& id : characterIds) {
        row.species->addItem(characterName(id), id);
        if (id == pet)
            row.species->setCurrentIndex(row.species->count() - 1);
    }

    row.name = new QLineEdit(hub->slotName(slot, QString()));
    row.name->setObjectName(QStringLiteral("roleName"));
    row.name->setFixedWidth(86);
    row.name->setPlaceholderText(text(Texts::RoleNamePlaceholder));
    row.name->setToolTip(text(Texts::RoleNameTip));

    row.size = sizeSlider(hub->slotSize(slot, Core::ConfigManager::instance()->read(Core::Keys::characterSize)));
    row.size->setObjectName(QStringLiteral("roleSize"));
    row.sizeLabel = sizeLabel(row.size->value());

    row.remove = new QPushButton(text(Texts::RoleRemove));
    row.remove->setObjectName(QStringLiteral("roleRemove"));
    row.remove->setFixedWidth(64);
    row.remove->setCursor(Qt::PointingHandCursor);
    row.remove->setEnabled(removable);
    row.remove->setToolTip(text(removable ? Texts::RoleRemoveTip : Texts::RoleKeepOne));

    for (QWidget* control : {static_cast<QWidget*>(row.species), static_cast<QWidget*>(row.name),
                             static_cast<QWidget*>(row.size), static_cast<QWidget*>(row.remove)})
        control->setProperty(SlotProperty, slot);
    layout->addWidget(row.species);
    layout->addWidget(row.name);
    layout->addWidget(row.size);
    layout->addWidget(row.sizeLabel);
    layout->addWidget(row.remove);

    row.sizeTimer = new QTimer(row.frame);
    row.sizeTimer->setSingleShot(true);
    row.sizeTimer->setInterval(SettleMs);
    QComboBox* species = row.species;
    QLineEdit* name = row.name;
    QSlider* size = row.size;
    QLabel* label = row.sizeLabel;
    QTimer* timer = row.sizeTimer;
    connect(species, QOverload<int>::of(&QComboBox::activated), this,
            [this, slot, species](int index) { onSpeciesChosen(slot, species, index); });
    connect(name, &QLineEdit::editingFinished, this, [this, slot, name] { onNameEdited(slot, name); });
    connect(size, &QSlider::valueChanged, this, [label, timer](int value) {
        label->setText(percent(value));
        timer->start();
    });
    connect(timer, &QTimer::timeout, this, [this, slot, size] { onSizeSettled(slot, size); });
    connect(row.remove, &QPushButton::clicked, this, [this, slot] { onRemove(slot); });

    m_rowsLayout->addWidget(row.frame);
    m_rows.append(row);
}

void RolePanel::clearRows()
{
    for (const RoleRow& row : m_rows)
        row.sizeTimer->stop();
    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    m_rows.clear();
}

QString RolePanel::layoutSignature() const
{
    CompanionHub* hub = CompanionHub::instance();
    QStringList parts;
    for (int slot : hub->slotIds())
        parts.append(QStringLiteral("%1:%2").arg(slot).arg(hub->widgetForSlot(slot) ? 1 : 0));
    return parts.join(QLatin1Char(','));
}

void RolePanel::onSpeciesChosen(int slot, QComboBox* species, int index)
{
    if (m_rebuilding)
        return;
    const QString id = species->itemData(index).toString();
    if (id.isEmpty())
        return;
    CompanionHub* hub = CompanionHub::instance();
    if (!hub->widgetForSlot(slot)) {
        rebuild();
        return;
    }
    if (hub->slotPet(slot) == id)
        return;
    hub->setSlotCharacter(slot, id);
    logInfo(LogCategory::RolePanel, QStringLiteral("slot %1 -> %2").arg(slot).arg(id));
}

void RolePanel::onNameEdited(int slot, QLineEdit* name)
{
    if (m_rebuilding)
        return;
    CompanionHub* hub = CompanionHub::instance();
    if (!hub->widgetForSlot(slot)) {
        rebuild();
        return;
    }
    const QString newName = name->text().trimmed();
    if (newName == hub->slotName(slot, QString()))
        return;
    hub->setSlotName(slot, newName);
    logInfo(LogCategory::RolePanel, QStringLiteral("slot %1 renamed").arg(slot));
}

void RolePanel::onSizeSettled(int slot, QSlider* size)
{
    if (m_rebuilding)
        return;
    const int snapped = ((size->value() + 2) / 5) * 5;
    if (snapped != size->value())
        size->setValue(snapped);
    CompanionHub* hub = CompanionHub::instance();
    if (!hub->widgetForSlot(slot)) {
        rebuild();
        return;
    }
    if (hub->slotSize(slot, -1) == snapped)
        return;
    hub->setSlotSize(slot, snapped);
    logInfo(LogCategory::RolePanel, QStringLiteral("slot %1 size %2").arg(slot).arg(snapped));
}

void RolePanel::onRemove(int slot)
{
    if (!CompanionHub::instance()->removeSlot(slot)) {
        m_statusLabel->setText(text(Texts::RoleKeepOne));
        return;
    }
    logInfo(LogCategory::RolePanel, QStringLiteral("slot %1 removed").arg(slot));
    rebuild();
}

void RolePanel::applyAllSize()
{
    const int v = m_allSize->value();
    Core::ConfigManager::instance()->setCharacterSize(v);
    CompanionHub* hub = CompanionHub::instance();
    for (const RoleRow& row : m_rows) {
        if (row.slotId < 0)
            continue;
        hub->setSlotSize(row.slotId, v);
        const QSignalBlocker blocker(row.size);
        row.size->setValue(v);
        row.sizeLabel->setText(percent(v));
    }
    logInfo(LogCategory::RolePanel, QStringLiteral("all slots size -> %1").arg(v));
}

void RolePanel::onAddChosen(int index)
{
    if (m_rebuilding)
        return;
    const QString id = m_addCombo->itemData(index).toString();
    if (id.isEmpty())
        return;
    const int slot = CompanionHub::instance()->addSlot(-1, id);
    if (slot < 0) {
        m_statusLabel->setText(text(Texts::RoleFull));
        m_addCombo->setCurrentIndex(0);
        return;
    }
    logInfo(LogCategory::RolePanel, QStringLiteral("addSlot: %1 -> slot %2").arg(id).arg(slot));
    QTimer::singleShot(0, this, [this, id] {
        rebuild();
        m_statusLabel->setText(text(Texts::RoleAdded).arg(characterName(id)));
    });
}
