// The windows as the desktop shows them: the nest expanded a second time, the food drop and paper
// plane overlays over two small windows of the program, and the celebration. Every picture is cut
// from a grab of the screen, so it holds what the X server (or the compositing manager) made of
// the windows' shapes and alpha, not the windows' own paint. Then clicks as a person makes them
// (through xdotool, so the window manager sees them): on the pet under the dimmed screen, on a
// clear corner of the pet over a plain window, on the nest where the pet's margin covers it; and a
// bubble, whose rounded corners must show the desktop. Where the pet and its nest stand after start
// and after full-screen programs, and how the program's windows stack.
#include "selftest/LateWalks.h"

#include "command/BrightnessOverlay.h"
#include "command/CommandInput.h"
#include "core/Logger.h"
#include "effects/CelebrationOverlay.h"
#include "effects/FoodDropOverlay.h"
#include "effects/PaperPlaneOverlay.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/NestWidget.h"
#include "pets/PetsTexts.h"
#include "platform/PetWindowFlags.h"
#include "platform/WindowFocus.h"
#include "platform/WindowStack.h"
#include "selftest/SpikeSteps.h"
#include "ui/BubbleLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QHash>
#include <QLineEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <deque>
#include <functional>
#include <memory>

namespace {

constexpr int FoldMs = 500;
constexpr int SettleMs = 700;
// How long a window may take to paint, or the screen to show what it painted, on a loaded machine
// (a compositing manager shows it only once it has had its turn).
constexpr int ShowDeadlineMs = 20000;
constexpr int LookAgainMs = 150;
// A window counts as on the screen once this share of its painted pixels shows there: all of the
// nest, and of the pet all but the outline that follows its breathing a frame behind.
constexpr double NestShownShare = 0.99;
constexpr double PetShownShare = 0.95;
// The screen counts as back as it was once no more than this share of its pixels differs.
constexpr double BackShare = 0.001;
// Screen pixels this far from the window's own paint (per channel) still count as shown.
constexpr int Tolerance = 24;
// The two small windows stand here, clear of the pet and its nest.
const QPoint BadgeAt(300, 200);
const QPoint PillAt(360, 206);
constexpr int PillStep = 30;
constexpr int ClearAroundPx = 6;

const QString& category = LogCategory::SpikeDesktop;

// Counts the paint events a window gets.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget* window) : QObject(window) { window->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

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
// a bubble or a toast passing by), apart from the overlays, the `kept` windows and those the desktop
// stacks below it (the pet under a bubble it says): a window whose place is not told may cover it.
QRegion coveredByOthers(const QWidget* window, const QList<const QWidget*>& kept = {})
{
    const QList<quint64> stack = Platform::WindowStack::ownTopmostTopDown();
    const int at = int(stack.indexOf(quint64(window->winId())));
    QRegion covered;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || kept.contains(other) || !other->isVisible()
            || !other->geometry().intersects(window->geometry()))
            continue;
        if (at >= 0 && stack.indexOf(quint64(other->winId())) > at)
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

struct Film
{
    QImage shown;
    int shownPixels = 0;
    int paintedPixels = 0;
    bool showsShare(double share) const { return paintedPixels > 0 && shownPixels >= paintedPixels * share; }
    bool betterThan(const Film& other) const
    {
        return qint64(shownPixels) * qMax(1, other.paintedPixels) > qint64(other.shownPixels) * qMax(1, paintedPixels);
    }
};

// A window as the screen shows it, where it paints opaque pixels no other window covers; the rest
// is left transparent, so two desktops' pictures compare pixel by pixel. The window paints its
// picture of now first, so the screen is measured against what it was last sent.
Film filmWindow(QWidget* window)
{
    window->repaint();
    const QImage painted = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage screen = screenPart(window->geometry());
    // Parts beyond the screen's edge are nowhere to be seen.
    QRegion covered = coveredByOthers(window);
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        covered += QRegion(window->rect()).subtracted(primary->geometry().translated(-window->geometry().topLeft()));
    Film film;
    film.shown = QImage(painted.size(), QImage::Format_ARGB32);
    film.shown.fill(Qt::transparent);
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            const QRgb own = painted.pixel(x, y);
            if (qAlpha(own) < 255 || covered.contains(QPoint(x, y)))
                continue;
            ++film.paintedPixels;
            const QRgb seen = screen.pixel(x, y);
            film.shown.setPixel(x, y, seen);
            film.shownPixels += near(own, seen) ? 1 : 0;
        }
    }
    return film;
}

// A floating window's cut against its own drawing at its current size: every opaque pixel lies
// inside its shape, and no clear pixel does where the window is cut (without a compositing
// manager). A window that stands still is also compared with the screen where nothing covers it.
void checkCut(QWidget* window, const QString& label, bool onScreen)
{
    if (!window || !window->isVisible())
        return;
    const QImage own = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRegion shape = Platform::windowShape(window);
    const QImage screen = onScreen ? screenPart(window->geometry()) : QImage();
    const QRegion covered = onScreen ? coveredByOthers(window) : QRegion();
    int painted = 0;
    int inside = 0;
    int clearInside = 0;
    int visible = 0;
    int shown = 0;
    for (int y = 0; y < own.height(); ++y) {
        for (int x = 0; x < own.width(); ++x) {
            const QRgb p = own.pixel(x, y);
            const bool inShape = shape.contains(QPoint(x, y));
            if (qAlpha(p) == 0)
                clearInside += inShape ? 1 : 0;
            if (qAlpha(p) < 255)
                continue;
            ++painted;
            inside += inShape ? 1 : 0;
            if (onScreen && !covered.contains(QPoint(x, y))) {
                ++visible;
                shown += near(p, screen.pixel(x, y)) ? 1 : 0;
            }
        }
    }
    logInfo(category, QStringLiteral("cut %1: %2 of %3 painted pixels inside the shape at %4x%5, %6 clear pixels inside")
                          .arg(label)
                          .arg(inside)
                          .arg(painted)
                          .arg(window->width())
                          .arg(window->height())
                          .arg(clearInside));
    if (onScreen)
        logInfo(category, QStringLiteral("shown %1: %2 of %3 painted pixels on the screen").arg(label).arg(shown).arg(visible));
}

