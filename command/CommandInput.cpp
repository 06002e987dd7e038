#include "command/CommandInput.h"

#include "command/CommandHistory.h"
#include "command/CommandTexts.h"
#include "platform/WindowFocus.h"
#include "ui/BubbleLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr int BoxWidth = 220;
constexpr int BoxHeight = 60;
constexpr int PopupGap = 2;
constexpr int PopupMaxHeight = 160;
const QPoint ModeTipOffset(12, 8);

const char* const EditStyle =
    "QLineEdit {  background: white;  border: 1.5px solid #E2BCC7;  border-radius: 14px;  font-size: 13px;  "
    "color: #5A3E3E;  selection-background-color: #FFB5C0;}QLineEdit:focus {  border: 1.5px solid #DFADBE;}";
const char* const ModeBarStyle =
    "QToolButton { border: none; background: transparent; border-radius: 6px; font-size: 15px; }"
    "QToolButton:hover { background: #F5E2E8; }"
    "QToolButton:checked { background: #EC6684; border: 1.5px solid #A63E54;  box-shadow: 0 0 5px "
    "rgba(166,62,84,0.55); }";
const char* const ModeTipStyle =
    "QLabel { background: #2b2b2b; color: #ffffff; border-radius: 5px; padding: 4px 10px; font-size: 11px; }";
const char* const PopupStyle =
    "QListWidget {  background: white;  border: 1px solid #E2BCC7;  border-radius: 8px;  padding: 4px;  "
    "font-size: 12px;  color: #5A3E3E;}QListWidget::item {  padding: 4px 8px;  border-radius: 4px;}"
    "QListWidget::item:selected {  background: #FFDDE2;  color: #5A3E3E;}";
} // namespace

CommandInput::CommandInput(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CommandInput"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    Platform::Focus::takesKeyboard(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(BoxWidth, BoxHeight);

    // The field covers the whole box; the mode bar and the divider lie on top of it.
    m_edit = new QLineEdit(this);
    m_edit->setGeometry(0, 0, BoxWidth, BoxHeight);
    m_edit->setTextMargins(8, 28, 8, 6);
    m_edit->setStyleSheet(QString::fromLatin1(EditStyle));

    auto* bar = new QWidget(this);
    bar->setGeometry(6, 4, 204, 20);
    bar->setStyleSheet(QString::fromLatin1(ModeBarStyle));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->setExclusive(true);
    int id = 0;
    for (const Texts::CommandModeText& mode : Texts::CommandModes) {
        auto* button = new QToolButton(bar);
        button->setText(QString::fromUtf8(mode.button));
        button->setProperty("modeTip", QString::fromUtf8(mode.tip));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(31, 20);
        layout->addWidget(button);
        m_modeGroup->addButton(button, id++);
    }
    m_modeGroup->button(ModeAuto)->setChecked(true);

    auto* divider = new QWidget(this);
    divider->setGeometry(8, 25, 204, 1);
    divider->setAttribute(Qt::WA_TransparentForMouseEvents);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background: #EEDCE3;"));

    m_modeTip = new QLabel(nullptr);
    m_modeTip->setObjectName(QStringLiteral("CommandModeTip"));
    m_modeTip->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_modeTip->setAttribute(Qt::WA_ShowWithoutActivating);
    m_modeTip->setStyleSheet(QString::fromLatin1(ModeTipStyle));
    m_modeTip->hide();

    m_suggestions = new QListWidget(this);
    m_suggestions->setObjectName(QStringLiteral("CommandSuggestions"));
    m_suggestions->setWindowFlags(Qt::ToolTip);
    m_suggestions->setStyleSheet(QString::fromLatin1(PopupStyle));
    m_suggestions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_suggestions->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_suggestions->setMaximumHeight(PopupMaxHeight);
    m_suggestions->hide();

    for (const char* hint : Texts::CommandHints)
        m_hints.append(QString::fromUtf8(hint));

    m_autoHideTimer = new QTimer(this);
    m_autoHideTimer->setSingleShot(true);
    m_hintTimer = new QTimer(this);
    m_hintTimer->setInterval(HintMs);

    connect(m_edit, &QLineEdit::returnPressed, this, &CommandInput::onReturnPressed);
    connect(m_edit, &QLineEdit::textChanged, this, &CommandInput::onTextChanged);
    connect(m_modeGroup, &QButtonGroup::idClicked, this, &CommandInput::onModeChanged);
    connect(m_suggestions, &QListWidget::itemClicked, this, &CommandInput::onSuggestionSelected);
    connect(m_hintTimer, &QTimer::timeout, this, &CommandInput::rotateHint);
    connect(m_autoHideTimer, &QTimer::timeout, this, &CommandInput::onAutoHide);
    qApp->installEventFilter(this);
}

