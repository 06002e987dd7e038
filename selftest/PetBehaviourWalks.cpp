#include "selftest/LateWalks.h"

#include "animation/AnimationController.h"
#include "animation/PetConfig.h"
#include "core/Logger.h"
#include "effects/BoxBurst.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "selftest/SpikeSteps.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using Desktop::PetAction;
using Pet = QPointer<Desktop::CharacterWidget>;

constexpr int KeeperTickMs = 1000;
constexpr int KeeperIdleTicks = 8;

Desktop::CharacterWidget* petOf(MainWindow* host, const QString& category)
{
    Desktop::CharacterWidget* pet = host ? host->characterWidget() : nullptr;
    if (!pet)
        logInfo(category, QStringLiteral("no characterWidget"));
    return pet;
}

// How long the sleep walk waits for the glyphs to show, or the pet to hide.
constexpr int GlyphsDeadlineMs = 5000;

QString sleepEffectState(const Pet& pet)
{
    if (!pet)
        return QStringLiteral("no-pet");
    const QWidget* zzz = pet->findChild<QWidget*>(QStringLiteral("sleepZzz"));
    if (!zzz)
        return QStringLiteral("absent");
    return zzz->isVisible() ? QStringLiteral("visible") : QStringLiteral("hidden");
}

void logSleepEffect(const QString& label, const Pet& pet)
{
    logInfo(LogCategory::SpikeHideBubble, QStringLiteral("%1: petVisible=%2 zzz=%3")
                                              .arg(label)
                                              .arg(pet && pet->isVisible() ? 1 : 0)
                                              .arg(sleepEffectState(pet)));
}

void sendEvent(const Pet& pet, QEvent::Type type)
{
    if (!pet)
        return;
    QEvent event(type);
    QApplication::sendEvent(pet, &event);
}

void clickPet(const Pet& pet)
{
    if (!pet)
        return;
    const QPoint global = pet->frameGeometry().center();
    const QPoint local = pet->mapFromGlobal(global);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pet, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pet, &release);
}

void logSaved(const QString& category, bool saved, const QString& path)
{
    logInfo(category, saved ? QStringLiteral("wrote ") + path : QStringLiteral("SAVE FAILED"));
}

// The whole primary screen, while the pet is there.
void grabSnooze(const Pet& pet, const QString& label)
{
    if (!pet)
        return;
    const QString path = SelfTest::outputPath(QStringLiteral("snooze_%1.png").arg(label));
    logSaved(LogCategory::SpikeSnooze, spikeGrabPrimaryScreen(path), path);
}

// The pet widget alone in widget mode, else the whole primary screen.
void grabFilm(const Pet& pet, bool widgetMode, const QString& label)
{
    if (!pet)
        return;
    const QString path =
        SelfTest::outputPath((widgetMode ? QStringLiteral("explorew_") : QStringLiteral("explore_")) + label +
                             QStringLiteral(".png"));
    const bool saved = widgetMode ? pet->grab().save(path, "PNG") : spikeGrabPrimaryScreen(path);
    logSaved(LogCategory::SpikeExplore, saved, path);
}

struct TimedStep
{
    int ms;
    std::function<void()> run;
};

// Precise: a coarse timer may fire a long step hundreds of ms early and film steps together.
void schedule(MainWindow* host, const QVector<TimedStep>& steps)
{
    for (const TimedStep& step : steps)
        QTimer::singleShot(step.ms, Qt::PreciseTimer, host, step.run);
}