QWidget* visibleWindow(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return w;
    }
    return nullptr;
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

void logChanged(const QString& name, int changed, const QRect& area)
{
    logInfo(category, QStringLiteral("%1: %2 of %3 pixels changed").arg(name).arg(changed).arg(area.width() * area.height()));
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

// The size each window of the program had as it was shown or last resized itself, which is the
// size it asked the desktop for; a window manager may give it another (a resize from the window
// system comes spontaneous).
class ShownSizes : public QObject
{
public:
    ShownSizes() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool asked = event->type() == QEvent::Show || (event->type() == QEvent::Resize && !event->spontaneous());
        if (asked && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            m_asked.insert(watched->objectName(), static_cast<QWidget*>(watched)->size());
        return false;
    }

    // Whether the shown windows of these names have the size they asked for, as the X server has
    // them: Qt keeps a fixed-size widget at its size whatever its window got.
    bool kept(const QStringList& names) const
    {
        bool kept = true;
        return !sizes(names, &kept).isEmpty() && kept;
    }

    void logKept(const QStringList& names) const
    {
        bool kept = true;
        const QStringList given = sizes(names, &kept);
        logInfo(category, QStringLiteral("windows at the size they asked=%1 (%2)")
                              .arg(kept && !given.isEmpty() ? 1 : 0)
                              .arg(given.join(QStringLiteral(", "))));
    }

private:
    // "name WxH of WxH" for each shown window of these names, the X server's size first.
    QStringList sizes(const QStringList& names, bool* kept) const
    {
        QStringList sizes;
        for (const QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !names.contains(w->objectName()) || !m_asked.contains(w->objectName()))
                continue;
            QProcess info;
            info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(quint64(w->winId()))});
            info.waitForFinished(3000);
            const QString text = QString::fromLatin1(info.readAllStandardOutput());
            const QSize given(QRegularExpression(QStringLiteral("Width: (\\d+)")).match(text).captured(1).toInt(),
                              QRegularExpression(QStringLiteral("Height: (\\d+)")).match(text).captured(1).toInt());
            const QSize asked = m_asked.value(w->objectName());
            *kept = *kept && given == asked;
            sizes << QStringLiteral("%1 %2x%3 of %4x%5")
                         .arg(w->objectName())
                         .arg(given.width())
                         .arg(given.height())
                         .arg(asked.width())
                         .arg(asked.height());
        }
        return sizes;
    }

    QHash<QString, QSize> m_asked;
};

// The program's shown windows that the window manager manages (_NET_CLIENT_LIST), with their ids
// as xprop takes them.
QList<std::pair<const QWidget*, QString>> managedWindows()
{
    QProcess list;
    list.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")});
    list.waitForFinished(3000);
    const QString managed = QString::fromLatin1(list.readAllStandardOutput());
    QList<std::pair<const QWidget*, QString>> windows;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->internalWinId())
            continue;
        const QString id = QStringLiteral("0x%1").arg(quint64(w->internalWinId()), 0, 16);
        if (QRegularExpression(QRegularExpression::escape(id) + QStringLiteral("\\b")).match(managed).hasMatch())
            windows.append({w, id});
    }
    return windows;
}