CommandInput::~CommandInput()
{
    delete m_modeTip;
}

void CommandInput::setSuggestionProvider(std::function<QStringList(const QString&)> provider)
{
    m_suggestionProvider = std::move(provider);
}

void CommandInput::setPlaceholderText(const QString& text)
{
    m_edit->setPlaceholderText(text);
}

void CommandInput::focusInput()
{
    m_edit->setFocus(Qt::OtherFocusReason);
}

void CommandInput::takeKeyboard(quint32 userTime)
{
    focusInput();
    Platform::Focus::activate(this, userTime);
}

void CommandInput::pauseAutoHide()
{
    m_autoHideTimer->stop();
}

void CommandInput::resumeAutoHide()
{
    if (isVisible())
        m_autoHideTimer->start(AutoHideMs);
}

void CommandInput::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show is the window manager giving back a box that is still open (after a
    // minimise, or hiding the utility windows of an inactive program): what the user typed stays,
    // and so does the window the keys go back to.
    if (!event->spontaneous()) {
        // The keys go back to the window that had them before the press that opened the box: by
        // now the window manager may have handed them to the pet that was clicked.
        m_giveBackTo = Platform::Focus::keyboardOwner();
        m_edit->clear();
        m_historyIndex = -1;
        m_savedText.clear();
        m_recalling = false;
        m_modeTip->hide();
        applyModePlaceholder();
    }
    m_autoHideTimer->start(AutoHideMs);
    Desktop::BubbleLook::cutToPaintedPixels(this);
}

void CommandInput::hideEvent(QHideEvent* event)
{
    m_modeTip->hide();
    QWidget::hideEvent(event);
}

// Keys typed after the box closes go where the user typed before it opened. Whether the box had
// them is asked before it goes: a window manager moves them on as soon as it sees the box unmapped.
// The desktop is asked too: after a click on the pet, which takes no keyboard, kwin leaves the box
// with the keys while the toolkit takes it for a window without them.
void CommandInput::setVisible(bool visible)
{
    const bool giveBack = !visible && isVisible()
                          && (isActiveWindow() || Platform::Focus::activeWindow() == quint64(winId()));
    QWidget::setVisible(visible);
    if (giveBack)
        Platform::Focus::activateId(m_giveBackTo, m_lastInputTime);
}

void CommandInput::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    m_autoHideTimer->stop();
}

void CommandInput::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (isVisible())
        m_autoHideTimer->start(AutoHideMs);
}

QString CommandInput::placeholderForMode(int mode) const
{
    if (mode < ModeReminder || mode > ModeLanAnnounce)
        return {};
    return QString::fromUtf8(Texts::CommandModes[mode].placeholder);
}

void CommandInput::applyModePlaceholder()
{
    if (m_mode != ModeAuto) {
        m_hintTimer->stop();
        m_edit->setPlaceholderText(placeholderForMode(m_mode));
        return;
    }
    const QString last = Command::CommandHistory::instance()->lastCommand();
    if (!last.isEmpty()) {
        m_edit->setPlaceholderText(last);
        m_hintTimer->stop();
        return;
    }
    if (!m_hints.isEmpty())
        m_edit->setPlaceholderText(m_hints.first());
    m_hintIndex = 0;
    m_hintTimer->start();
}

void CommandInput::rotateHint()
{
    if (m_hints.isEmpty())
        return;
    m_hintIndex = (m_hintIndex + 1) % m_hints.size();
    m_edit->setPlaceholderText(m_hints.at(m_hintIndex));
}

void CommandInput::onModeChanged(int id)
{
    m_mode = id;
    m_modeTip->hide();
    applyModePlaceholder();
}

void CommandInput::onTextChanged(const QString& text)
{
    if (m_recalling)
        return;
    if (!text.isEmpty()) {
        m_hintTimer->stop();
        m_autoHideTimer->stop();
        m_historyIndex = -1;
        m_savedText.clear();
        updateSuggestions(text);
        return;
    }
    hideSuggestions();
    if (isVisible() && !m_autoHideTimer->isActive())
        m_autoHideTimer->start(AutoHideMs);
    if (!m_hintTimer->isActive())
        m_hintTimer->start();
}

void CommandInput::hideSuggestions()
{
    m_suggestions->hide();
    m_suggestions->clear();
}

