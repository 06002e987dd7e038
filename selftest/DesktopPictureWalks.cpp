// The windows as the desktop shows them: the nest expanded a second time, the food drop and paper
// plane overlays over two small windows of the program, and the celebration. Every picture is cut
// from a grab of the screen, so it holds what the X server (or the compositing manager) made of
// the windows' shapes and alpha, not the windows' own paint. Then clicks as a person makes them
// (through xdotool, so the window manager sees them): on the pet under the dimmed screen, on a
// clear corner of the pet over a plain window, on the nest where the pet's margin covers it; and a
// bubble, whose rounded corners must show the desktop.
#include "selftest/LateWalks.h"

#include "command/BrightnessOverlay.h"
#include "core/Logger.h"
#include "effects/CelebrationOverlay.h"
#include "effects/FoodDropOverlay.h"
#include "effects/PaperPlaneOverlay.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/NestWidget.h"
#include "platform/WindowStack.h"
#include "selftest/SpikeSteps.h"
#include "ui/BubbleLook.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <functional>
#include <memory>

namespace {

constexpr int FoldMs = 500;
constexpr int SettleMs = 700;
constexpr int CelebrationPeakMs = 900;
constexpr int CelebrationGoneMs = 3700;
// Screen pixels this far from the window's own paint (per channel) still count as shown.
constexpr int Tolerance = 24;
// The two small windows stand here, clear of the pet and its nest.
const QPoint BadgeAt(300, 200);
const QPoint PillAt(360, 206);
constexpr int PillStep = 30;
constexpr int ClearAroundPx = 6;

const QString& category = LogCategory::SpikeDesktop;

QImage screenPart(const QRect& area)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

void save(const QImage& picture, const QString& name)
{
    const QString path = SelfTest::outputPath(name);
    logInfo(category, picture.save(path, "PNG") ? QStringLiteral("wrote ") + path : QStringLiteral("SAVE FAILED ") + path);
}

bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= Tolerance && qAbs(qGreen(a) - qGreen(b)) <= Tolerance
           && qAbs(qBlue(a) - qBlue(b)) <= Tolerance;
}

// The area of `window` that other windows of the program cover (the pet standing before its nest,
// a bubble or a toast passing by), apart from the overlays and the `kept` windows.
QRegion coveredByOthers(const QWidget* window, const QList<const QWidget*>& kept = {})
{
    QRegion covered;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || kept.contains(other) || !other->isVisible()
            || !other->geometry().intersects(window->geometry()))
            continue;
        const QString name = other->objectName();
        if (name == QLatin1String("foodDropOverlay") || name == QLatin1String("paperPlaneOverlay"))
            continue;
        logInfo(category, QStringLiteral("%1 covered by %2 (%3)")
                              .arg(window->objectName(), name, QString::fromLatin1(other->metaObject()->className())));
        covered += other->geometry().translated(-window->geometry().topLeft());
    }
    return covered;
}

// A window as the screen shows it, where it paints opaque pixels no other window covers; the rest
// is left transparent, so two desktops' pictures compare pixel by pixel.
void filmWindow(QWidget* window, const QString& label, const QString& name)
{
    const QImage painted = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage screen = screenPart(window->geometry());
    // Parts beyond the screen's edge are nowhere to be seen.
    QRegion covered = coveredByOthers(window);
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        covered += QRegion(window->rect()).subtracted(primary->geometry().translated(-window->geometry().topLeft()));
    QImage shown(painted.size(), QImage::Format_ARGB32);
    shown.fill(Qt::transparent);
    int paintedPixels = 0;
    int shownPixels = 0;
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            const QRgb own = painted.pixel(x, y);
            if (qAlpha(own) < 255 || covered.contains(QPoint(x, y)))
                continue;
            ++paintedPixels;
            const QRgb seen = screen.pixel(x, y);
            shown.setPixel(x, y, seen);
            shownPixels += near(own, seen) ? 1 : 0;
        }
    }
    logInfo(category, QStringLiteral("%1 %2x%3: %4 of %5 painted pixels shown")
                          .arg(label)
                          .arg(window->width())
                          .arg(window->height())
                          .arg(shownPixels)
                          .arg(paintedPixels));
    save(shown, name);
}