QVector<TimedStep> snoozeTimetable(const QString& mode, const Pet& pet)
{
    auto grab = [pet](const QString& label) { return [pet, label] { grabSnooze(pet, label); }; };
    auto enter = [pet] { sendEvent(pet, QEvent::Enter); };
    auto leave = [pet] { sendEvent(pet, QEvent::Leave); };
    auto then = [](std::function<void()> a, std::function<void()> b) { return [a, b] { a(); b(); }; };
    if (mode == QLatin1String("1")) {
        return {{4000, then(grab(QStringLiteral("t0_sleep")), enter)},
                {4700, grab(QStringLiteral("t1_peek"))},
                {5300, then(leave, grab(QStringLiteral("t2_leave")))},
                {9200, enter},
                {11000, grab(QStringLiteral("t3_waking"))},
                {14500, grab(QStringLiteral("t4_awake"))},
                {16500, grab(QStringLiteral("t5_idle"))}};
    }
    if (mode == QLatin1String("2")) {
        return {{4000, grab(QStringLiteral("m2_t0_sleep"))},
                {5000, then(enter, grab(QStringLiteral("m2_t1_peek")))},
                {5600, then(leave, grab(QStringLiteral("m2_t2_leave0")))},
                {5800, grab(QStringLiteral("m2_t3_leave200"))},
                {6400, grab(QStringLiteral("m2_t4_leave800"))},
                {8000, grab(QStringLiteral("m2_t5_leave2400"))},
                {9600, grab(QStringLiteral("m2_t6_leave4000"))},
                {11000, enter},
                {11800, then([pet] { clickPet(pet); }, grab(QStringLiteral("m2_t7_click")))},
                {12600, grab(QStringLiteral("m2_t8_click_waking"))},
                {16200, grab(QStringLiteral("m2_t9_click_awake"))}};
    }
    if (mode == QLatin1String("4")) {
        return {{5000, grab(QStringLiteral("m4_t0_sleep"))},
                {5600, enter},
                {6300, grab(QStringLiteral("m4_t1_peek"))},
                {6800, leave},
                {7000, grab(QStringLiteral("m4_t2_back200"))},
                {7600, grab(QStringLiteral("m4_t3_back1000"))},
                {9200, grab(QStringLiteral("m4_t4_back2600"))},
                {11500, grab(QStringLiteral("m4_t5_back5000"))}};
    }
    return {};
}

// Puts the pet back to sleep once the pointer has stayed off it for a while and it woke up.
void startSnoozeKeeper(MainWindow* host, const Pet& pet, PetAction pose)
{
    auto* timer = new QTimer(host);
    timer->setInterval(KeeperTickMs);
    auto idle = std::make_shared<int>(0);
    auto warned = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, timer, [pet, pose, idle, warned] {
        if (!pet)
            return;
        if (pet->underMouse()) {
            *idle = 0;
            return;
        }
        if (++*idle < KeeperIdleTicks)
            return;
        bool snoozing = false;
        if (!QMetaObject::invokeMethod(pet.data(), "isSnoozing", Qt::DirectConnection,
                                       Q_RETURN_ARG(bool, snoozing))) {
            if (!*warned) {
                *warned = true;
                logInfo(LogCategory::SpikeSnooze, QStringLiteral("isSnoozing not invokable -> 维持器停用"));
            }
            return;
        }
        if (snoozing)
            return;
        *idle = 0;
        logInfo(LogCategory::SpikeSnooze, QStringLiteral("re-pose sleep (you can test again)"));
        pet->playAction(pose, 0);
    });
    timer->start();
}

// The corgi's explore-box sheet in the character folder beside the program, as its configuration names it.
QString corgiExploreOpenSheet()
{
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/resources/pets/corgi/config.json");
    std::unique_ptr<Desktop::PetConfig> config(Desktop::PetConfig::loadFile(file, QStringLiteral("corgi"), nullptr));
    if (!config)
        return QString();
    const QString sheet = config->sprites().value(PetAction::ExploreOpen).sheet;
    return sheet.isEmpty() ? QString() : QDir::cleanPath(config->baseDir() + QLatin1Char('/') + config->spriteDir()
                                                         + QLatin1Char('/') + sheet);
}

} // namespace

void spikeHideBubble(MainWindow* host)
{
    Desktop::CharacterWidget* found = petOf(host, LogCategory::SpikeHideBubble);
    if (!found) {
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        return;
    }
    const Pet pet(found);
    QObject* app = QCoreApplication::instance();
    // Each step waits for what it looks at, up to a deadline. The pet lies down once what it plays
    // at start has ended (a greeting outranks the pose, which would be dropped); the glyphs come a
    // while after it lies down, later on a loaded machine, and come back as it shows again.
    const auto idle = [pet] {
        return !pet || !pet->animation() || pet->animation()->currentAction() == PetAction::IdleBreath;
    };
    const auto glyphsShown = [pet] {
        return !pet || (pet->isVisible() && sleepEffectState(pet) == QLatin1String("visible"));
    };
    const auto afterShow = [pet](bool) {
        logSleepEffect(QStringLiteral("after show"), pet);
        if (pet)
            pet->playAction(PetAction::IdleBreath, 0);
        QTimer::singleShot(800, &QCoreApplication::quit);
    };
    const auto afterHide = [app, pet, glyphsShown, afterShow](bool) {
        logSleepEffect(QStringLiteral("after hide"), pet);
        Desktop::CompanionHub::instance()->showAllPets();
        spikePollUntil(app, glyphsShown, GlyphsDeadlineMs, afterShow);
    };
    const auto asleep = [app, pet, afterHide](bool) {
        logSleepEffect(QStringLiteral("asleep"), pet);
        Desktop::CompanionHub::instance()->hideAllPets();
        spikePollUntil(app, [pet] { return !pet || !pet->isVisible(); }, GlyphsDeadlineMs, afterHide);
    };
    spikePollUntil(app, idle, GlyphsDeadlineMs, [app, pet, glyphsShown, asleep](bool) {
        if (pet)
            pet->playAction(PetAction::SleepStart, 0);
        logInfo(LogCategory::SpikeHideBubble, QStringLiteral("pose sleep_start"));
        spikePollUntil(app, glyphsShown, GlyphsDeadlineMs, asleep);
    });
}

