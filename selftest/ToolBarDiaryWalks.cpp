// The tool-bar and diary walks: one user interaction each on a tools window of their own.
#include "selftest/EarlyWalks.h"

#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "selftest/SpikeSteps.h"
#include "tools/FuncWindow.h"
#include "tools/ToolsTexts.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

void logToolBar(const QString& line)
{
    logInfo(LogCategory::SpikeToolBar, line);
}

// The user's own tiles: the add tile and the built-in tools never count, whatever program a tile names.
QList<QToolButton*> spikeToolBarTiles(QWidget* window)
{
    static const QStringList builtIn{QStringLiteral("+"), SelfTest::text(Texts::ToolStopwatch),
                                     SelfTest::text(Texts::ToolCounter), SelfTest::text(Texts::ToolRuler)};
    QList<QToolButton*> tiles;
    for (QToolButton* button : window->findChildren<QToolButton*>()) {
        if (button->isVisible() && !builtIn.contains(button->text()))
            tiles << button;
    }
    return tiles;
}

QString barCounts(QWidget* window)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    return QStringLiteral("tiles=%1 apps=%2 hidden=[%3]")
        .arg(spikeToolBarTiles(window).size())
        .arg(config->read(Core::Keys::customApps).size())
        .arg(config->read(Core::Keys::hiddenTools).join(QLatin1Char(',')));
}

void pressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), false, 1);
    QCoreApplication::sendEvent(target, &press);
}

void spikeToolBarMenu()
{
    QWidget* popup = QApplication::activePopupWidget();
    auto* menu = qobject_cast<QMenu*>(popup);
    logToolBar(QStringLiteral("popup=%1 actions=%2")
                   .arg(popup ? QString::fromLatin1(popup->metaObject()->className()) : QStringLiteral("<none>"))
                   .arg(menu ? menu->actions().size() : -1));
    if (!menu)
        return;
    SelfTest::saveGrab(menu, QStringLiteral("tb_menu.png"));
    logToolBar(QStringLiteral("menu size=%1x%2").arg(menu->width()).arg(menu->height()));
    pressKey(menu, Qt::Key_Down);
    QAction* active = menu->activeAction();
    logToolBar(QStringLiteral("current=%1").arg(active ? active->text() : QStringLiteral("<none>")));
    pressKey(menu, Qt::Key_Return);
}

void toolBarRestore(const QPointer<FuncWindow>& window)
{
    if (!window)
        return;
    SelfTest::saveGrab(window, QStringLiteral("tb_restored.png"));
    logToolBar(QStringLiteral("restore: ") + barCounts(window));
    SelfTest::quitAfter(200);
}

// Un-hides only what the menu hid, so a tile the user had hidden before stays hidden.
void toolBarAfter(const QPointer<FuncWindow>& window, const QString& removed, const QStringList& hiddenBefore)
{
    if (!window) {
        SelfTest::quitAfter(0);
        return;
    }
    SelfTest::saveGrab(window, QStringLiteral("tb_after.png"));
    logToolBar(QStringLiteral("after: removed=%1 ").arg(removed) + barCounts(window));
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QStringList hidden = config->read(Core::Keys::hiddenTools);
    if (hidden.isEmpty()) {
        SelfTest::quitAfter(300);
        return;
    }
    QString added;
    for (const QString& entry : hidden) {
        if (!hiddenBefore.contains(entry))
            added = entry;
    }
    if (added.isEmpty()) {
        logToolBar(QStringLiteral("nothing to restore"));
        SelfTest::quitAfter(300);
        return;
    }
    config->setToolHidden(added, false);
    window->hide();
    window->show();
    QTimer::singleShot(300, [window] { toolBarRestore(window); });
}

