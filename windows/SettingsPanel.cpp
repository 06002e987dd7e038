#include "windows/SettingsPanel.h"

#include "windows/AboutPage.h"
#include "windows/AiPage.h"
#include "windows/CharacterPage.h"
#include "windows/HotkeyPage.h"
#include "windows/ReminderPage.h"
#include "windows/SettingsRules.h"
#include "windows/SystemPage.h"
#include "windows/WeatherPage.h"

#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "ui/PanelBackgroundPainter.h"
#include "ui/SkinPictures.h"
#include "windows/WindowsTexts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using Texts::text;

namespace {

enum PageRow { CharacterRow, SystemRow, WeatherRow, ReminderRow, HotkeyRow, AiRow, AboutRow };

} // namespace

SettingsPanel::SettingsPanel(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(text(Texts::SettingsTitle));
    resize(488, 600);
    installEventFilter(this);

    m_nav = new QListWidget(this);
    m_nav->setObjectName(QStringLiteral("settingsNav"));
    m_nav->setFixedWidth(100);
    m_nav->setFocusPolicy(Qt::NoFocus);
    m_nav->setFrameShape(QFrame::NoFrame);
    m_nav->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_nav->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    applyNavStyle();

    auto* stack = new QStackedWidget(this);
    int row = 0;
    for (const char* label : Texts::SettingsNavLabels) {
        m_nav->addItem(text(label));
        stack->addWidget(buildPage(row++));
    }
    connect(m_nav, &QListWidget::currentRowChanged, stack, &QStackedWidget::setCurrentIndex);
    m_nav->setCurrentRow(0);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_nav, 0);
    layout->addWidget(stack, 1);

    connect(Core::ConfigManager::instance(), &Core::ConfigManager::wallpaperChanged, this, [this] {
        applyNavStyle();
        update();
    });
}

QWidget* SettingsPanel::buildPage(int row)
{
    switch (row) {
    case CharacterRow: {
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(new CharacterPage);
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setStyleSheet(QStringLiteral(
            "QScrollArea { background: transparent; }QScrollArea > QWidget > QWidget { background: transparent; }"));
        return scroll;
    }
    case SystemRow: return new SystemPage;
    case WeatherRow: return new WeatherPage;
    case ReminderRow: return new ReminderPage;
    case HotkeyRow: return m_hotkeyPage = new HotkeyPage;
    case AiRow: return new AiPage;
    default: return new AboutPage;
    }
}

void SettingsPanel::applyNavStyle()
{
    if (!m_nav)
        return;
    const QColor card = panelCardColor(currentPanelSkin());
    const QString background =
        card.isValid() ? QStringLiteral("rgba(255,255,255,%1)").arg(card.alpha()) : QStringLiteral("#f7f7f7");
    const QString hover = card.isValid() ? QStringLiteral("rgba(239,239,239,220)") : QStringLiteral("#efefef");
    const QString sheet =
        QStringLiteral("QListWidget#settingsNav { background: %1; border: none; outline: none;"
                       " border-right: 1px solid #e8e8e8; }"
                       "QListWidget#settingsNav::item { height: 42px; padding-left: 16px; color: #444;"
                       " font-size: 13px; border: none; border-left: 3px solid transparent; }"
                       "QListWidget#settingsNav::item:hover { background: %2; color: #333; }"
                       "QListWidget#settingsNav::item:selected { background: #fff; color: #ff8c42;"
                       " font-weight: bold; border-left: 3px solid #ff8c42; }")
            .arg(background, hover);
    // A veil drag restyles on every step; the sheet only changes with the skin's kind.
    if (m_nav->styleSheet() != sheet)
        m_nav->setStyleSheet(sheet);
}

bool SettingsPanel::eventFilter(QObject* watched, QEvent* event)
{
    // While the hot-keys page captures a combination, the key presses are its own.
    if (watched == this && event->type() == QEvent::KeyPress && m_hotkeyPage
        && m_hotkeyPage->takeKeyPress(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void SettingsPanel::paintEvent(QPaintEvent* event)
{
    if (const WallpaperDef* skin = currentPanelSkin()) {
        QPainter painter(this);
        paintSkinBackground(painter, rect(), skin);
        const int alpha = SettingsRules::windowVeilAlpha(
            skinHasPicture(skin), Core::ConfigManager::instance()->read(Core::Keys::wallpaperVeil));
        painter.fillRect(rect(), QColor(255, 255, 255, alpha));
    }
    QWidget::paintEvent(event);
}