void spikeSnooze(MainWindow* host, const QString& mode)
{
    Desktop::CharacterWidget* found = petOf(host, LogCategory::SpikeSnooze);
    if (!found)
        return;
    const Pet pet(found);
    const bool autoSleep = mode == QLatin1String("4");
    const PetAction pose = autoSleep ? PetAction::IdleSleep : PetAction::SleepStart;
    pet->playAction(pose, 0);
    logInfo(LogCategory::SpikeSnooze, autoSleep ? QStringLiteral("pose idle_sleep (auto sleep)")
                                                : QStringLiteral("pose sleep_start (no nap owner)"));
    schedule(host, snoozeTimetable(mode, pet));
    if (autoSleep || mode == QLatin1String("3"))
        startSnoozeKeeper(host, pet, pose);
}

void spikePaperPlane(MainWindow* host)
{
    Desktop::CharacterWidget* pet = petOf(host, LogCategory::SpikePaperPlane);
    if (!pet)
        return;
    pet->toys().startPaperPlane();
    logInfo(LogCategory::SpikePaperPlane, QStringLiteral("aim layer requested"));
}

void spikeExplore(MainWindow* host, bool widgetMode)
{
    Desktop::CharacterWidget* found = petOf(host, LogCategory::SpikeExplore);
    if (!found)
        return;
    const Pet pet(found);
    auto film = [pet, widgetMode](const char* label) {
        const QString name = QLatin1String(label);
        return [pet, widgetMode, name] { grabFilm(pet, widgetMode, name); };
    };
    schedule(host, {{2500, [pet] { if (pet) pet->playAction(PetAction::IdleBreath, 0); }},
                    {3000,
                     [pet] {
                         if (pet)
                             logInfo(LogCategory::SpikeExplore,
                                     QStringLiteral("startExplore -> %1").arg(pet->explore().start(true) ? 1 : 0));
                     }},
                    {3400, film("t0_leaving")},
                    {7500, film("t1_away")},
                    {7800,
                     [pet] {
                         logInfo(LogCategory::SpikeExplore, QStringLiteral("finishExplore(early=0)"));
                         if (pet)
                             pet->explore().returnHome(false);
                     }},
                    {10600, film("t2_box_carry")},
                    {11000,
                     [pet] {
                         if (!pet)
                             return;
                         logInfo(LogCategory::SpikeExplore, QStringLiteral("openExploreBox (artReady=%1)")
                                                                .arg(pet->explore().canOpenBox() ? 1 : 0));
                         pet->explore().openBox();
                     }},
                    {11050, film("t3_open0")},
                    {11300, film("t4_open300")},
                    {11600, film("t5_open600")},
                    {12000, film("t6_open1000")},
                    {12400, [pet] { sendEvent(pet, QEvent::Enter); }},
                    {12500, [pet] { sendEvent(pet, QEvent::Leave); }},
                    {12600, film("t7_open1600")},
                    {13200, film("t8_open2200_afterhover")},
                    {14300, film("t9_released")}});
    QTimer::singleShot(15500, QCoreApplication::instance(), &QCoreApplication::quit);
}

void spikeExploreFilm(MainWindow* host)
{
    Desktop::CharacterWidget* pet = petOf(host, LogCategory::SpikeExplore);
    if (!pet)
        return;
    const QRect rect = pet->frameGeometry();
    logInfo(LogCategory::SpikeExplore, QStringLiteral("film petRect=%1,%2 %3x%4")
                                           .arg(rect.x())
                                           .arg(rect.y())
                                           .arg(rect.width())
                                           .arg(rect.height()));
    Desktop::BoxBurst::film(rect, corgiExploreOpenSheet(), SelfTest::outputPath(QStringLiteral("exploreburst_")));
    QTimer::singleShot(300, QCoreApplication::instance(), &QCoreApplication::quit);
}
