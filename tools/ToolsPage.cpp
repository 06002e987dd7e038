// The small-tools page: its tools bar with the built-in tools and up to five of the user's programs.
#include "tools/ToolsPage.h"

#include "command/CustomApps.h"
#include "command/SystemApi.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "tools/ToolIconPainter.h"
#include "tools/ToolsTexts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {
using Texts::text;

constexpr int StopwatchTickMs = 1000;
constexpr int MaxCustomTools = 5;
constexpr int ToolIconSize = 22;
constexpr int ToolRenderSize = 32;
constexpr int ToolNameWidth = 56;
constexpr int ToolNamePixelSize = 10;
const QColor ToolIconGrey(90, 90, 90);
const QColor ToolIconChecked(224, 120, 48);

const QString ToolButtonStyle = QStringLiteral(
    "QToolButton { border: none; border-radius: 6px; background: transparent; color: #666; font-size: 10px;"
    " padding: 4px 2px 3px 2px; }"
    "QToolButton:hover { background: #e6e6e6; }"
    "QToolButton:checked { background: #ffe4c9; color: #e07830; font-weight: bold; }");
const QString CustomToolStyle = QStringLiteral(
    "QToolButton { border: none; border-radius: 6px; background: transparent; color: #666; font-size: 10px;"
    " padding: 4px 2px 3px 2px; }"
    "QToolButton:hover { background: #e6e6e6; color: #e07830; }");

struct BuiltinTool
{
    const char* label;
    const char* icon;
};
const BuiltinTool BuiltinTools[] = {
    {Texts::ToolStopwatch, "stopwatch"},
    {Texts::ToolCounter, "tally"},
    {Texts::ToolRuler, "ruler"},
};

ToolsPage::ToolFileChooser& toolFileChooser()
{
    static ToolsPage::ToolFileChooser chooser;
    return chooser;
}

QToolButton* makeBarButton(QWidget* parent, const QString& label)
{
    auto* button = new QToolButton(parent);
    button->setText(label);
    button->setIconSize(QSize(ToolIconSize, ToolIconSize));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(60, 44);
    return button;
}

// The system's icon of a local file; a network path is not asked for one.
QPixmap customToolPixmap(const QString& path, const QStyle* style)
{
    const QIcon generic = style->standardIcon(QStyle::SP_FileIcon);
    const QIcon icon = Command::isLocalDrivePath(path) ? QFileIconProvider().icon(QFileInfo(path)) : generic;
    QPixmap pixmap = icon.pixmap(ToolRenderSize, ToolRenderSize, QIcon::Normal, QIcon::Off);
    if (pixmap.isNull())
        pixmap = generic.pixmap(ToolRenderSize, ToolRenderSize, QIcon::Normal, QIcon::Off);
    return pixmap.scaled(ToolIconSize, ToolIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool hasCustomAppNamed(const QList<Command::CustomApp>& apps, const QString& name)
{
    return std::any_of(apps.cbegin(), apps.cend(), [&name](const Command::CustomApp& app) { return app.name == name; });
}
} // namespace

void ToolsPage::setToolFileChooser(ToolFileChooser chooser)
{
    toolFileChooser() = std::move(chooser);
}

ToolsPage::ToolsPage(QWidget* parent)
    : QWidget(parent)
{
    // The stopwatch runs only while started; hidden, the window keeps it counting.
    m_stopwatchTimer = new QTimer(this);
    m_stopwatchTimer->setInterval(StopwatchTickMs);
    connect(m_stopwatchTimer, &QTimer::timeout, this, &ToolsPage::onStopwatchTick);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 20, 0);
    top->setSpacing(0);

    m_toolsBar = new QFrame(this);
    m_toolsBar->setObjectName(QStringLiteral("toolsBar"));
    m_toolsBar->setStyleSheet(
        QStringLiteral("#toolsBar { background: #f4f4f4; border: 1px solid #e2e2e2; border-radius: 8px; }"));
    m_toolsBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_toolsBarLayout = new QHBoxLayout(m_toolsBar);
    m_toolsBarLayout->setContentsMargins(4, 4, 4, 4);
    m_toolsBarLayout->setSpacing(4);

    m_builtinTools = new QButtonGroup(this);
    m_builtinTools->setExclusive(true);
    for (int id = 0; id < int(std::size(BuiltinTools)); ++id) {
        QToolButton* button = makeBarButton(m_toolsBar, text(BuiltinTools[id].label));
        const QString key = QString::fromLatin1(BuiltinTools[id].icon);
        QIcon icon;
        icon.addPixmap(paintToolIcon(key, ToolIconSize, ToolIconGrey), QIcon::Normal, QIcon::Off);
        icon.addPixmap(paintToolIcon(key, ToolIconSize, ToolIconChecked), QIcon::Normal, QIcon::On);
        button->setIcon(icon);
        button->setCheckable(true);
        button->setStyleSheet(ToolButtonStyle);
        m_builtinTools->addButton(button, id);
        m_toolsBarLayout->addWidget(button);
    }

    m_addToolButton = new QToolButton(m_toolsBar);
    m_addToolButton->setObjectName(QStringLiteral("addToolButton"));
    m_addToolButton->setText(QStringLiteral("+"));
    m_addToolButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_addToolButton->setCursor(Qt::PointingHandCursor);
    m_addToolButton->setFocusPolicy(Qt::NoFocus);
    m_addToolButton->setFixedSize(30, 44);
    m_addToolButton->setToolTip(text(Texts::ToolAddTip));
    m_addToolButton->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px dashed #c9c9c9; border-radius: 6px; background: transparent; color: #9a9a9a;"
        " font-size: 18px; }"
        "QToolButton:hover { background: #e6e6e6; color: #e07830; border-color: #e0b48c; }"));
    connect(m_addToolButton, &QToolButton::clicked, this, &ToolsPage::addCustomTool);
    m_toolsBarLayout->addWidget(m_addToolButton);
    refreshToolsBar();
    m_toolsBarLayout->addStretch();
    top->addWidget(m_toolsBar);
    layout->addLayout(top);

    layout->addSpacing(10);
    m_toolPanels = new QStackedWidget(this);
    m_toolPanels->addWidget(buildStopwatchPage());
    m_toolPanels->addWidget(buildCounterPage());
    m_toolPanels->addWidget(buildRulerLauncherPage());
    layout->addWidget(m_toolPanels, 1);
    connect(m_builtinTools, &QButtonGroup::idClicked, m_toolPanels, &QStackedWidget::setCurrentIndex);
    m_builtinTools->button(0)->setChecked(true);
    m_toolPanels->setCurrentIndex(0);
}