void CommandInput::updateSuggestions(const QString& text)
{
    if (!m_suggestionProvider || text.isEmpty()) {
        hideSuggestions();
        return;
    }
    const QStringList list = m_suggestionProvider(text);
    if (list.isEmpty()) {
        hideSuggestions();
        return;
    }
    m_suggestions->clear();
    m_suggestions->addItems(list);
    m_suggestions->setCurrentRow(-1);
    m_suggestions->move(mapToGlobal(QPoint(0, height() + PopupGap)));
    m_suggestions->resize(width(), 0);
    m_suggestions->adjustSize();
    m_suggestions->setFixedWidth(width());
    if (m_suggestions->isHidden())
        m_suggestions->show();
    m_suggestions->raise();
}

void CommandInput::onSuggestionSelected(QListWidgetItem* item)
{
    if (!item)
        return;
    m_edit->setText(item->text());
    hideSuggestions();
    m_edit->end(false);
    m_edit->setFocus(Qt::OtherFocusReason);
}

void CommandInput::onReturnPressed()
{
    if (m_suggestions->isVisible() && m_suggestions->currentItem()) {
        const QString chosen = m_suggestions->currentItem()->text().trimmed();
        if (!chosen.isEmpty()) {
            send(chosen);
            return;
        }
    }
    const QString typed = m_edit->text().trimmed();
    if (!typed.isEmpty()) {
        send(typed);
        return;
    }
    const QString last = Command::CommandHistory::instance()->lastCommand();
    if (!last.isEmpty())
        send(last);
}

// Hidden before the signal, so a receiver that asks for more input can show the box again.
void CommandInput::send(const QString& text)
{
    Command::CommandHistory::instance()->add(text);
    hideSuggestions();
    m_edit->clear();
    m_autoHideTimer->stop();
    hide();
    emit commandEntered(text);
}

void CommandInput::onAutoHide()
{
    if (m_edit->hasFocus() || !m_edit->text().isEmpty()) {
        m_autoHideTimer->start(AutoHideMs);
        return;
    }
    hideSuggestions();
    emit closed();
    hide();
}

void CommandInput::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_suggestions->isVisible()) {
            hideSuggestions();
        } else {
            emit closed();
            hide();
        }
        return;
    }
    if (event->key() == Qt::Key_Tab) {
        if (m_suggestions->isVisible() && m_suggestions->currentItem())
            onSuggestionSelected(m_suggestions->currentItem());
        return;
    }
    QWidget::keyPressEvent(event);
}

void CommandInput::recall(const QString& text)
{
    m_recalling = true;
    m_edit->setText(text);
    m_recalling = false;
}

bool CommandInput::walkKey(int key)
{
    if (m_suggestions->isVisible()) {
        const int row = m_suggestions->currentRow();
        if (key == Qt::Key_Up && row > 0)
            m_suggestions->setCurrentRow(row - 1);
        else if (key == Qt::Key_Down && row < m_suggestions->count() - 1)
            m_suggestions->setCurrentRow(row + 1);
        return true;
    }
    const QStringList entries = Command::CommandHistory::instance()->entries();
    if (key == Qt::Key_Up) {
        if (entries.isEmpty())
            return true;
        if (m_historyIndex == -1) {
            m_savedText = m_edit->text();
            m_historyIndex = 0;
        } else if (m_historyIndex < entries.size() - 1) {
            ++m_historyIndex;
        }
        recall(entries.at(m_historyIndex));
        return true;
    }
    if (m_historyIndex == -1)
        return true;
    --m_historyIndex;
    if (m_historyIndex < 0) {
        m_historyIndex = -1;
        recall(m_savedText);
        m_savedText.clear();
    } else {
        recall(entries.value(m_historyIndex));
    }
    return true;
}

bool CommandInput::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget->window() == this || widget->window() == m_suggestions))
            m_lastInputTime = quint32(static_cast<QInputEvent*>(event)->timestamp());
    }
    // With several pets every box sees every key; only the one whose field has the focus acts.
    if (event->type() == QEvent::KeyPress && m_edit->hasFocus()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            return walkKey(key);
        // Tab would move the focus before the box saw it.
        if (key == Qt::Key_Tab) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button && m_modeGroup->buttons().contains(button)) {
            if (event->type() == QEvent::Leave) {
                m_modeTip->hide();
            } else {
                const QString tip = button->property("modeTip").toString();
                if (!tip.isEmpty())
                    showModeTip(tip);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CommandInput::showModeTip(const QString& text)
{
    m_modeTip->setText(text);
    m_modeTip->adjustSize();
    m_modeTip->move(QCursor::pos() + ModeTipOffset);
    m_modeTip->show();
    m_modeTip->raise();
}