// The program's windows that a taskbar lists: those the window manager manages (_NET_CLIENT_LIST)
// that do not carry _NET_WM_STATE_SKIP_TASKBAR, as xprop reads them, where the window manager
// keeps that state.
void logTaskbarButtons()
{
    QProcess supported;
    supported.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTED")});
    supported.waitForFinished(3000);
    // i3 has no taskbar and rewrites the states of the windows it manages.
    if (!supported.readAllStandardOutput().contains("_NET_WM_STATE_SKIP_TASKBAR")) {
        logInfo(category, QStringLiteral("taskbar buttons: no taskbar states on this window manager"));
        return;
    }
    const QList<std::pair<const QWidget*, QString>> managed = managedWindows();
    QStringList listed;
    for (const auto& [w, id] : managed) {
        QProcess state;
        state.start(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_STATE")});
        state.waitForFinished(3000);
        if (!state.readAllStandardOutput().contains("_NET_WM_STATE_SKIP_TASKBAR"))
            listed << w->objectName();
    }
    logInfo(category, QStringLiteral("taskbar buttons: %1 of %2 managed windows (%3)")
                          .arg(listed.size())
                          .arg(managed.size())
                          .arg(listed.join(QStringLiteral(", "))));
}

// The program's managed windows that a window manager may give the keyboard or list in its window
// switcher: their WM_HINTS let them take input, or their WM_PROTOCOLS offer WM_TAKE_FOCUS. Only the
// command box may; it is not counted.
void logKeyboardTakers(const QString& when)
{
    const QList<std::pair<const QWidget*, QString>> managed = managedWindows();
    QStringList takers;
    int counted = 0;
    for (const auto& [w, id] : managed) {
        if (qobject_cast<const CommandInput*>(w))
            continue;
        ++counted;
        QProcess hints;
        hints.start(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_HINTS"), QStringLiteral("WM_PROTOCOLS")});
        hints.waitForFinished(3000);
        const QByteArray said = hints.readAllStandardOutput();
        if (!said.contains("input focus: False") || said.contains("WM_TAKE_FOCUS"))
            takers << w->objectName();
    }
    logInfo(category, QStringLiteral("keyboard takers %1: %2 of %3 managed windows (%4)")
                          .arg(when)
                          .arg(takers.size())
                          .arg(counted)
                          .arg(takers.join(QStringLiteral(", "))));
}

// The window the walk types into as a person types into a terminal (another program's, found by
// its title); 0 when there is none.
quint64 typingWindow()
{
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^mb-keys$")});
    search.waitForFinished(5000);
    return QString::fromLatin1(search.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed().toULongLong();
}

void xdotool(const QStringList& arguments)
{
    const int code = QProcess::execute(QStringLiteral("xdotool"), arguments);
    logInfo(category, QStringLiteral("xdotool %1: %2").arg(arguments.join(QLatin1Char(' '))).arg(code));
}

CommandInput* shownCommandBox()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<CommandInput*>(w); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// One step after another on the host's clock, each its delay after the one before has run (a
// grab of the screen may take a while), or once what it waits for holds; the walk ends when the
// host goes.
class Steps : public std::enable_shared_from_this<Steps>
{
public:
    explicit Steps(QObject* context) : m_context(context) {}
    void then(int delayMs, std::function<void()> step)
    {
        m_queue.push_back({delayMs, std::move(step), {}});
        if (!m_waiting)
            next();
    }
    // Looks at `done` until it holds or the deadline has passed; the next step follows either way.
    void until(std::function<bool()> done, int deadlineMs = ShowDeadlineMs)
    {
        m_queue.push_back({deadlineMs, {}, std::move(done)});
        if (!m_waiting)
            next();
    }

private:
    struct Step
    {
        int ms;
        std::function<void()> run;
        std::function<bool()> done;
    };

    void next()
    {
        m_waiting = !m_queue.empty();
        if (!m_waiting)
            return;
        Step& front = m_queue.front();
        if (front.done) {
            spikePollUntil(m_context, front.done, front.ms, [self = shared_from_this()](bool held) {
                // Told, so a check that fails further on is read against the wait that ran out.
                if (!held)
                    logInfo(category, QStringLiteral("a wait ran out after %1 ms").arg(self->m_queue.front().ms));
                self->m_queue.pop_front();
                self->next();
            });
            return;
        }
        QTimer::singleShot(front.ms, m_context, [self = shared_from_this()] {
            const std::function<void()> step = std::move(self->m_queue.front().run);
            self->m_queue.pop_front();
            step();
            self->next();
        });
    }

    QObject* m_context;
    std::deque<Step> m_queue;
    bool m_waiting = false;
};

// Where the desktop has `window`, as xdotool reads it from the X server ("X,Y"; empty when unknown):
// a film that misses the window tells whether it stood where the program placed it.
QString desktopPlacement(const QWidget* window)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window->winId())});
    if (!xdotool.waitForFinished(5000))
        return {};
    QString x, y;
    for (const QString& line : QString::fromUtf8(xdotool.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("X=")))
            x = line.mid(2);
        else if (line.startsWith(QLatin1String("Y=")))
            y = line.mid(2);
    }
    return x.isEmpty() || y.isEmpty() ? QString() : x + QLatin1Char(',') + y;
}

// Films `window` until the screen shows `share` of it or the deadline passes, then logs the best
// film as "<label> WxH: <shown> of <painted> painted pixels shown" and saves it as `name`.
void filmOnceShown(Steps& steps, QPointer<QWidget> window, double share, const std::function<QString()>& label,
                   const QString& name)
{
    auto best = std::make_shared<Film>();
    steps.until([window, share, best] {
        if (!window)
            return true;
        const Film film = filmWindow(window);
        if (film.betterThan(*best))
            *best = film;
        return best->showsShare(share);
    });
    steps.then(0, [window, best, label, name] {
        if (!window)
            return;
        logInfo(category, QStringLiteral("%1 %2x%3: %4 of %5 painted pixels shown at %6,%7 (desktop: %8)")
                              .arg(label())
                              .arg(window->width())
                              .arg(window->height())
                              .arg(best->shownPixels)
                              .arg(best->paintedPixels)
                              .arg(window->x())
                              .arg(window->y())
                              .arg(desktopPlacement(window)));
        save(best->shown, name);
    });
}


// ---- Where the program's windows stand and how they stack

// A while after the walk's first look, when a window manager that stacks windows anew once it has
// taken them in has done so.
constexpr int StackSettledMs = 5000;
constexpr int FullScreenCycles = 3;
// How far a window may stand from where it stood before a full-screen program came and went.
constexpr int PlaceTolerancePx = 2;
constexpr int PlaceDeadlineMs = 2000;