// Two windows of the kinds that float beside a pet: a translucent badge cut to its drawing and an
// opaque pill like the letter button.
struct SmallWindows
{
    std::unique_ptr<QToolButton> badge{Desktop::BubbleLook::makeFloatingButton(QStringLiteral("walkBadge"), true)};
    std::unique_ptr<QToolButton> pill{Desktop::BubbleLook::makeFloatingButton(QStringLiteral("walkPill"), false)};

    SmallWindows()
    {
        badge->setStyleSheet(QStringLiteral("QToolButton { background: #4a90d9; color: #fff; border: none; "
                                            "border-radius: 14px; font-weight: bold; }"));
        badge->setText(QStringLiteral("3"));
        badge->setFixedSize(28, 28);
        pill->setStyleSheet(QStringLiteral("QToolButton { background: #FF3B30; color: #fff; border: none; "
                                           "border-radius: 10px; font-size: 11px; font-weight: bold; "
                                           "padding: 3px 10px; }"));
        pill->setText(QStringLiteral("✉ 2"));
        pill->adjustSize();
        badge->move(BadgeAt);
        pill->move(PillAt);
        badge->show();
        pill->show();
        Desktop::BubbleLook::cutToPaintedPixels(badge.get());
        badge->raise();
        pill->raise();
    }

    // The pill moves to the other of its two places; the badge comes up anew beside it.
    void step()
    {
        pill->move(pill->pos() == PillAt ? PillAt + QPoint(PillStep, 0) : PillAt);
        badge->hide();
        badge->move(badge->pos() == BadgeAt ? BadgeAt + QPoint(0, PillStep) : BadgeAt);
        badge->show();
        Desktop::BubbleLook::cutToPaintedPixels(badge.get());
    }

    // Their own opaque pixels in `shot` of area(); the desktop around them differs from one
    // desktop to another (a compositing manager paints the bare root grey).
    QImage windowsPart(const QImage& shot) const
    {
        QImage kept(shot.size(), QImage::Format_ARGB32);
        kept.fill(Qt::transparent);
        for (QToolButton* window : {badge.get(), pill.get()}) {
            const QImage own = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            const QPoint at = window->pos() - area().topLeft();
            const QRegion covered = coveredByOthers(window, {badge.get(), pill.get()});
            for (int y = 0; y < own.height(); ++y) {
                for (int x = 0; x < own.width(); ++x) {
                    if (qAlpha(own.pixel(x, y)) == 255 && shot.valid(at.x() + x, at.y() + y)
                        && !covered.contains(QPoint(x, y)))
                        kept.setPixel(at.x() + x, at.y() + y, shot.pixel(at.x() + x, at.y() + y));
                }
            }
        }
        return kept;
    }

    QRect area() const
    {
        const QRect pills(PillAt, pill->size() + QSize(PillStep, 0));
        const QRect badges(BadgeAt, badge->size() + QSize(0, PillStep));
        return badges.united(pills).adjusted(-8, -8, 8, 8);
    }
};

// A press and release as the X server gets them from a person's mouse.
void click(const QPoint& at, int button)
{
    const int code = QProcess::execute(QStringLiteral("xdotool"),
                                       {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                        QStringLiteral("click"), QString::number(button)});
    logInfo(category, QStringLiteral("click %1 at %2,%3: xdotool %4").arg(button).arg(at.x()).arg(at.y()).arg(code));
}

// The first point of `window`'s own picture, scanned from its centre outwards along rows, whose
// alpha `wanted` accepts; null when none.
QPoint pixelWhere(QWidget* window, const QRect& within, const std::function<bool(int alpha)>& wanted)
{
    const QImage own = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRect area = within.intersected(own.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (wanted(qAlpha(own.pixel(x, y))))
                return window->geometry().topLeft() + QPoint(x, y);
        }
    }
    return {};
}

