#include "selftest/LateWalks.h"

#include "core/ConfigManager.h"
#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/RolePanel.h"
#include "selftest/SpikeSteps.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <functional>

namespace {

constexpr int DriveLevel = 2;
constexpr int SizeCap = 130;
constexpr int SizeAsked = 115;
constexpr int SizeOverCap = 190;
constexpr int AllSize = 85;
const QString Follow = QStringLiteral("<follow>");

Desktop::CompanionHub* hub()
{
    return Desktop::CompanionHub::instance();
}

// A slot without a name of its own, stored empty or not at all, follows its character's name.
QString nameOf(int slot)
{
    const QString name = hub()->slotName(slot, Follow);
    return name.isEmpty() ? Follow : name;
}

void shot(QWidget* panel, const QString& label)
{
    QPixmap picture(panel->size());
    picture.fill(Qt::white);
    panel->render(&picture, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    const QString path = SelfTest::outputPath(QStringLiteral("rolepanel_%1.png").arg(label));
    logInfo(LogCategory::SpikeRole, picture.save(path, "PNG")
                                        ? QStringLiteral("shot %1 %2x%3").arg(label).arg(picture.width()).arg(
                                              picture.height())
                                        : QStringLiteral("SAVE FAILED"));
}

QString windowSize(int slot)
{
    const Desktop::CharacterWidget* widget = hub()->widgetForSlot(slot);
    return widget ? QStringLiteral("%1x%2").arg(widget->width()).arg(widget->height()) : QStringLiteral("-1x-1");
}

void dump(const QString& label)
{
    QStringList entries;
    for (int slot : hub()->slotIds()) {
        entries << QStringLiteral("slot%1 pet=%2 size=%3 name=%4 win=%5")
                       .arg(slot)
                       .arg(hub()->slotPet(slot))
                       .arg(hub()->slotSize(slot, -1))
                       .arg(nameOf(slot), windowSize(slot));
    }
    logInfo(LogCategory::SpikeRole, QStringLiteral("%1 petCount=%2 | %3")
                                        .arg(label)
                                        .arg(hub()->petWidgets().size())
                                        .arg(entries.join(QStringLiteral(" ; "))));
}

// Lets the panel's own timers and deferred rebuilds run.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <typename T>
T* find(QWidget* panel, const char* name, int slot)
{
    T* found = nullptr;
    for (T* child : panel->findChildren<T*>(QLatin1String(name))) {
        bool ok = false;
        if (child->property("slotId").toInt(&ok) == slot && ok)
            found = child;
    }
    return found;
}

void missing(const char* text)
{
    logError(LogCategory::SpikeRole, QLatin1String(text));
}

void setSliderAndSettle(QSlider* slider, int value, int ms)
{
    slider->setValue(value);
    settle(ms);
}

void resizeSlot(QWidget* panel, int slot)
{
    QSlider* size = find<QSlider>(panel, "roleSize", slot);
    if (!size) {
        missing("no size slider for this slot");
        return;
    }
    setSliderAndSettle(size, SizeAsked, 700);
    logInfo(LogCategory::SpikeRole,
            QStringLiteral("1-size slider=115 hubSize=%1").arg(hub()->slotSize(slot, -1)));
    size = find<QSlider>(panel, "roleSize", slot);
    if (!size)
        return;
    logInfo(LogCategory::SpikeRole,
            QStringLiteral("1b-range min=%1 max=%2").arg(size->minimum()).arg(size->maximum()));
    setSliderAndSettle(size, SizeOverCap, 700);
    logInfo(LogCategory::SpikeRole, QStringLiteral("1b-cap asked=190 slider=%1 hubSize=%2 (want %3)")
                                        .arg(size ? size->value() : -1)
                                        .arg(hub()->slotSize(slot, -1))
                                        .arg(SizeCap));
    dump(QStringLiteral("1b-after-cap"));
    shot(panel, QStringLiteral("1b-cap"));
    if (QSlider* again = find<QSlider>(panel, "roleSize", slot))
        setSliderAndSettle(again, SizeAsked, 700);
}

void renameSlot(QWidget* panel, int slot)
{
    QLineEdit* name = find<QLineEdit>(panel, "roleName", slot);
    if (!name) {
        missing("no name field for this slot");
        return;
    }
    name->setText(QStringLiteral("SPIKE_NAME"));
    emit name->editingFinished();
    settle(200);
    logInfo(LogCategory::SpikeRole,
            QStringLiteral("2-rename hubName=%1 (want SPIKE_NAME)").arg(nameOf(slot)));
    if (QLineEdit* again = find<QLineEdit>(panel, "roleName", slot)) {
        again->setText(QString());
        emit again->editingFinished();
    }
    settle(200);
    logInfo(LogCategory::SpikeRole, QStringLiteral("3-clear hubName=%1 (want <follow>)").arg(nameOf(slot)));
}

void resizeAll(QWidget* panel)
{
    QSlider* all = panel->findChild<QSlider*>(QStringLiteral("roleAllSize"));
    if (!all) {
        missing("no all-size slider found");
        return;
    }
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const int before = config->read(Core::Keys::characterSize);
    setSliderAndSettle(all, AllSize, 700);
    logInfo(LogCategory::SpikeRole, QStringLiteral("3b-all slider=85 globalBefore=%1 globalNow=%2 (want 85)")
                                        .arg(before)
                                        .arg(config->read(Core::Keys::characterSize)));
    QStringList sizes;
    for (int slot : hub()->slotIds())
        sizes << QStringLiteral("slot%1=%2/%3").arg(slot).arg(hub()->slotSize(slot, -1)).arg(windowSize(slot));
    logInfo(LogCategory::SpikeRole,
            QStringLiteral("3b-all sizes %1 (every slot must read 85)").arg(sizes.join(QLatin1Char(' '))));
    dump(QStringLiteral("3b-after-all"));
    shot(panel, QStringLiteral("3b-all"));
    if (QSlider* again = panel->findChild<QSlider*>(QStringLiteral("roleAllSize")))
        setSliderAndSettle(again, SizeAsked, 700);
}

void removeAndAddBack(QWidget* panel, int slot)
{
    const QString character = hub()->slotPet(slot);
    QPushButton* remove = find<QPushButton>(panel, "roleRemove", slot);
    if (!remove) {
        missing("no remove button for this slot");
    } else {
        remove->click();
        settle(600);
        dump(QStringLiteral("4-after-remove"));
        shot(panel, QStringLiteral("4-removed"));
    }
    QComboBox* add = panel->findChild<QComboBox*>(QStringLiteral("roleAdd"));
    if (!add) {
        missing("no add box found");
        return;
    }
    const int index = add->findData(character, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    logInfo(LogCategory::SpikeRole, QStringLiteral("5-add %1 at index %2 of %3").arg(character).arg(index).arg(add->count()));
    if (index <= 0)
        return;
    const bool invoked = QMetaObject::invokeMethod(add, "activated", Qt::DirectConnection, Q_ARG(int, index));
    logInfo(LogCategory::SpikeRole, invoked ? QStringLiteral("5-invoke ok") : QStringLiteral("5-invoke FAILED"));
    settle(900);
    dump(QStringLiteral("5-after-add"));
    shot(panel, QStringLiteral("5-added"));
}

void chooseSpecies(QComboBox* species, int index)
{
    species->setCurrentIndex(index);
    emit species->activated(index);
}

void swapSpecies(QWidget* panel, int slot)
{
    QComboBox* species = find<QComboBox>(panel, "roleSpecies", slot);
    if (!species) {
        missing("no species combo for this slot");
        return;
    }
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QString own = hub()->slotPet(slot);
    const QString global = config->read(Core::Keys::currentCharacter);
    QStringList offered;
    for (int i = 0; i < species->count(); ++i)
        offered << species->itemData(i).toString();
    int target = -1;
    for (int i = 0; i < offered.size() && target < 0; ++i) {
        if (offered.at(i) != own && offered.at(i) != global)
            target = i;
    }
    for (int i = 0; i < offered.size() && target < 0; ++i) {
        if (offered.at(i) != own)
            target = i;
    }
    logInfo(LogCategory::SpikeRole,
            QStringLiteral("6-species offered=[%1] globalCurrent=%2").arg(offered.join(QLatin1Char(',')), global));
    if (target < 0) {
        logInfo(LogCategory::SpikeRole, QStringLiteral("6-species nothing to swap to"));
        return;
    }
    chooseSpecies(species, target);
    settle(800);
    logInfo(LogCategory::SpikeRole,
            QStringLiteral("6-swap hubPet=%1 (want %2) globalCurrent=%3 (want %4)")
                .arg(hub()->slotPet(slot), offered.at(target), config->read(Core::Keys::currentCharacter), global));
    shot(panel, QStringLiteral("6-swapped"));
    if (QComboBox* again = find<QComboBox>(panel, "roleSpecies", slot)) {
        const int back = again->findData(own);
        if (back >= 0)
            chooseSpecies(again, back);
        settle(800);
        logInfo(LogCategory::SpikeRole,
                QStringLiteral("6-swap-back hubPet=%1 (want %2) globalCurrent=%3")
                    .arg(hub()->slotPet(slot), own, config->read(Core::Keys::currentCharacter)));
    }
}

} // namespace

void spikeRolePanel(MainWindow*)
{
    const int level = Env::integer(Env::RolePanelSpike);
    QPointer<RolePanel> panel = new RolePanel(nullptr);
    panel->setAttribute(Qt::WA_DontShowOnScreen);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->show();
    QCoreApplication::processEvents();
    shot(panel, QStringLiteral("idle"));
    if (level >= DriveLevel) {
        dump(QStringLiteral("0-start"));
        if (hub()->petWidgets().size() < 2) {
            missing("need 2 on-screen pets to drive");
        } else {
            const int slot = hub()->slotIds().last();
            logInfo(LogCategory::SpikeRole, QStringLiteral("driving slot %1").arg(slot));
            // The waits run the event loop, so every step first asks whether the panel is still there.
            const QList<std::function<void(QWidget*, int)>> steps{resizeSlot, renameSlot,
                                                                  [](QWidget* p, int) { resizeAll(p); },
                                                                  removeAndAddBack, swapSpecies};
            for (const auto& step : steps) {
                if (panel)
                    step(panel, slot);
            }
            if (panel)
                shot(panel, QStringLiteral("final"));
        }
    }
    if (panel)
        panel->close();
}