// The top-left of a window's own area on the X server, as xwininfo reads it (null when unknown).
QPoint serverPosition(quint64 window)
{
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    if (!info.waitForFinished(5000))
        return {};
    const QString text = QString::fromLatin1(info.readAllStandardOutput());
    const auto number = [&text](const char* label) {
        return QRegularExpression(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)")).match(text).captured(1).toInt();
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y")};
}

QPoint serverPosition(const QWidget* window)
{
    return serverPosition(quint64(window->winId()));
}

// "x,y, on the server x,y": where Qt and the X server have the window.
QString placeOf(const QWidget* window)
{
    const QPoint server = serverPosition(window);
    return QStringLiteral("%1,%2, on the server %3,%4").arg(window->x()).arg(window->y()).arg(server.x()).arg(server.y());
}

// How far `window` stands from `before`, by Qt's account or the X server's, whichever is further.
int movedFrom(const QWidget* window, const QPoint& before)
{
    const QPoint server = serverPosition(window) - before;
    const QPoint qt = window->geometry().topLeft() - before;
    return std::max({qAbs(server.x()), qAbs(server.y()), qAbs(qt.x()), qAbs(qt.y())});
}

// The pet comes up where it was saved (the walk's profile saves it at the screen's corner, 0,0), and
// right after start the folded nest lies below it, and still a while later; then the pet goes to
// the spot the walk's pictures expect.
void checkStartPlacement(Steps& steps, QPointer<Desktop::CharacterWidget> pet, QPointer<Desktop::NestWidget> nest,
                         Desktop::CompanionHub* hub)
{
    if (!pet)
        return;
    steps.until([pet] { return !pet || pet->windowHandle()->isExposed(); });
    steps.then(0, [pet] {
        if (!pet)
            return;
        logInfo(category, QStringLiteral("pet at start: ") + placeOf(pet));
    });
    if (!nest)
        return;
    steps.until([pet, nest] { return !pet || !nest || (stackIndex(pet) >= 0 && stackIndex(nest) >= 0); });
    for (const int waitMs : {0, StackSettledMs}) {
        steps.then(waitMs, [pet, nest, waitMs] {
            if (pet && nest)
                logInfo(category, QStringLiteral("%1 after start: folded nest below pet=%2")
                                      .arg(waitMs ? QStringLiteral("later") : QStringLiteral("soon"))
                                      .arg(stackIndex(nest) > stackIndex(pet)));
        });
    }
    // The nest goes along, as it stands beside a pet that was never moved. The spot is taken once:
    // asked again, it would make room beside the pet now standing there.
    auto spot = std::make_shared<QPoint>();
    steps.then(0, [pet, hub, spot] {
        if (!pet)
            return;
        *spot = hub->cornerSpotFor(pet->size());
        const QPoint shift = *spot - pet->pos();
        bool anchored = false;
        const QPoint anchor = hub->homeAnchor(&anchored);
        pet->moveByUser(pet->pos() + shift);
        if (anchored)
            hub->setHomeAnchor(anchor + shift);
        hub->syncAllNests();
    });
    steps.until([pet, spot] { return !pet || movedFrom(pet, *spot) == 0; });
    steps.then(0, [pet, spot] {
        if (!pet)
            return;
        logInfo(category, QStringLiteral("pet moved to %1,%2: at ").arg(spot->x()).arg(spot->y()) + placeOf(pet));
    });
}

// A full-screen program comes and goes a few times: each time the pet and its nest hide and come
// back where they stood, on the X server as in Qt, with the nest below the pet.
void checkFullScreenCycles(Steps& steps, QPointer<Desktop::CharacterWidget> pet, QPointer<Desktop::NestWidget> nest)
{
    if (!pet || !nest)
        return;
    struct Places
    {
        QPoint pet;
        QPoint nest;
        int hidden = 0;
    };
    auto before = std::make_shared<Places>();
    auto program = std::make_shared<std::unique_ptr<QWidget>>();
    steps.then(0, [pet, nest, before] {
        if (pet && nest)
            *before = {pet->geometry().topLeft(), nest->geometry().topLeft(), 0};
    });
    const auto shown = [pet, nest] {
        return !pet || !nest
               || (pet->isVisible() && nest->isVisible() && pet->windowHandle()->isExposed()
                   && nest->windowHandle()->isExposed());
    };
    // Once shown, a moment for the window manager to answer what the program asked of it.
    const auto back = [pet, nest, before] {
        return !pet || !nest
               || (movedFrom(pet, before->pet) <= PlaceTolerancePx && movedFrom(nest, before->nest) <= PlaceTolerancePx);
    };
    for (int cycle = 0; cycle < FullScreenCycles; ++cycle) {
        steps.then(0, [program] {
            *program = std::make_unique<QWidget>();
            (*program)->setObjectName(QStringLiteral("walkFullScreen"));
            (*program)->setStyleSheet(QStringLiteral("background: #203040;"));
            (*program)->showFullScreen();
            (*program)->activateWindow();
        });
        // The pets look at the foreground on their status tick.
        steps.until([pet] { return !pet || !pet->isVisible(); });
        steps.then(0, [pet, program, before] {
            before->hidden += pet && !pet->isVisible() ? 1 : 0;
            program->reset();
        });
        steps.until(shown);
        steps.until(back, PlaceDeadlineMs);
    }
    steps.then(0, [pet, nest, before] {
        if (pet && nest)
            logInfo(category, QStringLiteral("full-screen cycles: hidden %1 of %2, pet moved %3 px, nest moved %4 px, "
                                             "folded nest below pet=%5")
                                  .arg(before->hidden)
                                  .arg(FullScreenCycles)
                                  .arg(movedFrom(pet, before->pet))
                                  .arg(movedFrom(nest, before->nest))
                                  .arg(stackIndex(nest) > stackIndex(pet)));
    });
}

// The tools window opened through the command box's reminder mode, laid over the pet, leaves the
// pet on top: where it covers the pet the screen shows the pet.
void checkToolsWindowBelowPet(Steps& steps, QPointer<Desktop::CharacterWidget> pet)
{
    if (!pet)
        return;
    steps.then(0, [pet] {
        if (!pet)
            return;
        pet->commands().showCommandInput();
        CommandInput* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* input = qobject_cast<CommandInput*>(w); input && input->isVisible())
                box = input;
        }
        if (!box)
            return;
        box->findChild<QButtonGroup*>()->button(ModeReminder)->click();
        QLineEdit* edit = box->findChild<QLineEdit*>();
        edit->setText(QStringLiteral("喝水"));
        // The tools window's editor asks in a dialog of its own, which the walk leaves open.
        QTimer::singleShot(0, edit, [edit] { emit edit->returnPressed(); });
    });
    auto tools = std::make_shared<QPointer<QWidget>>();
    steps.until([tools] {
        *tools = visibleWindow(QStringLiteral("FuncWindow"));
        return *tools && (*tools)->windowHandle()->isExposed();
    });
    steps.then(0, [pet, tools] {
        if (pet && *tools)
            (*tools)->move(pet->geometry().center() - QPoint(80, 80));
    });
    auto shown = std::make_shared<std::pair<int, int>>();
    steps.until(
        [pet, tools, shown] {
            if (!pet || !*tools)
                return true;
            const QRect overlap = pet->geometry().intersected((*tools)->frameGeometry());
            const QImage own = pet->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage screen = screenPart(overlap);
            const QRegion covered = coveredByOthers(pet, {tools->data()});
            *shown = {0, 0};
            for (int y = 0; y < overlap.height(); ++y) {
                for (int x = 0; x < overlap.width(); ++x) {
                    const QPoint at = overlap.topLeft() - pet->geometry().topLeft() + QPoint(x, y);
                    if (qAlpha(own.pixel(at)) < 255 || covered.contains(at))
                        continue;
                    ++shown->second;
                    shown->first += near(own.pixel(at), screen.pixel(x, y)) ? 1 : 0;
                }
            }
            return shown->second > 0 && shown->first >= shown->second * PetShownShare;
        });
    steps.then(0, [tools, shown] {
        logInfo(category, QStringLiteral("pet over the tools window: %1 of %2 pixels shown")
                              .arg(shown->first)
                              .arg(shown->second));
        if (QWidget* editor = QApplication::activeModalWidget())
            editor->close();
        if (*tools)
            (*tools)->close();
        // The box keeps its mode for the next opening, where the walk types commands.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<CommandInput*>(w))
                box->findChild<QButtonGroup*>()->button(ModeAuto)->click();
        }
    });
}