void toolBarBefore(const QPointer<FuncWindow>& window)
{
    if (!window) {
        SelfTest::quitAfter(0);
        return;
    }
    SelfTest::saveGrab(window, QStringLiteral("tb_before.png"));
    logToolBar(QStringLiteral("before: ") + barCounts(window));
    const QList<QToolButton*> tiles = spikeToolBarTiles(window);
    if (tiles.isEmpty()) {
        logToolBar(QStringLiteral("no user tile, abort"));
        SelfTest::quitAfter(0);
        return;
    }
    QToolButton* tile = tiles.first();
    const QString removed = tile->text();
    const QStringList hiddenBefore = Core::ConfigManager::instance()->read(Core::Keys::hiddenTools);
    QTimer::singleShot(400, spikeToolBarMenu);
    // The menu runs its own event loop, so this returns once it has closed.
    const QPoint centre = tile->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, tile->mapToGlobal(centre));
    QCoreApplication::sendEvent(tile, &event);
    QTimer::singleShot(300, [window, removed, hiddenBefore] { toolBarAfter(window, removed, hiddenBefore); });
}

void logDiary(const QString& line)
{
    logInfo(LogCategory::SpikeDiary, line);
}

void spikeDiarySnapshot(QWidget* window, QToolButton* toggle, const QString& label)
{
    const QPixmap button = toggle->grab();
    const QPixmap page = window->grab();
    const bool pageSaved = page.save(SelfTest::outputPath(QStringLiteral("diary_priv_%1.png").arg(label)), "PNG");
    const bool buttonSaved =
        button.save(SelfTest::outputPath(QStringLiteral("diary_priv_%1_btn.png").arg(label)), "PNG");
    logDiary(QStringLiteral("%1 checked=%2 tipIsUnset=%3 page=%4 btn=%5")
                 .arg(label)
                 .arg(int(toggle->isChecked()))
                 .arg(int(toggle->toolTip() == SelfTest::text(Texts::DiaryMakePublic)))
                 .arg(int(pageSaved))
                 .arg(int(buttonSaved)));
}

void diaryInner(const QPointer<FuncWindow>& window)
{
    logDiary(QStringLiteral("inner timer fired"));
    auto* toggle = window ? window->findChild<QToolButton*>(QStringLiteral("private")) : nullptr;
    if (!toggle) {
        logDiary(QStringLiteral("private button not found -- objectName lost?"));
    } else {
        spikeDiarySnapshot(window, toggle, QStringLiteral("0_off"));
        toggle->click();
        spikeDiarySnapshot(window, toggle, QStringLiteral("1_on"));
        toggle->click();
        spikeDiarySnapshot(window, toggle, QStringLiteral("2_off_again"));
    }
    SelfTest::quitAfter(0);
}

void diaryOuter(const QPointer<FuncWindow>& window)
{
    logDiary(QStringLiteral("outer timer fired"));
    QPushButton* nav = window ? spikeFirstButtonByText(window, SelfTest::text(Texts::ToolsNavDiary)) : nullptr;
    if (!nav) {
        logDiary(QStringLiteral("sidebar item not found -- index/order mismatch?"));
        SelfTest::quitAfter(0);
        return;
    }
    logDiary(QStringLiteral("clicking diary nav"));
    nav->click();
    logDiary(QStringLiteral("nav clicked"));
    QTimer::singleShot(250, [window] { diaryInner(window); });
}

FuncWindow* openToolsWindow()
{
    auto* window = new FuncWindow(nullptr);
    window->resize(680, 440);
    window->show();
    return window;
}

} // namespace

void spikeToolBar()
{
    const QPointer<FuncWindow> window = openToolsWindow();
    QTimer::singleShot(700, [window] {
        if (window)
            spikeFindButtonByText(window, SelfTest::text(Texts::ToolsNavTools));
        QTimer::singleShot(300, [window] { toolBarBefore(window); });
    });
}

void spikeDiary()
{
    const QPointer<FuncWindow> window = openToolsWindow();
    logDiary(QStringLiteral("scheduled"));
    QTimer::singleShot(2500, [] { logDiary(QStringLiteral("watchdog@2500 alive")); });
    QTimer::singleShot(600, [window] { diaryOuter(window); });
}