void ToolsPage::refreshToolsBar()
{
    if (!m_toolsBarLayout || !m_addToolButton)
        return;
    for (QToolButton* button : qAsConst(m_customToolButtons)) {
        m_toolsBarLayout->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
    m_customToolButtons.clear();

    const QStringList hidden = Core::ConfigManager::instance()->read(Core::Keys::hiddenTools);
    for (const Command::CustomApp& app : Command::customApps()) {
        if (m_customToolButtons.size() >= MaxCustomTools)
            break;
        if (app.name.isEmpty() || app.path.isEmpty() || !Command::isLaunchableSuffix(app.path)
            || hidden.contains(app.name))
            continue;
        QToolButton* button = makeCustomToolButton(app.name, app.path);
        const int plus = m_toolsBarLayout->indexOf(m_addToolButton);
        m_toolsBarLayout->insertWidget(plus < 0 ? m_toolsBarLayout->count() : plus, button);
        m_customToolButtons.append(button);
    }
    m_addToolButton->setToolTip(
        text(m_customToolButtons.size() < MaxCustomTools ? Texts::ToolAddTip : Texts::ToolBarFull));
}

QToolButton* ToolsPage::makeCustomToolButton(const QString& name, const QString& path)
{
    QToolButton* button = makeBarButton(m_toolsBar, QString());
    QFont font = button->font();
    font.setPixelSize(ToolNamePixelSize);
    button->setText(QFontMetrics(font).elidedText(name, Qt::ElideRight, ToolNameWidth));
    button->setToolTip(name + QLatin1Char('\n') + path + QLatin1Char('\n') + text(Texts::ToolCustomTip));
    button->setStyleSheet(CustomToolStyle);
    button->setIcon(QIcon(customToolPixmap(path, button->style())));
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QToolButton::clicked, this, [this, name, path] { launchCustomTool(name, path); });
    connect(button, &QWidget::customContextMenuRequested, this,
            [this, button, name](const QPoint& pos) { showCustomToolMenu(name, button->mapTo(this, pos)); });
    return button;
}

void ToolsPage::launchCustomTool(const QString& name, const QString& path)
{
    if (!MCP::SystemApi::instance()->openApp(path).isEmpty())
        return;
    logInfo(LogCategory::FuncWnd, QStringLiteral("custom tool did not open: %1").arg(name));
    QMessageBox::warning(this, text(Texts::ToolAddTitle), text(Texts::ToolGone).arg(name), QMessageBox::Ok);
}

void ToolsPage::addCustomTool()
{
    if (m_customToolButtons.size() >= MaxCustomTools) {
        QMessageBox::information(this, text(Texts::ToolAddTitle), text(Texts::ToolBarLimit));
        return;
    }
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QString startDir = Command::launcherStartDir();
    const QString chosen =
        toolFileChooser() ? toolFileChooser()(this, startDir)
                          : QFileDialog::getOpenFileName(this, text(Texts::ToolAddTitle), startDir,
                                                         text(Texts::ToolAddFilter));
    if (chosen.isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(chosen);
    const QFileInfo info(path);
    Command::rememberLauncherDir(info.absolutePath());

    const QList<Command::CustomApp> apps = Command::customApps();
    for (const Command::CustomApp& app : apps) {
        if (app.path == path) {
            config->setToolHidden(app.name, false);
            refreshToolsBar();
            return;
        }
    }
    QString base = info.completeBaseName();
    if (base.isEmpty())
        base = info.fileName();
    // The name ends at the first "|" of the stored entry.
    base.replace(QLatin1Char('|'), QLatin1Char('_'));
    QString name = base;
    for (int n = 2; hasCustomAppNamed(apps, name); ++n)
        name = QStringLiteral("%1 (%2)").arg(base).arg(n);
    config->addCustomApp(name, path);
    refreshToolsBar();
}

void ToolsPage::showCustomToolMenu(const QString& name, const QPoint& pos)
{
    QMenu menu(this);
    QAction* remove = menu.addAction(text(Texts::ToolRemoveFromBar));
    menu.addSeparator();
    menu.addAction(text(Texts::ToolShortcutKept))->setEnabled(false);
    if (menu.exec(mapToGlobal(pos)) != remove)
        return;
    Core::ConfigManager::instance()->setToolHidden(name, true);
    refreshToolsBar();
}