// Typing goes where the user left it: after a click on the pet and Escape, and after a command
// typed into the box whose reply the pet says in a bubble, the next word reaches the other
// program's window ("alpha", then "beta" on its output). The dimmed screen that command leaves
// shows that window grey. That window taking the keyboard leaves the nest below the pet, and the
// pointer resting on the pet leaves the keyboard with that window ("gamma").
void typeBesideThePet(Steps& steps, QPointer<Desktop::CharacterWidget> pet, QPointer<Desktop::NestWidget> nest)
{
    auto typing = std::make_shared<quint64>(0);
    // A point of the pet's body that no bubble or toast of its covers, well inside the drawing: at
    // its edge a breath later the pixel may be clear, and the click would pass through the pet.
    const auto body = [pet] {
        QRegion others;
        for (const QWidget* w : QApplication::topLevelWidgets()) {
            if (w != pet && w->isVisible())
                others += w->geometry();
        }
        const QImage own = pet->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        constexpr int Inside = 8;
        const auto solid = [&own](int x, int y) {
            for (int dy = -Inside; dy <= Inside; dy += Inside) {
                for (int dx = -Inside; dx <= Inside; dx += Inside) {
                    if (qAlpha(own.pixel(x + dx, y + dy)) < 255)
                        return false;
                }
            }
            return true;
        };
        for (int y = 60; y < own.height() - 60; ++y) {
            for (int x = 60; x < own.width() - 60; ++x) {
                const QPoint at = pet->geometry().topLeft() + QPoint(x, y);
                if (solid(x, y) && !others.contains(at))
                    return at;
            }
        }
        return QPoint();
    };
    const auto backInTyping = [typing] { return !*typing || Platform::Focus::activeWindow() == *typing; };
    // Qt may count the box active before the window manager has handed it the keyboard: the keys
    // are pressed once the desktop says so too.
    const auto boxHasKeys = [] {
        CommandInput* box = shownCommandBox();
        return box && box->isActiveWindow() && Platform::Focus::activeWindow() == quint64(box->winId());
    };
    steps.then(0, [typing] {
        *typing = typingWindow();
        logInfo(category, QStringLiteral("typing window=%1").arg(*typing));
        if (*typing)
            xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(*typing),
                     QStringLiteral("120"), QStringLiteral("60"), QStringLiteral("click"), QStringLiteral("1")});
    });
    steps.until(backInTyping);
    // Another program's window took the keyboard: a window manager that stacks anew as the focus
    // moves leaves the nest below the pet all the same.
    steps.then(SettleMs, [pet, nest] {
        if (pet && nest)
            logInfo(category, QStringLiteral("another program has the keyboard: folded nest below pet=%1")
                                  .arg(stackIndex(nest) > stackIndex(pet)));
    });
    steps.then(0, [pet, body] {
        if (pet)
            click(body(), 1);
    });
    steps.until(boxHasKeys);
    steps.then(SettleMs, [] { xdotool({QStringLiteral("key"), QStringLiteral("Escape")}); });
    steps.until(backInTyping);
    steps.then(0, [typing] {
        logInfo(category, QStringLiteral("keys after click and Escape with the typing window=%1 (box open=%2)")
                              .arg(Platform::Focus::activeWindow() == *typing)
                              .arg(shownCommandBox() != nullptr));
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("alpha")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    });
    steps.then(SettleMs, [pet, body] {
        if (pet)
            click(body(), 1);
    });
    steps.until(boxHasKeys);
    steps.then(0, [] {
        if (CommandInput* box = shownCommandBox())
            box->findChild<QLineEdit*>()->setText(QStringLiteral("亮度 50"));
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    });
    steps.until([] { return visibleWindow(QStringLiteral("bubbleLabel")) != nullptr; });
    steps.then(SettleMs, [typing] {
        logKeyboardTakers(QStringLiteral("with the reply"));
        if (*typing) {
            const QPoint at = serverPosition(*typing);
            const QImage patch = screenPart(QRect(at + QPoint(180, 80), QSize(20, 20)));
            int brightest = 0;
            for (int y = 0; y < patch.height(); ++y) {
                for (int x = 0; x < patch.width(); ++x)
                    brightest = qMax(brightest, qGray(patch.pixel(x, y)));
            }
            logInfo(category, QStringLiteral("dimmed white window: grey %1").arg(brightest));
        }
        logInfo(category, QStringLiteral("keys after the reply with the typing window=%1")
                              .arg(Platform::Focus::activeWindow() == *typing));
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("beta")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    });
    steps.then(SettleMs, [] {
        BrightnessOverlay::instance()->setLevel(100);
        // A box that never got the keys was not sent its command and stays open (the words typed
        // tell it); the walk's later bubbles are looked at without it, as elsewhere.
        if (CommandInput* box = shownCommandBox())
            box->hide();
    });
    // The pointer comes to rest on the pet (i3 focuses what it enters): the word typed then still
    // reaches the other program. The pointer leaves again for the pictures that follow.
    steps.then(SettleMs, [pet, body] {
        if (!pet)
            return;
        const QPoint at = body();
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    });
    steps.then(SettleMs, [typing] {
        logInfo(category, QStringLiteral("keys with the pointer on the pet with the typing window=%1")
                              .arg(Platform::Focus::activeWindow() == *typing));
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("gamma")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        if (*typing)
            xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(*typing),
                     QStringLiteral("120"), QStringLiteral("60")});
    });
}

} // namespace