// A plain window of the walk's own under the pet's corner, noting the presses that reach it.
class PressNote : public QWidget
{
public:
    PressNote() { setObjectName(QStringLiteral("walkPressNote")); }
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        QWidget::mousePressEvent(event);
    }
};

// Where `window` lies in the desktop's stacking of the program's windows, 0 on top; -1 when absent.
int stackIndex(const QWidget* window)
{
    return int(Platform::WindowStack::ownTopmostTopDown().indexOf(quint64(window->winId())));
}

// How many pixels of `after` differ from `before`, apart from those in `skipped`.
int changedPixels(const QImage& before, const QImage& after, const QRegion& skipped = {})
{
    if (before.size() != after.size())
        return before.width() * before.height();
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x)
            changed += near(before.pixel(x, y), after.pixel(x, y)) || skipped.contains(QPoint(x, y)) ? 0 : 1;
    }
    return changed;
}

void compareWithBefore(const QString& name, const QImage& before, const QRect& area, const QImage& after,
                       const QRegion& skipped = {})
{
    logInfo(category, QStringLiteral("%1: %2 of %3 pixels changed")
                          .arg(name)
                          .arg(changedPixels(before, after, skipped))
                          .arg(area.width() * area.height()));
}

// The program's other windows over `area` (the pet goes on breathing under an overlay).
QRegion othersOver(const QRect& area, const QString& overlay)
{
    QRegion others;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() != overlay)
            others += w->geometry().intersected(area).translated(-area.topLeft());
    }
    return others;
}

// One step after another on the host's clock, each its delay after the one before has run (a
// grab of the screen may take a while); the walk ends when the host goes.
class Steps : public std::enable_shared_from_this<Steps>
{
public:
    explicit Steps(QObject* context) : m_context(context) {}
    void then(int delayMs, std::function<void()> step)
    {
        m_queue.push_back({delayMs, std::move(step)});
        if (!m_waiting)
            next();
    }

private:
    void next()
    {
        m_waiting = !m_queue.empty();
        if (!m_waiting)
            return;
        QTimer::singleShot(m_queue.front().first, m_context, [self = shared_from_this()] {
            const std::function<void()> step = std::move(self->m_queue.front().second);
            self->m_queue.pop_front();
            step();
            self->next();
        });
    }

    QObject* m_context;
    std::deque<std::pair<int, std::function<void()>>> m_queue;
    bool m_waiting = false;
};

} // namespace

