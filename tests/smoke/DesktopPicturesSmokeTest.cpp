// The real program's windows as the desktops show them: Xvfb with openbox alone, and with xcompmgr
// as well. On each, the pet and the nest expanded a second time show whole, the overlays leave the
// small windows under them as they were and the celebration shows and leaves nothing behind; the
// two desktops' pictures of the nest and of the windows under the overlays agree pixel by pixel
// wherever both show them.
// Clicks through xdotool land where they are aimed, and the nest stays below the pet; the windows
// beside the pet stay out of the taskbar and keep their size. The pet saved in the screen's corner
// comes up there, and it and its nest stand where they stood after full-screen programs. The same
// holds under the window managers of the common desktops (xfwm4, mutter, kwin_x11, marco with and
// without its compositor, i3). On each the keyboard stays where the user typed, and a dimmed screen
// is grey.
// Started as in a Wayland session, the program chooses X unless the user chose a platform.
#include "tests/support/DesktopSession.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// The program's own opaque pixels as the screen showed them; elsewhere they are transparent.
const QStringList Pictures{QStringLiteral("desk_nest.png"), QStringLiteral("desk_fooddrop.png"),
                           QStringLiteral("desk_paperplane.png")};
constexpr int Tolerance = 24;

struct Counts
{
    int part = -1;
    int whole = -1;
};

// "<what>: <part> of <whole> ..." in the walk's lines.
Counts countsOf(const QString& log, const QString& what)
{
    const QRegularExpression line(QStringLiteral("\\[SpikeDesktop\\] ") + QRegularExpression::escape(what)
                                  + QStringLiteral(": (\\d+) of (\\d+) "));
    const QRegularExpressionMatch m = line.match(log);
    return m.hasMatch() ? Counts{m.captured(1).toInt(), m.captured(2).toInt()} : Counts{};
}

// The program's lines that match `about`: by default the walk's own.
QString walkLines(const QString& log, const QRegularExpression& about = QRegularExpression(QStringLiteral("\\[SpikeDesktop\\]")))
{
    QStringList lines;
    for (const QString& line : log.split(QLatin1Char('\n'))) {
        if (line.contains(about))
            lines << line.trimmed();
    }
    return lines.join(QLatin1Char('\n'));
}

// The walk's lines from where it starts typing beside the pet, with the program's hand-overs of
// the keyboard: what a lost word is read from.
QString typingLines(const QString& log)
{
    QStringList lines;
    for (const QString& line : log.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("] typing window=")))
            lines.clear();
        if (line.contains(QStringLiteral("[SpikeDesktop]")) || line.contains(QStringLiteral("[Platform] keyboard"))
            || line.contains(QStringLiteral("[Platform] the desktop gave the keyboard")))
            lines << line.trimmed();
    }
    return lines.join(QLatin1Char('\n'));
}

int shownPixels(const QImage& picture)
{
    int shown = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            shown += qAlpha(picture.pixel(x, y)) > 0 ? 1 : 0;
    }
    return shown;
}

struct Agreement
{
    int shared = 0;
    int differing = 0;
};

// The pixels both pictures show, and those of them in colours apart. A picture leaves out what
// another window of the program covered as it was taken (a line the pet says comes when it will),
// so a pixel shown in one picture only tells nothing of how the desktops draw.
Agreement agreementOf(const QImage& a, const QImage& b)
{
    Agreement agreement;
    if (a.size() != b.size()) {
        agreement.differing = a.width() * a.height() + b.width() * b.height();
        return agreement;
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (qAlpha(p) == 0 || qAlpha(q) == 0)
                continue;
            ++agreement.shared;
            const bool apart = qAbs(qRed(p) - qRed(q)) > Tolerance || qAbs(qGreen(p) - qGreen(q)) > Tolerance
                               || qAbs(qBlue(p) - qBlue(q)) > Tolerance || qAlpha(p) != qAlpha(q);
            agreement.differing += apart ? 1 : 0;
        }
    }
    return agreement;
}

} // namespace

class DesktopPicturesSmokeTest : public QObject
{
    Q_OBJECT