void filmExpandedNest(Steps& steps, QPointer<Desktop::NestWidget> nest, Desktop::CompanionHub* hub)
{
    if (!nest)
        return;
    // The first expansion, folded again, then the one that must show the whole room.
    auto nestPaints = std::make_shared<QPointer<PaintCount>>();
    steps.then(0, [hub] { hub->setNestExpanded(true); });
    steps.then(FoldMs, [hub] { hub->setNestExpanded(false); });
    steps.then(FoldMs, [hub, nest, nestPaints] {
        if (nest)
            *nestPaints = new PaintCount(nest);
        hub->setNestExpanded(true);
    });
    steps.until([nest, nestPaints] { return !nest || (*nestPaints && (*nestPaints)->paints > 0); });
    filmOnceShown(
        steps, QPointer<QWidget>(nest.data()), NestShownShare, [nest] { return QStringLiteral("nest expanded=%1").arg(nest && nest->isExpanded() ? 1 : 0); },
        QStringLiteral("desk_nest.png"));
    steps.then(0, [hub] { hub->setNestExpanded(false); });
}

void checkOverlays(Steps& steps, std::shared_ptr<ShownSizes> shownSizes)
{
    auto windows = std::make_shared<std::unique_ptr<SmallWindows>>();
    auto shot = std::make_shared<QImage>();
    // Each overlay opens right after a small window moved, as the letter button follows a walking
    // pet; once the overlay is shown, the screen must look as it does when it has gone again.
    steps.then(0, [windows] {
        *windows = std::make_unique<SmallWindows>();
        QCursor::setPos(QPoint(900, 600));
    });
    // Beside the pet and its nest, the small windows keep their size and stay out of the taskbar;
    // a desktop that first gives another size has a moment to take the window's answer.
    steps.then(SettleMs, [] {});
    steps.until([shownSizes] { return shownSizes->kept({QStringLiteral("walkPill"), QStringLiteral("walkBadge")}); },
                PlaceDeadlineMs);
    steps.then(0, [shownSizes] {
        shownSizes->logKept({QStringLiteral("walkPill"), QStringLiteral("walkBadge")});
        logTaskbarButtons();
        logKeyboardTakers(QStringLiteral("beside the pet"));
    });
    for (const QString& overlay : {QStringLiteral("fooddrop"), QStringLiteral("paperplane")}) {
        steps.then(SettleMs, [windows, overlay] {
            (*windows)->step();
            if (overlay == QLatin1String("fooddrop")) {
                QPixmap food(48, 48);
                food.fill(QColor(210, 150, 60));
                Desktop::FoodDropOverlay::start(food, QStringLiteral("food"), 48, 20000);
            } else {
                Desktop::PaperPlaneOverlay::aim(QPoint(700, 500), QStringLiteral("plane"), 40, 20000);
            }
        });
        steps.then(SettleMs, [windows, shot, shownSizes, overlay] {
            *shot = screenPart((*windows)->area());
            if (overlay == QLatin1String("fooddrop"))
                shownSizes->logKept({QStringLiteral("foodDropOverlay")});
        });
        steps.then(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String("foodDropOverlay")
                    || w->objectName() == QLatin1String("paperPlaneOverlay"))
                    w->close();
            }
        });
        steps.then(SettleMs, [windows, shot, overlay] {
            // The screen under the overlay against the screen without it.
            const QRect area = (*windows)->area();
            logChanged(overlay, changedPixels(screenPart(area), *shot), area);
            save((*windows)->windowsPart(*shot), QStringLiteral("desk_%1.png").arg(overlay));
        });
    }
    steps.then(0, [windows] { windows->reset(); });
}