void spikeDesktopPictures(MainWindow* host)
{
    Desktop::CharacterWidget* pet = host->characterWidget();
    QPointer<Desktop::NestWidget> nest = pet ? pet->nest() : nullptr;
    logInfo(category, QStringLiteral("start: nest=%1").arg(nest ? 1 : 0));
    Desktop::CompanionHub* hub = Desktop::CompanionHub::instance();
    auto steps = std::make_shared<Steps>(host);
    auto windows = std::make_shared<std::unique_ptr<SmallWindows>>();
    auto shot = std::make_shared<QImage>();

    if (nest) {
        // The first expansion, folded again, then the one that must show the whole room.
        hub->setNestExpanded(true);
        steps->then(FoldMs, [hub] { hub->setNestExpanded(false); });
        steps->then(FoldMs, [hub] { hub->setNestExpanded(true); });
        steps->then(SettleMs, [nest] {
            if (nest)
                filmWindow(nest, QStringLiteral("nest expanded=%1").arg(nest->isExpanded() ? 1 : 0),
                           QStringLiteral("desk_nest.png"));
        });
        steps->then(0, [hub] { hub->setNestExpanded(false); });
    }

    QPointer<Desktop::CharacterWidget> petWindow = pet;
    steps->then(FoldMs, [petWindow] {
        if (petWindow)
            filmWindow(petWindow, QStringLiteral("pet"), QStringLiteral("desk_pet.png"));
    });
    // Each overlay opens right after a small window moved, as the letter button follows a walking
    // pet; once the overlay is shown, the screen must look as it does when it has gone again.
    steps->then(0, [windows] {
        *windows = std::make_unique<SmallWindows>();
        QCursor::setPos(QPoint(900, 600));
    });
    for (const QString& overlay : {QStringLiteral("fooddrop"), QStringLiteral("paperplane")}) {
        steps->then(SettleMs, [windows, overlay] {
            (*windows)->step();
            if (overlay == QLatin1String("fooddrop")) {
                QPixmap food(48, 48);
                food.fill(QColor(210, 150, 60));
                Desktop::FoodDropOverlay::start(food, QStringLiteral("food"), 48, 20000);
            } else {
                Desktop::PaperPlaneOverlay::aim(QPoint(700, 500), QStringLiteral("plane"), 40, 20000);
            }
        });
        steps->then(SettleMs, [windows, shot] { *shot = screenPart((*windows)->area()); });
        steps->then(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String("foodDropOverlay")
                    || w->objectName() == QLatin1String("paperPlaneOverlay"))
                    w->close();
            }
        });
        steps->then(SettleMs, [windows, shot, overlay] {
            // The screen under the overlay against the screen without it.
            compareWithBefore(overlay, screenPart((*windows)->area()), (*windows)->area(), *shot);
            save((*windows)->windowsPart(*shot), QStringLiteral("desk_%1.png").arg(overlay));
        });
    }
    steps->then(0, [windows] { windows->reset(); });

    // The celebration is compared where its window is, against the screen before it came.
    auto burst = std::make_shared<QRect>();
    auto screenBefore = std::make_shared<QImage>();
    // Where the program's windows stood before: the pet may have moved on since, uncovering it.
    auto othersBefore = std::make_shared<QRegion>();
    steps->then(FoldMs, [screenBefore, othersBefore] {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            *screenBefore = screenPart(screen->geometry());
            *othersBefore = othersOver(screen->geometry(), QStringLiteral("celebrationOverlay"))
                                .translated(screen->geometry().topLeft());
        }
        CelebrationOverlay::showCelebration();
    });
    const auto skippedOver = [othersBefore](const QRect& area) {
        return othersOver(area, QStringLiteral("celebrationOverlay"))
               + othersBefore->intersected(area).translated(-area.topLeft());
    };
    steps->then(CelebrationPeakMs, [shot, burst, screenBefore, skippedOver] {
        for (const QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("celebrationOverlay") && w->isVisible())
                *burst = w->geometry();
        }
        *shot = screenBefore->copy(*burst);
        const QImage now = screenPart(*burst);
        compareWithBefore(QStringLiteral("celebration"), *shot, *burst, now, skippedOver(*burst));
        save(now, QStringLiteral("desk_celebration.png"));
    });
    steps->then(CelebrationGoneMs - CelebrationPeakMs, [shot, burst, skippedOver] {
        compareWithBefore(QStringLiteral("celebration_end"), *shot, *burst, screenPart(*burst), skippedOver(*burst));
    });

    // Under the dimmed screen a right click on the pet still opens its menu.
    steps->then(FoldMs, [petWindow] {
        if (!petWindow)
            return;
        logInfo(category, QStringLiteral("dimmed to 50: %1").arg(BrightnessOverlay::instance()->setLevel(50)));
        const QPoint body = pixelWhere(petWindow, petWindow->rect().adjusted(60, 60, -60, -60),
                                       [](int alpha) { return alpha == 255; });
        QTimer::singleShot(SettleMs, petWindow, [body] { click(body, 3); });
    });
    steps->then(2 * SettleMs, [] {
        QWidget* menu = QApplication::activePopupWidget();
        logInfo(category, QStringLiteral("dimmed: menu opened=%1").arg(menu ? 1 : 0));
        if (menu)
            menu->close();
        BrightnessOverlay::instance()->setLevel(100);
    });

    // A click on a clear corner of the pet reaches the plain window below it.
    auto note = std::make_shared<std::unique_ptr<PressNote>>();
    steps->then(SettleMs, [petWindow, note] {
        if (!petWindow)
            return;
        const QRect corner(0, 0, 40, 40);
        *note = std::make_unique<PressNote>();
        (*note)->setGeometry(QRect(petWindow->geometry().topLeft(), corner.size()));
        (*note)->show();
        petWindow->raise();
        const QPoint clear = pixelWhere(petWindow, corner.adjusted(4, 4, -4, -4), [](int alpha) { return alpha == 0; });
        QTimer::singleShot(SettleMs, petWindow, [clear] { click(clear, 1); });
    });
    steps->then(2 * SettleMs, [note] {
        logInfo(category, QStringLiteral("clear corner: the window below took the press=%1").arg((*note)->presses > 0));
        note->reset();
    });

    // A click on the nest, where the pet's clear margin lies over it, expands it; after that and
    // after it folds again the nest lies below the pet.
    steps->then(SettleMs, [petWindow, nest, hub] {
        if (!petWindow || !nest || !nest->isVisible())
            return;
        hub->setNestExpanded(false);
        const QImage pet = petWindow->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage badge = nest->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QPoint petAt = petWindow->geometry().topLeft();
        const QPoint nestAt = nest->geometry().topLeft();
        // Clear round about, so the breathing pet does not reach the point by the time it is clicked.
        const auto clearAround = [&pet](const QPoint& onPet) {
            for (int dy = -ClearAroundPx; dy <= ClearAroundPx; ++dy) {
                for (int dx = -ClearAroundPx; dx <= ClearAroundPx; ++dx) {
                    const QPoint p = onPet + QPoint(dx, dy);
                    if (!pet.valid(p) || qAlpha(pet.pixel(p)) > 0)
                        return false;
                }
            }
            return true;
        };
        QPoint at;
        for (int y = 4; y < badge.height() - 4 && at.isNull(); ++y) {
            for (int x = 4; x < badge.width() - 4 && at.isNull(); ++x) {
                if (qAlpha(badge.pixel(x, y)) == 255 && clearAround(nestAt + QPoint(x, y) - petAt))
                    at = nestAt + QPoint(x, y);
            }
        }
        const bool underMargin = !at.isNull();
        if (!underMargin)
            at = nest->geometry().center();
        logInfo(category, QStringLiteral("nest click under the pet's margin=%1").arg(underMargin));
        click(at, 1);
    });
    steps->then(SettleMs, [petWindow, nest, hub] {
        if (!petWindow || !nest)
            return;
        logInfo(category, QStringLiteral("nest clicked: expanded=%1 below pet=%2")
                              .arg(hub->nestExpanded())
                              .arg(stackIndex(nest) > stackIndex(petWindow)));
        hub->setNestExpanded(false);
    });
    steps->then(SettleMs, [petWindow, nest] {
        if (petWindow && nest)
            logInfo(category, QStringLiteral("folded nest below pet=%1").arg(stackIndex(nest) > stackIndex(petWindow)));
    });

    // A bubble's rounded corners show the desktop behind them.
    steps->then(0, [petWindow, screenBefore] {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            *screenBefore = screenPart(screen->geometry());
        if (petWindow)
            petWindow->showBubble(QStringLiteral("圆角的气泡"));
    });
    steps->then(2 * SettleMs, [screenBefore] {
        QWidget* bubble = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("lineBubble") && w->isVisible())
                bubble = w;
        }
        if (!bubble)
            return;
        const QRect r = bubble->geometry();
        const QImage now = screenPart(r);
        const QImage before = screenBefore->copy(r);
        // A corner shows what was there before, or at least not the bubble's own fill: the pet
        // breathing behind a corner changes it between the two grabs.
        const QRgb fill = now.pixel(r.width() / 2, 4);
        int desktop = 0;
        for (const QPoint& corner : {QPoint(1, 1), QPoint(r.width() - 2, 1), QPoint(1, r.height() - 2),
                                     QPoint(r.width() - 2, r.height() - 2)})
            desktop += near(now.pixel(corner), before.pixel(corner)) || !near(now.pixel(corner), fill) ? 1 : 0;
        logInfo(category, QStringLiteral("bubble corners showing the desktop: %1 of 4").arg(desktop));
        save(now, QStringLiteral("desk_bubble.png"));
        logInfo(category, QStringLiteral("done"));
    });
    steps->then(200, [] { QCoreApplication::quit(); });
}