    QMap<QString, QImage> m_pictures[2];
    // The walk's lines of the row that ran last, told in full when it fails: a check's own message
    // is cut short.
    QString m_walk;

    // The keyboard stays where the user has it: no window of the program but the command box may
    // take it or stand in a window switcher, and the words typed after the box closed (by Escape,
    // and after a command the pet answered in a bubble) reach the other program. A compositing
    // desktop dims the screen grey, not black.
    static void checkKeyboard(const QString& log, const QString& typed, const QString& typingFocus)
    {
        for (const char* when : {"beside the pet", "with the reply"}) {
            const QRegularExpressionMatch takers =
                QRegularExpression(QStringLiteral("keyboard takers %1: (\\d+) of (\\d+) ").arg(QLatin1String(when))).match(log);
            QVERIFY2(takers.hasMatch() && takers.captured(1) == QLatin1String("0") && takers.captured(2).toInt() > 0,
                     qPrintable(walkLines(log)));
        }
        const QStringList lines = typed.split(QLatin1Char('\n'));
        for (const QString& word : {QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")})
            QVERIFY2(lines.contains(word), qPrintable(typed + QStringLiteral("\n-- the typing window's keyboard:\n") + typingFocus
                                                      + QStringLiteral("-- the walk:\n") + typingLines(log)));
        if (!log.contains(QStringLiteral("compositing manager found")))
            return;
        const QRegularExpressionMatch grey = QRegularExpression(QStringLiteral("dimmed white window: grey (\\d+)")).match(log);
        QVERIFY2(grey.hasMatch() && grey.captured(1).toInt() > 100 && grey.captured(1).toInt() < 200, qPrintable(walkLines(log)));
    }

private slots:
    void cleanup()
    {
        if (QTest::currentTestFailed())
            qInfo().noquote() << "the walk:\n" + m_walk;
        m_walk.clear();
    }

    void eachDesktop_data()
    {
        QTest::addColumn<QStringList>("windowManager");
        QTest::addColumn<bool>("compositor");
        QTest::newRow("openbox") << QStringList{QStringLiteral("openbox"), QStringLiteral("--sm-disable")} << false;
        QTest::newRow("openbox and xcompmgr")
            << QStringList{QStringLiteral("openbox"), QStringLiteral("--sm-disable")} << true;
        // The window managers of the common desktops, each as it runs there; a missing one is skipped.
        QTest::newRow("xfwm4 without its compositor")
            << QStringList{QStringLiteral("xfwm4"), QStringLiteral("--compositor=off")} << false;
        QTest::newRow("mutter") << QStringList{QStringLiteral("mutter"), QStringLiteral("--x11"), QStringLiteral("--replace")}
                                << false;
        QTest::newRow("kwin_x11") << QStringList{QStringLiteral("kwin_x11")} << false;
        QTest::newRow("marco") << QStringList{QStringLiteral("marco"), QStringLiteral("--no-composite")} << false;
        QTest::newRow("marco with its compositor")
            << QStringList{QStringLiteral("marco"), QStringLiteral("--composite")} << false;
        QTest::newRow("i3") << QStringList{QStringLiteral("i3"), QStringLiteral("-c"), QStringLiteral("/dev/null")} << false;
    }

    void eachDesktop()
    {
        QFETCH(QStringList, windowManager);
        QFETCH(bool, compositor);
        const bool openbox = windowManager.first() == QLatin1String("openbox");
        for (const char* tool : {"Xvfb", "openbox", "xcompmgr", "xdotool", "xwininfo", "xprop", "dbus-launch"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP("Xvfb, openbox, xcompmgr, xdotool, xwininfo, xprop or dbus-launch is not installed");
        }
        if (QStandardPaths::findExecutable(windowManager.first()).isEmpty())
            QSKIP("this window manager is not installed");
        Test::DesktopSession session;
        QVERIFY(session.isValid());
        QVERIFY(session.startX());
        // The characters and rooms lie beside the program.
        QFile::link(qEnvironmentVariable("MB_SOURCE_DIR") + QStringLiteral("/resources"),
                    QFileInfo(session.program()).path() + QStringLiteral("/resources"));
        const QString config = session.home() + QStringLiteral("/.config/") + QString::fromUtf8("栗墩墩");
        QVERIFY(QDir().mkpath(config));
        // The pet stays where it stands: walking off between two grabs it would change what they hold.
        Test::PlantedSettings(config + QStringLiteral("/mossbell.ini"))
            .set(Core::Keys::idleWalkMode, Core::WalkMode::Off)
            .set(Core::Keys::skinBackground, QStringLiteral("hillside_cottage_1"))
            .set(Core::Keys::ownedSkins, {QStringLiteral("hillside_cottage_1")})
            .set(Core::Keys::autoHideOnFullscreen, true)
            // Dragged into the screen's corner in an earlier run.
            .slotValue(0, QStringLiteral("X"), 0)
            .slotValue(0, QStringLiteral("Y"), 0);

        QProcess manager;
        QProcess compositing;
        // Each window manager on a session bus of its own, as a desktop session gives it one.
        QVERIFY(session.startSessionBus());
        QVERIFY(session.run(manager, windowManager.first(), windowManager.mid(1), false));
        const bool managed = session.waitForWindowManager();
        // A window manager that stops at start lacks a part of its desktop (marco its MATE settings).
        if (!managed && manager.state() == QProcess::NotRunning)
            QSKIP(qPrintable(QStringLiteral("the window manager stopped at start: ") + QString::fromLocal8Bit(manager.readAllStandardError()).right(300)));
        QVERIFY(managed);
        if (compositor) {
            QVERIFY(session.run(compositing, QStringLiteral("xcompmgr"), {}, false));
            QVERIFY(session.waitForCompositor());
        }
        // The other program the user types into, beside the pet.
        QProcess typing;
        QVERIFY(session.run(typing, qEnvironmentVariable("MB_BINARY_DIR") + QStringLiteral("/tests/mossbell-keyrecorder"),
                            {QStringLiteral("mb-keys"), QStringLiteral("40"), QStringLiteral("560")}, false));
        QProcess program;
        QProcessEnvironment env = session.environment({}, QStringLiteral("desktop"));
        env.insert(QStringLiteral("MB_DESKTOP_SPIKE"), QStringLiteral("1"));
        // As in a Wayland session with XWayland: the program picks X itself, unless the user chose.
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-mb-test"));
        if (openbox && !compositor)
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(session.workDir());
        QDir().mkpath(session.workDir() + QStringLiteral("/selftest-out"));
        program.start(session.program(), {});
        QVERIFY(program.waitForStarted(3000));
        // Each picture waits for the screen to show it, which takes a while on a loaded machine.
        const bool done = session.waitForLog(QStringLiteral("[SpikeDesktop] done"), 1, 150000);
        if (!program.waitForFinished(5000))
            program.kill();
        for (QProcess* helper : {&typing, &compositing, &manager}) {
            helper->terminate();
            helper->waitForFinished(2000);
        }
        const QString log = session.logText();
        m_walk = walkLines(log, QRegularExpression(QStringLiteral("\\[(SpikeDesktop|Platform)\\]|mousePressEvent|commandInput shown|put back below")));
        QVERIFY2(done, qPrintable(log.right(3000)));
        if (openbox) {
            QVERIFY(log.contains(compositor ? QStringLiteral("compositing manager found")
                                            : QStringLiteral("no compositing manager")));
            QVERIFY(log.contains(compositor ? QStringLiteral("[Main] display platform xcb (QT_QPA_PLATFORM)")
                                            : QStringLiteral("[Main] display platform xcb (Wayland session")));
        }

        const Counts nest = countsOf(log, QStringLiteral("nest expanded=1 320x320"));
        // The pet stands before part of the room, and part of it lies beyond the screen.
        QVERIFY2(nest.whole > 20000, qPrintable(walkLines(log)));
        QVERIFY2(nest.part >= nest.whole * 0.98, qPrintable(QStringLiteral("%1 of %2").arg(nest.part).arg(nest.whole)));
        const QRegularExpressionMatch pet =
            QRegularExpression(QStringLiteral("\\[SpikeDesktop\\] pet \\d+x\\d+: (\\d+) of (\\d+) ")).match(log);
        QVERIFY(pet.hasMatch() && pet.captured(2).toInt() > 1000);
        QVERIFY2(pet.captured(1).toInt() >= pet.captured(2).toInt() * 0.9, qPrintable(pet.captured(0)));
        // No window beside the pet has a taskbar button, and the small ones keep their size: the
        // pill and the badge, the food drop, a bubble.
        QVERIFY2(log.contains(QRegularExpression(QStringLiteral("taskbar buttons: (0 of [1-9]|no taskbar states)"))),
                 qPrintable(walkLines(log)));
        QVERIFY2(log.count(QStringLiteral("windows at the size they asked=1")) == 3, qPrintable(walkLines(log)));
        // The pet comes up where it was saved, its nest below it from the start; a full-screen
        // program coming and going leaves both where they stood; the tools window leaves the pet on top.
        QVERIFY2(log.contains(QStringLiteral("pet at start: 0,0, on the server 0,0")), qPrintable(walkLines(log)));
        QVERIFY2(log.contains(QRegularExpression(QStringLiteral("pet moved to (\\d+),(\\d+): at \\1,\\2, on the server \\1,\\2"))),
                 qPrintable(walkLines(log)));
        QVERIFY2(log.contains(QRegularExpression(QStringLiteral("full-screen cycles: hidden 3 of 3, pet moved [0-2] px, "
                                                                "nest moved [0-2] px, folded nest below pet=1"))),
                 qPrintable(walkLines(log)));
        const QRegularExpressionMatch overTools =
            QRegularExpression(QStringLiteral("pet over the tools window: (\\d+) of (\\d+) ")).match(log);
        QVERIFY2(overTools.hasMatch() && overTools.captured(2).toInt() > 500
                     && overTools.captured(1).toInt() >= overTools.captured(2).toInt() * 0.9,
                 qPrintable(walkLines(log)));
        // Clicks land where they are aimed: through the dimmed screen, through the pet's clear
        // pixels, on the nest; the nest stays below the pet; a bubble's corners show the desktop.
        for (const char* line : {"soon after start: folded nest below pet=1", "later after start: folded nest below pet=1",
                                 "dimmed: menu opened=1", "clear corner: the window below took the press=1",
                                 "nest click under the pet's margin=1", "nest clicked: expanded=1 below pet=1",
                                 "folded nest below pet=1", "another program has the keyboard: folded nest below pet=1",
                                 "bubble corners showing the desktop: 4 of 4"}) {
            QVERIFY2(log.contains(QLatin1String(line)), qPrintable(QLatin1String(line) + QLatin1Char('\n') + walkLines(log).right(500)));
        }
        const QString typed = QString::fromUtf8(typing.readAllStandardOutput());
        const QString typingFocus = QString::fromUtf8(typing.readAllStandardError());
        m_walk += QStringLiteral("\n-- typed into the other program:\n") + typed + QStringLiteral("\n-- when it had the keyboard:\n") + typingFocus;
        checkKeyboard(log, typed, typingFocus);
        // The overlays and the celebration are compared between the two openbox desktops.
        if (!openbox)
            return;
        for (const char* overlay : {"fooddrop", "paperplane"}) {
            const Counts c = countsOf(log, QLatin1String(overlay));
            QVERIFY2(c.whole > 0 && c.part <= c.whole / 100, qPrintable(QStringLiteral("%1: %2 of %3 changed")
                                                                          .arg(QLatin1String(overlay))
                                                                          .arg(c.part)
                                                                          .arg(c.whole)));
        }
        // Grabbed where the overlay is: its confetti changed the screen, and left nothing behind.
        const Counts burst = countsOf(log, QStringLiteral("celebration"));
        QVERIFY2(burst.whole >= 1280 * 800 && burst.part > 400, qPrintable(walkLines(log)));
        const Counts end = countsOf(log, QStringLiteral("celebration_end"));
        QVERIFY2(end.whole > 0 && end.part <= end.whole / 200, qPrintable(QString::number(end.part)));

        // One bubble window after another content, the line bubble and a toast likewise: each
        // time the shape holds every pixel drawn at the window's new size, and where a bubble is
        // cut no clear one (a toast's soft shadow comes out a little apart from one drawing to the
        // next); the still bubble shows whole on the screen.
        const QStringList cuts{QStringLiteral("quote short"), QStringLiteral("quote long"),
                               QStringLiteral("quote short again"), QStringLiteral("line short"),
                               QStringLiteral("line long"), QStringLiteral("line short again"),
                               QStringLiteral("gain 2"), QStringLiteral("gain 20")};
        QMap<QString, int> painted;
        for (const QString& cut : cuts) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("\\[SpikeDesktop\\] cut ") + QRegularExpression::escape(cut)
                                   + QStringLiteral(": (\\d+) of (\\d+) painted pixels inside the shape at "
                                                    "\\d+x\\d+, (\\d+) clear pixels inside"))
                    .match(log);
            QVERIFY2(m.hasMatch(), qPrintable(cut + QLatin1Char('\n') + walkLines(log).right(2000)));
            const int whole = m.captured(2).toInt();
            const bool toast = cut.startsWith(QLatin1String("gain"));
            QVERIFY2(whole > 20 && m.captured(1).toInt() == whole && (compositor || toast || m.captured(3).toInt() == 0),
                     qPrintable(m.captured(0)));
            painted.insert(cut, whole);
        }
        for (const char* kind : {"quote", "line"}) {
            const QString k = QLatin1String(kind);
            QVERIFY2(painted.value(k + QStringLiteral(" long")) > painted.value(k + QStringLiteral(" short")) * 3 / 2,
                     qPrintable(k));
        }
        QVERIFY2(painted.value(QStringLiteral("gain 20")) > painted.value(QStringLiteral("gain 2")),
                 qPrintable(walkLines(log).right(2000)));
        for (const char* still : {"quote short", "quote long", "quote short again"}) {
            const Counts shown = countsOf(log, QStringLiteral("shown ") + QLatin1String(still));
            QVERIFY2(shown.whole > 100 && shown.part >= shown.whole * 0.99,
                     qPrintable(QStringLiteral("%1: %2 of %3 shown\n").arg(QLatin1String(still)).arg(shown.part).arg(shown.whole)
                                + walkLines(log, QRegularExpression(QStringLiteral("\\[SpikeDesktop\\].*(quote|covered by)")))));
        }

        for (const QString& name : Pictures) {
            const QImage picture(session.workDir() + QStringLiteral("/selftest-out/") + name);
            QVERIFY2(!picture.isNull(), qPrintable(name));
            m_pictures[compositor ? 1 : 0].insert(name, picture.convertToFormat(QImage::Format_ARGB32));
        }
    }

    void bothDesktopsShowTheSame()
    {
        if (m_pictures[0].isEmpty() || m_pictures[1].isEmpty())
            QSKIP("a desktop did not run");
        for (const QString& name : Pictures) {
            const QImage& plain = m_pictures[0].value(name);
            // Two empty pictures would agree on nothing shown.
            for (const QMap<QString, QImage>& desktop : m_pictures)
                QVERIFY2(shownPixels(desktop.value(name)) > 200, qPrintable(name));
            const Agreement agreement = agreementOf(plain, m_pictures[1].value(name));
            QVERIFY2(agreement.shared > 200, qPrintable(name));
            // Antialiased outlines are blended on one desktop and cut on the other.
            QVERIFY2(agreement.differing <= plain.width() * plain.height() / 50,
                     qPrintable(QStringLiteral("%1: %2 of %3 pixels differ")
                                    .arg(name)
                                    .arg(agreement.differing)
                                    .arg(agreement.shared)));
        }
    }
};

MB_TEST_MAIN(DesktopPicturesSmokeTest)
#include "DesktopPicturesSmokeTest.moc"