void checkCelebration(Steps& steps)
{
    auto shot = std::make_shared<QImage>();
    // The celebration is compared where its window is, against the screen before it came.
    auto burst = std::make_shared<QRect>();
    auto screenBefore = std::make_shared<QImage>();
    // Where the program's windows stood before: the pet may have moved on since, uncovering it.
    auto othersBefore = std::make_shared<QRegion>();
    auto overlay = std::make_shared<QPointer<CelebrationOverlay>>();
    steps.then(FoldMs, [screenBefore, othersBefore, overlay] {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            *screenBefore = screenPart(screen->geometry());
            *othersBefore = othersOver(screen->geometry(), QStringLiteral("celebrationOverlay"))
                                .translated(screen->geometry().topLeft());
        }
        CelebrationOverlay::showCelebration();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* shown = qobject_cast<CelebrationOverlay*>(w); shown && shown->isVisible())
                *overlay = shown;
        }
    });
    const auto skippedOver = [othersBefore](const QRect& area) {
        return othersOver(area, QStringLiteral("celebrationOverlay"))
               + othersBefore->intersected(area).translated(-area.topLeft());
    };
    // The screen is looked at again and again while the confetti flies at full strength, on the
    // overlay's own effect time; the look that shows the most of it counts.
    auto most = std::make_shared<int>(-1);
    auto mostShown = std::make_shared<QImage>();
    steps.until([overlay, shot, burst, screenBefore, skippedOver, most, mostShown] {
        CelebrationOverlay* shown = *overlay;
        if (!shown || !shown->isVisible() || shown->fade() < 1.0)
            return true;
        *burst = shown->geometry();
        *shot = screenBefore->copy(*burst);
        const QImage now = screenPart(*burst);
        const int changed = changedPixels(*shot, now, skippedOver(*burst));
        if (changed > *most) {
            *most = changed;
            *mostShown = now;
        }
        return false;
    });
    steps.then(0, [burst, most, mostShown] {
        logChanged(QStringLiteral("celebration"), *most, *burst);
        save(*mostShown, QStringLiteral("desk_celebration.png"));
    });
    steps.until([overlay] { return !*overlay || !(*overlay)->isVisible(); });
    // Once the overlay has gone the screen must come back as it was; the last look counts.
    auto left = std::make_shared<int>(-1);
    steps.until([shot, burst, skippedOver, left] {
        *left = changedPixels(*shot, screenPart(*burst), skippedOver(*burst));
        return *left <= burst->width() * burst->height() * BackShare;
    });
    steps.then(0, [burst, left] {
        logChanged(QStringLiteral("celebration_end"), *left, *burst);
    });
}

void checkMenuUnderTheDimmedScreen(Steps& steps, QPointer<Desktop::CharacterWidget> petWindow)
{
    // Under the dimmed screen a right click on the pet still opens its menu.
    steps.then(FoldMs, [petWindow] {
        if (!petWindow)
            return;
        logInfo(category, QStringLiteral("dimmed to 50: %1").arg(BrightnessOverlay::instance()->setLevel(50)));
        const QPoint body = pixelWhere(petWindow, petWindow->rect().adjusted(60, 60, -60, -60),
                                       [](int alpha) { return alpha == 255; });
        QTimer::singleShot(SettleMs, petWindow, [body] { click(body, 3); });
    });
    steps.then(2 * SettleMs, [] {
        QWidget* menu = QApplication::activePopupWidget();
        logInfo(category, QStringLiteral("dimmed: menu opened=%1").arg(menu ? 1 : 0));
        if (menu)
            menu->close();
        BrightnessOverlay::instance()->setLevel(100);
    });
}

void checkClearCorner(Steps& steps, QPointer<Desktop::CharacterWidget> petWindow)
{
    // A click on a clear corner of the pet reaches the plain window below it.
    auto note = std::make_shared<std::unique_ptr<PressNote>>();
    steps.then(SettleMs, [petWindow, note] {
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
    steps.then(2 * SettleMs, [note] {
        logInfo(category, QStringLiteral("clear corner: the window below took the press=%1").arg((*note)->presses > 0));
        note->reset();
    });
}

// How far each point of a window's picture lies from its nearest drawn pixel, counted in steps
// to a neighbour (diagonals too).
class ClearDistances
{
public:
    explicit ClearDistances(const QImage& picture) : m_size(picture.size()), m_far(m_size.width() + m_size.height())
    {
        m_distance.fill(m_far, m_size.width() * m_size.height());
        const int w = m_size.width();
        const int h = m_size.height();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (qAlpha(picture.pixel(x, y)) > 0)
                    m_distance[y * w + x] = 0;
            }
        }
        const auto relax = [this, w, h](int x, int y, int dx, int dy) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < w && ny < h)
                m_distance[y * w + x] = std::min(m_distance[y * w + x], m_distance[ny * w + nx] + 1);
        };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                for (const QPoint& d : {QPoint(-1, 0), QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1)})
                    relax(x, y, d.x(), d.y());
            }
        }
        for (int y = h - 1; y >= 0; --y) {
            for (int x = w - 1; x >= 0; --x) {
                for (const QPoint& d : {QPoint(1, 0), QPoint(1, 1), QPoint(0, 1), QPoint(-1, 1)})
                    relax(x, y, d.x(), d.y());
            }
        }
    }

    int at(const QPoint& p) const
    {
        if (p.x() < 0 || p.y() < 0 || p.x() >= m_size.width() || p.y() >= m_size.height())
            return m_far;
        return m_distance.at(p.y() * m_size.width() + p.x());
    }

private:
    QSize m_size;
    int m_far;
    QVector<int> m_distance;
};

void checkNestClick(Steps& steps, QPointer<Desktop::CharacterWidget> petWindow, QPointer<Desktop::NestWidget> nest,
                    Desktop::CompanionHub* hub)
{
    // A click on the nest, where the pet's clear margin lies over it, expands it; after that and
    // after it folds again the nest lies below the pet.
    steps.then(SettleMs, [petWindow, nest, hub] {
        if (!petWindow || !nest || !nest->isVisible())
            return;
        hub->setNestExpanded(false);
        const QImage pet = petWindow->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage badge = nest->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QPoint petAt = petWindow->geometry().topLeft();
        const QPoint nestAt = nest->geometry().topLeft();
        // As far from the pet's drawing as the nest allows: the pet takes clicks on every pixel its
        // current action has drawn so far, which reaches past the picture grabbed now.
        const ClearDistances clear(pet);
        QPoint at;
        int best = ClearAroundPx;
        for (int y = 4; y < badge.height() - 4; ++y) {
            for (int x = 4; x < badge.width() - 4; ++x) {
                const QPoint onPet = nestAt + QPoint(x, y) - petAt;
                const int distance = clear.at(onPet);
                if (qAlpha(badge.pixel(x, y)) == 255 && pet.rect().contains(onPet) && distance > best) {
                    best = distance;
                    at = nestAt + QPoint(x, y);
                }
            }
        }
        const bool underMargin = !at.isNull();
        if (!underMargin)
            at = nest->geometry().center();
        logInfo(category, QStringLiteral("nest click under the pet's margin=%1").arg(underMargin));
        click(at, 1);
    });
    steps.then(SettleMs, [petWindow, nest, hub] {
        if (!petWindow || !nest)
            return;
        logInfo(category, QStringLiteral("nest clicked: expanded=%1 below pet=%2")
                              .arg(hub->nestExpanded())
                              .arg(stackIndex(nest) > stackIndex(petWindow)));
        hub->setNestExpanded(false);
    });
    steps.then(SettleMs, [petWindow, nest] {
        if (petWindow && nest)
            logInfo(category, QStringLiteral("folded nest below pet=%1").arg(stackIndex(nest) > stackIndex(petWindow)));
    });
}

void checkBubbleCuts(Steps& steps, QPointer<Desktop::CharacterWidget> petWindow)
{
    // One bubble window after another content: short, long, short again. Each time its shape
    // holds the whole of its drawing at its new size, as do the line bubble's and a toast's.
    const QString shortLine = QStringLiteral("你好呀");
    const QString longLine = QStringLiteral("早上想了十个起床的理由，被窝只用一句就说服了我：再睡五分钟。");
    const QList<std::pair<QString, QString>> quotes{
        {QStringLiteral("quote short"), shortLine}, {QStringLiteral("quote long"), longLine},
        {QStringLiteral("quote short again"), shortLine}};
    for (const auto& [label, line] : quotes) {
        steps.then(0, [petWindow, line = line] {
            if (petWindow)
                petWindow->showQuoteBubble(line, 0);
        });
        steps.then(SettleMs, [label = label] { checkCut(visibleWindow(QStringLiteral("bubbleLabel")), label, true); });
    }
    const QList<std::pair<QString, QString>> lines{
        {QStringLiteral("line short"), shortLine}, {QStringLiteral("line long"), longLine},
        {QStringLiteral("line short again"), shortLine}};
    for (const auto& [label, line] : lines) {
        steps.then(0, [petWindow, label = label, line = line] {
            if (!petWindow)
                return;
            petWindow->showBubble(line);
            checkCut(visibleWindow(QStringLiteral("lineBubble")), label, false);
        });
    }
    for (const int points : {2, 20}) {
        steps.then(FoldMs, [petWindow, points] {
            if (!petWindow)
                return;
            petWindow->showGainToast({QString::fromUtf8(Texts::PetPointsToast).arg(points)});
            checkCut(visibleWindow(QStringLiteral("gainToast")), QStringLiteral("gain %1").arg(points), false);
        });
    }
}

void checkBubbleCorners(Steps& steps, QPointer<Desktop::CharacterWidget> petWindow,
                        std::shared_ptr<ShownSizes> shownSizes)
{
    auto screenBefore = std::make_shared<QImage>();
    // A bubble's rounded corners show the desktop behind them.
    steps.then(0, [petWindow, screenBefore] {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            *screenBefore = screenPart(screen->geometry());
        if (petWindow)
            petWindow->showBubble(QStringLiteral("圆角的气泡"));
    });
    steps.until([shownSizes] { return shownSizes->kept({QStringLiteral("lineBubble")}); }, PlaceDeadlineMs);
    steps.then(2 * SettleMs, [screenBefore, shownSizes] {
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
        shownSizes->logKept({QStringLiteral("lineBubble")});
        save(now, QStringLiteral("desk_bubble.png"));
        logInfo(category, QStringLiteral("done"));
    });
}

void spikeDesktopPictures(MainWindow* host)
{
    Desktop::CharacterWidget* pet = host->characterWidget();
    QPointer<Desktop::NestWidget> nest = pet ? pet->home().nest() : nullptr;
    logInfo(category, QStringLiteral("start: nest=%1").arg(nest ? 1 : 0));
    Desktop::CompanionHub* hub = Desktop::CompanionHub::instance();
    auto steps = std::make_shared<Steps>(host);
    auto shownSizes = std::make_shared<ShownSizes>();

    QPointer<Desktop::CharacterWidget> petWindow = pet;
    // Nothing is filmed before the pet has shown its first frame.
    if (pet) {
        const PaintCount* petPaints = new PaintCount(pet);
        steps->until([petWindow, petPaints] { return !petWindow || petPaints->paints > 0; });
        checkStartPlacement(*steps, petWindow, nest, hub);
    }
    filmExpandedNest(*steps, nest, hub);
    filmOnceShown(*steps, QPointer<QWidget>(petWindow.data()), PetShownShare, [] { return QStringLiteral("pet"); }, QStringLiteral("desk_pet.png"));
    checkOverlays(*steps, shownSizes);
    checkCelebration(*steps);
    checkMenuUnderTheDimmedScreen(*steps, petWindow);
    checkClearCorner(*steps, petWindow);
    checkNestClick(*steps, petWindow, nest, hub);
    checkFullScreenCycles(*steps, petWindow, nest);
    checkToolsWindowBelowPet(*steps, petWindow);
    checkBubbleCuts(*steps, petWindow);
    typeBesideThePet(*steps, petWindow, nest);
    checkBubbleCorners(*steps, petWindow, shownSizes);
    steps->then(200, [] { QCoreApplication::quit(); });
}
