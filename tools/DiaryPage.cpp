#include "tools/DiaryPage.h"

#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/OutsideInput.h"
#include "tools/DiaryManager.h"
#include "tools/LinePaperEdit.h"
#include "tools/ToolIconPainter.h"
#include "tools/ToolsTexts.h"
#include "ui/ImagePreviewWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {
using Texts::text;

constexpr int SaveCommentDelayMs = 900;
constexpr int EmptySaveRefreshMs = 1500;
constexpr int PositionRole = Qt::UserRole;
constexpr int KeyRole = Qt::UserRole + 1;
const QColor IconGrey(90, 90, 90);
const QColor IconOrange(255, 140, 66);

DiaryPage::DiaryImageChooser& imageChooser()
{
    static DiaryPage::DiaryImageChooser chooser;
    return chooser;
}

QString entryKey(const QDate& date, const QString& time)
{
    return date.toString(Qt::ISODate) + QLatin1Char('|') + time;
}

QDate keyDate(const QString& key)
{
    return QDate::fromString(key.section(QLatin1Char('|'), 0, 0), Qt::ISODate);
}

QString keyTime(const QString& key)
{
    return key.section(QLatin1Char('|'), 1);
}

// "MM-dd", with the time after a blank when there is one.
QString shortStamp(const QDate& date, const QString& time)
{
    const QString day = date.toString(QStringLiteral("MM-dd"));
    return time.isEmpty() ? day : day + QLatin1Char(' ') + time;
}

// Tooltips guess at rich text; the user's words and the AI's are shown as they are.
QString plainTooltip(const QString& plain)
{
    return QStringLiteral("<p style='white-space:pre-wrap'>") + Core::OutsideInput::plainText(plain)
           + QStringLiteral("</p>");
}

// The stored entry the page opened: its own place while that still holds its date and time, else
// the newest entry with them.
Core::DiaryEntry storedEntry(const QString& key, int position)
{
    const QDate date = keyDate(key);
    const QString time = keyTime(key);
    const QList<Core::DiaryEntry> entries = Core::DiaryManager::instance()->entries();
    for (const Core::DiaryEntry& entry : entries) {
        if (entry.position == position && entry.date == date && (time.isEmpty() || entry.time == time))
            return entry;
    }
    for (const Core::DiaryEntry& entry : entries) {
        if (entry.date == date && (time.isEmpty() || entry.time == time))
            return entry;
    }
    return {};
}
} // namespace

void DiaryPage::setDiaryImageChooser(DiaryImageChooser chooser)
{
    imageChooser() = std::move(chooser);
}

QToolButton* DiaryPage::makeDiaryToolButton(const QString& icon, const QString& tip)
{
    auto* button = new QToolButton;
    button->setObjectName(icon);
    button->setIcon(QIcon(paintToolIcon(icon, 20, IconGrey)));
    button->setIconSize(QSize(20, 20));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { border: none; background: transparent; padding: 1px 2px; border-radius: 4px; }"
        "QToolButton:hover { background: rgba(0,0,0,0.10); }"
        "QToolButton:pressed { background: rgba(0,0,0,0.16); }"
        "QToolButton:checked { background: #ffe9d8; }"));
    return button;
}

DiaryPage::DiaryPage(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 14);
    layout->setSpacing(6);
    layout->addLayout(buildHeader());

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    auto* left = new QVBoxLayout;
    left->setSpacing(6);

    auto* editRow = new QHBoxLayout;
    m_diaryEditLabel = new QLabel(this);
    m_diaryEditLabel->setStyleSheet(QStringLiteral("color: #ff8c42; font-size: 12px;"));
    m_diaryEditLabel->hide();
    editRow->addWidget(m_diaryEditLabel);
    editRow->addStretch();
    left->addLayout(editRow);

    m_diaryTitle = new QLineEdit(this);
    m_diaryTitle->setPlaceholderText(text(Texts::DiaryTitleHint));
    m_diaryTitle->setMaxLength(40);
    m_diaryTitle->setStyleSheet(QStringLiteral("border: 1px solid #ece3d8; border-radius: 8px; padding: 4px 10px;"
                                               " font-size: 14px; color: #4a4038; background: #fffdfa;"));
    left->addWidget(m_diaryTitle);

    left->addLayout(buildPaper(), 1);
    left->addLayout(buildButtons());
    updateDiaryEditMode();

    m_diaryCommentLabel = new QLabel(text(Texts::DiaryCommentDefault), this);
    m_diaryCommentLabel->setObjectName(QStringLiteral("diaryComment"));
    m_diaryCommentLabel->setTextFormat(Qt::PlainText);
    m_diaryCommentLabel->setWordWrap(true);
    m_diaryCommentLabel->setStyleSheet(QStringLiteral(
        "color: #888; font-size: 13px; padding: 6px 10px; background: #fdf6f0; border-radius: 8px;"));
    left->addWidget(m_diaryCommentLabel);
    body->addLayout(left, 1);
    body->addLayout(buildHistory(), 0);
    layout->addLayout(body, 1);

    const QByteArray hash = Core::ConfigManager::instance()->read(Core::Keys::diaryPassHash);
    m_diaryLocked = Core::ConfigManager::instance()->read(Core::Keys::diaryLockOn) && !hash.isEmpty();

    Core::DiaryManager* diary = Core::DiaryManager::instance();
    connect(diary, &Core::DiaryManager::commentReady, this, &DiaryPage::showDiaryComment);
    connect(diary, &Core::DiaryManager::reviewReady, this, &DiaryPage::showWeeklyReview);
    connect(diary, &Core::DiaryManager::reviewFailedNoPoints, this, [this] {
        QMessageBox::information(this, text(Texts::WeeklyReviewTitle), text(Texts::WeeklyReviewNoPoints));
    });
}

QHBoxLayout* DiaryPage::buildHeader()
{
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* heading = new QLabel(text(Texts::DiaryHeading), this);
    QFont headingFont = heading->font();
    headingFont.setPointSize(headingFont.pointSize() + 4);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setStyleSheet(QStringLiteral("color: #ff8c42;"));
    header->addWidget(heading);
    auto* note = new QLabel(text(Texts::DiaryLocalNote) + QStringLiteral(" · ") + text(Texts::DiaryAiNote), this);
    note->setStyleSheet(QStringLiteral("color: #bbb; font-size: 11px;"));
    header->addWidget(note);
    header->addStretch();
    m_diaryDateLabel = new QLabel(this);
    m_diaryDateLabel->setStyleSheet(QStringLiteral("color: #999; font-size: 12px;"));
    header->addWidget(m_diaryDateLabel);
    return header;
}

QVBoxLayout* DiaryPage::buildPaper()
{
    auto* paper = new QVBoxLayout;
    paper->setSpacing(0);
    paper->addWidget(buildIconBar());

    m_diarySkinPicker = new QWidget(this);
    m_diarySkinPicker->setObjectName(QStringLiteral("diarySkinPicker"));
    m_diarySkinPicker->hide();
    paper->addWidget(m_diarySkinPicker);

    m_diaryEditor = new LinePaperEdit(this);
    m_diaryEditor->setPlaceholderText(text(Texts::DiaryEditorHint));
    m_diaryEditor->setStyleSheet(QStringLiteral(
        "QTextEdit { border: 1px solid #ece3d8; border-radius: 8px; font-size: 14px; color: #4a4038;"
        " selection-background-color: #ffe0b2; selection-color: #4a4038; }"));
    m_diaryEditor->setZoomHandler(&DiaryPage::showDiaryImage);
    paper->addWidget(m_diaryEditor, 1);
    m_diarySkinId = Core::ConfigManager::instance()->read(Core::Keys::currentDiaryBackground);
    m_diaryEditor->applyBackground(findDiaryBackground(m_diarySkinId));
    rebuildDiarySkinPicker();
    return paper;
}

QFrame* DiaryPage::buildIconBar()
{
    auto* iconBar = new QFrame(this);
    iconBar->setObjectName(QStringLiteral("diaryIconBar"));
    iconBar->setStyleSheet(QStringLiteral(
        "QFrame#diaryIconBar { background: #f6f3ee; border: 1px solid #e6ddd0; border-radius: 6px; }"));
    iconBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    iconBar->setFixedHeight(26);
    auto* icons = new QHBoxLayout(iconBar);
    icons->setContentsMargins(5, 1, 5, 1);
    icons->setSpacing(3);
    m_diaryImageButton = makeDiaryToolButton(QStringLiteral("image"), text(Texts::DiaryAddImage));
    connect(m_diaryImageButton, &QToolButton::clicked, this, &DiaryPage::addDiaryImages);
    m_diaryLockButton = makeDiaryToolButton(QStringLiteral("lock"), text(Texts::DiaryPasswordTitle));
    connect(m_diaryLockButton, &QToolButton::clicked, this, &DiaryPage::onDiaryLockClicked);
    m_diaryPrivateButton = makeDiaryToolButton(QStringLiteral("private"), text(Texts::DiaryMakePrivate));
    m_diaryPrivateButton->setCheckable(true);
    QIcon privateIcon;
    privateIcon.addPixmap(paintToolIcon(QStringLiteral("private"), 20, IconGrey), QIcon::Normal, QIcon::Off);
    privateIcon.addPixmap(paintToolIcon(QStringLiteral("private"), 20, IconOrange, true), QIcon::Normal, QIcon::On);
    m_diaryPrivateButton->setIcon(privateIcon);
    connect(m_diaryPrivateButton, &QToolButton::clicked, this, [this](bool checked) {
        m_diaryPrivate = checked;
        updateDiaryPrivateButton();
    });
    m_diarySkinButton = makeDiaryToolButton(QStringLiteral("palette"), text(Texts::DiaryPaperTip));
    connect(m_diarySkinButton, &QToolButton::clicked, this,
            [this] { m_diarySkinPicker->setVisible(m_diarySkinPicker->isHidden()); });
    for (QToolButton* button : {m_diaryImageButton, m_diaryLockButton, m_diaryPrivateButton, m_diarySkinButton})
        icons->addWidget(button);
    icons->addStretch();
    updateDiaryLockButton();
    return iconBar;
}

QHBoxLayout* DiaryPage::buildButtons()
{
    const QString outline = QStringLiteral(
        "QPushButton { border: 1px solid #ddd; color: %1; border-radius: 10px; padding: 4px 10px; font-size: 12px;"
        " background: #fff; } QPushButton:hover { color: #ff8c42; border-color: #ff8c42; }");
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_diaryNewButton = new QPushButton(text(Texts::DiaryNew), this);
    m_diaryNewButton->setCursor(Qt::PointingHandCursor);
    m_diaryNewButton->setStyleSheet(outline.arg(QStringLiteral("#999")));
    m_diaryNewButton->hide();
    connect(m_diaryNewButton, &QPushButton::clicked, this, &DiaryPage::resetDiaryEditor);
    m_diaryEditButton = new QPushButton(text(Texts::DiaryEdit), this);
    m_diaryEditButton->setCursor(Qt::PointingHandCursor);
    m_diaryEditButton->setStyleSheet(outline.arg(QStringLiteral("#888")));
    connect(m_diaryEditButton, &QPushButton::clicked, this, [this] {
        m_diaryEditMode = !m_diaryEditMode;
        updateDiaryEditMode();
    });
    m_diarySaveButton = new QPushButton(text(Texts::DiarySave), this);
    m_diarySaveButton->setStyleSheet(QStringLiteral(
        "QPushButton { background: #ff8c42; color: #fff; border: none; border-radius: 10px; padding: 4px 14px;"
        " font-size: 12px; } QPushButton:hover { background: #ff7733; }"));
    connect(m_diarySaveButton, &QPushButton::clicked, this, &DiaryPage::saveDiaryEntry);
    m_diaryDeleteButton = new QPushButton(text(Texts::DiaryDelete), this);
    m_diaryDeleteButton->setCursor(Qt::PointingHandCursor);
    m_diaryDeleteButton->setStyleSheet(QStringLiteral(
        "QPushButton { color: #b06a6a; border: 1px solid #eee; border-radius: 10px; padding: 4px 12px;"
        " font-size: 12px; background: #fff; } QPushButton:hover { color: #e05060; border-color: #e05060; }"));
    m_diaryDeleteButton->hide();
    connect(m_diaryDeleteButton, &QPushButton::clicked, this,
            [this] { confirmDeleteDiaryEntry(text(Texts::DiaryDeleteQuestion)); });
    m_diaryReviewButton = new QPushButton(text(Texts::WeeklyReviewTitle), this);
    m_diaryReviewButton->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #ff8c42; color: #ff8c42; border-radius: 10px; padding: 4px 14px;"
        " font-size: 12px; background: #fff; } QPushButton:hover { background: #fff5ee; }"));
    connect(m_diaryReviewButton, &QPushButton::clicked, this, &DiaryPage::requestWeeklyReview);
    for (QPushButton* button : {m_diaryNewButton, m_diaryEditButton, m_diarySaveButton, m_diaryDeleteButton,
                                m_diaryReviewButton})
        buttons->addWidget(button);
    buttons->addStretch();
    return buttons;
}

QVBoxLayout* DiaryPage::buildHistory()
{
    auto* history = new QVBoxLayout;
    history->setSpacing(4);
    m_diaryHistoryHeader = new QLabel(text(Texts::DiaryHistory), this);
    m_diaryHistoryHeader->setStyleSheet(QStringLiteral("font-weight: bold; color: #333; font-size: 13px;"));
    history->addWidget(m_diaryHistoryHeader);
    m_diaryHistory = new QListWidget(this);
    m_diaryHistory->setStyleSheet(QStringLiteral(
        "QListWidget { border: 1px solid #eee; border-radius: 8px; } QListWidget::item { padding: 4px 6px; }"));
    m_diaryHistory->setIconSize(QSize(20, 20));
    m_diaryHistory->setWordWrap(false);
    m_diaryHistory->setFixedWidth(170);
    m_diaryHistory->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_diaryHistory, &QListWidget::itemClicked, this, &DiaryPage::openDiaryEntry);
    history->addWidget(m_diaryHistory, 1);
    return history;
}

bool DiaryPage::diaryShowsLocked() const
{
    const Core::ConfigManager* config = Core::ConfigManager::instance();
    return m_diaryLocked && config->read(Core::Keys::diaryLockOn) && !config->read(Core::Keys::diaryPassHash).isEmpty();
}

bool DiaryPage::diaryEntryHidden(bool isPrivate) const
{
    return isPrivate && !m_diaryUnlocked && !Core::ConfigManager::instance()->read(Core::Keys::diaryPassHash).isEmpty();
}

QString DiaryPage::diaryCommentLine(const QString& emotion, const QString& comment) const
{
    return Core::DiaryManager::emotionEmoji(emotion) + QLatin1Char(' ') + Core::DiaryManager::emotionLabel(emotion)
           + QStringLiteral("：") + comment;
}

void DiaryPage::enterDiaryPage()
{
    if (Core::ConfigManager::instance()->read(Core::Keys::diaryLockOn) && !m_diaryUnlocked) {
        if (!verifyDiaryPassword(text(Texts::DiaryLockedTitle), false)) {
            m_diaryLocked = true;
            resetDiaryEditor();
            refreshDiary();
            return;
        }
        m_diaryUnlocked = true;
    }
    m_diaryLocked = false;
    refreshDiary(true);
    restoreDiaryDraft();
}

void DiaryPage::keepDiaryDraft()
{
    if (!m_diaryEditor || diaryShowsLocked() || m_diaryDraft)
        return;
    if (m_diaryEditor->document()->isEmpty() && m_diaryTitle->text().isEmpty() && m_diaryEditKey.isEmpty())
        return;
    m_diaryDraft = DiaryDraft{m_diaryTitle->text(),
                              m_diaryEditor->toHtml(),
                              m_diaryEditor->plainTextWithoutImages(),
                              m_diaryEditor->imageNames(),
                              m_diaryEditKey,
                              m_diaryEditPosition,
                              m_diaryPrivate,
                              m_diaryEditMode};
}

void DiaryPage::restoreDiaryDraft()
{
    if (!m_diaryDraft || diaryShowsLocked())
        return;
    const DiaryDraft draft = *std::exchange(m_diaryDraft, std::nullopt);
    m_diaryEditor->loadEntry(draft.rich, draft.plain, draft.images);
    m_diaryTitle->setText(draft.title);
    m_diaryEditKey = draft.editKey;
    m_diaryEditPosition = draft.editPosition;
    m_diaryPrivate = draft.isPrivate;
    updateDiaryPrivateButton();
    m_diaryEditMode = draft.editMode;
    updateDiaryEditMode();
}

void DiaryPage::refreshDiary(bool keepDraft)
{
    Core::DiaryManager* diary = Core::DiaryManager::instance();
    const Core::DiaryEntry today = diary->entryForDate(Core::Clock::today());
    const bool newEntry = m_diaryEditKey.isEmpty();
    if (newEntry && !keepDraft) {
        m_diaryEditor->clear();
        m_diaryTitle->clear();
        m_diaryPrivate = false;
        updateDiaryPrivateButton();
    }
    m_diaryDateLabel->setText(Core::Clock::today().toString(text(Texts::DiaryDateFormat)));
    updateDiaryLockButton();

    if (!diaryShowsLocked()) {
        if (!keepDraft)
            m_diaryEditMode = false;
        m_diaryEditButton->setEnabled(true);
        m_diaryReviewButton->setEnabled(true);
        updateDiaryEditMode();
        if (newEntry) {
            if (!today.comment.isEmpty() && !diaryEntryHidden(today.isPrivate))
                m_diaryCommentLabel->setText(diaryCommentLine(today.emotion, today.comment));
            else
                m_diaryCommentLabel->setText(Core::DiaryManager::hasAiKey() ? text(Texts::DiaryCommentDefault)
                                                                             : text(Texts::DiaryNoAi));
        }
        refreshDiaryHistory();
        return;
    }

    // Locked: nothing of the diary stays on the page, an unsaved text neither.
    resetDiaryEditor();
    m_diaryEditor->setReadOnly(true);
    m_diaryTitle->setReadOnly(true);
    m_diaryCommentLabel->setText(text(Texts::DiaryLockedLine));
    m_diaryEditLabel->hide();
    m_diaryNewButton->hide();
    m_diaryDeleteButton->hide();
    m_diaryEditButton->setEnabled(false);
    m_diaryReviewButton->setEnabled(false);
    refreshDiaryHistory();
}

void DiaryPage::refreshDiaryHistory()
{
    m_diaryHistory->clear();
    if (diaryShowsLocked()) {
        // Not even the number of entries shows.
        m_diaryHistoryHeader->setText(text(Texts::DiaryHistory));
        auto* item = new QListWidgetItem(text(Texts::DiaryLockedLine), m_diaryHistory);
        item->setFlags(Qt::NoItemFlags);
        return;
    }
    const QList<Core::DiaryEntry> entries = Core::DiaryManager::instance()->entries();
    m_diaryHistoryHeader->setText(text(Texts::DiaryHistory) + QStringLiteral(" · ")
                                  + QString::number(entries.size()) + text(Texts::DiaryHistoryCount));
    const QFontMetrics metrics(m_diaryHistory->font());
    for (const Core::DiaryEntry& entry : entries) {
        const bool hidden = diaryEntryHidden(entry.isPrivate);
        QString title = entry.title.trimmed();
        if (title.isEmpty() && !hidden)
            title = entry.text.section(QLatin1Char('\n'), 0, 0).trimmed();
        if (title.isEmpty())
            title = text(Texts::DiaryUntitled);
        const QString marker = entry.isPrivate ? text(Texts::DiaryPrivateMarker) : QString();
        const QString mood = entry.emotion.isEmpty() ? QStringLiteral("·")
                                                     : Core::DiaryManager::emotionEmoji(entry.emotion);
        auto* item = new QListWidgetItem(marker + metrics.elidedText(title, Qt::ElideRight, 130) + QLatin1Char('\n')
                                             + mood + QLatin1Char(' ') + shortStamp(entry.date, entry.time),
                                         m_diaryHistory);
        QString tip = entry.date.toString(Qt::ISODate);
        if (!entry.time.isEmpty())
            tip += QLatin1Char(' ') + entry.time;
        if (!hidden) {
            tip += QLatin1Char('\n') + entry.text;
            if (!entry.comment.isEmpty())
                tip += QStringLiteral("\n\n") + diaryCommentLine(entry.emotion, entry.comment);
        }
        item->setToolTip(plainTooltip(tip));
        if (!entry.images.isEmpty()) {
            const QImage icon = Core::OutsideInput::loadPictureScaled(
                Core::DiaryManager::imagePath(entry.images.first()), QSize(18, 18));
            if (!icon.isNull())
                item->setIcon(QIcon(QPixmap::fromImage(icon)));
        }
        item->setData(PositionRole, entry.position);
        item->setData(KeyRole, entryKey(entry.date, entry.time));
    }
    if (entries.isEmpty()) {
        auto* item = new QListWidgetItem(text(Texts::DiaryHistoryEmpty), m_diaryHistory);
        item->setFlags(Qt::NoItemFlags);
    }
}

void DiaryPage::resetDiaryEditor()
{
    m_diaryEditKey.clear();
    m_diaryEditPosition = -1;
    m_diaryPrivate = false;
    updateDiaryPrivateButton();
    m_diaryEditor->clear();
    m_diaryTitle->clear();
    m_diaryEditMode = false;
    updateDiaryEditMode();
}

void DiaryPage::updateDiaryEditMode()
{
    if (!m_diaryEditor || !m_diaryEditButton)
        return;
    m_diaryEditor->setReadOnly(!m_diaryEditMode);
    m_diaryTitle->setReadOnly(!m_diaryEditMode);
    m_diaryEditButton->setText(text(m_diaryEditMode ? Texts::DiaryCancelEdit : Texts::DiaryEdit));
    const bool oldEntry = !m_diaryEditKey.isEmpty();
    m_diaryNewButton->setVisible(oldEntry);
    m_diaryDeleteButton->setVisible(oldEntry);
    if (m_diaryEditMode && oldEntry) {
        m_diaryEditLabel->setText(
            text(Texts::DiaryEditing).arg(shortStamp(keyDate(m_diaryEditKey), keyTime(m_diaryEditKey))));
        m_diaryEditLabel->show();
    } else {
        m_diaryEditLabel->hide();
    }
}

void DiaryPage::updateDiaryPrivateButton()
{
    if (!m_diaryPrivateButton)
        return;
    m_diaryPrivateButton->setChecked(m_diaryPrivate);
    m_diaryPrivateButton->setToolTip(text(m_diaryPrivate ? Texts::DiaryMakePublic : Texts::DiaryMakePrivate));
}

bool DiaryPage::confirmDeleteDiaryEntry(const QString& question)
{
    const QDate date = keyDate(m_diaryEditKey);
    if (m_diaryEditKey.isEmpty() || !date.isValid())
        return false;
    if (QMessageBox::question(this, text(Texts::DiaryDeleteTitle), question, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::Yes)
        != QMessageBox::Yes)
        return false;
    if (!Core::DiaryManager::instance()->removeEntry(date, keyTime(m_diaryEditKey), m_diaryEditPosition))
        return false;
    resetDiaryEditor();
    refreshDiary();
    m_diaryCommentLabel->setText(text(Texts::DiaryDeleted));
    return true;
}

void DiaryPage::reloadDiaryEntry()
{
    if (!m_diaryEditor || m_diaryEditKey.isEmpty())
        return;
    const Core::DiaryEntry entry = storedEntry(m_diaryEditKey, m_diaryEditPosition);
    if (entry.position < 0)
        return;
    m_diaryEditPosition = entry.position;
    m_diaryEditor->loadEntry(entry.rich, entry.text, entry.images);
    m_diaryTitle->setText(entry.title);
    m_diaryPrivate = entry.isPrivate;
    updateDiaryPrivateButton();
    m_diaryEditMode = false;
    updateDiaryEditMode();
}

void DiaryPage::saveDiaryEntry()
{
    Core::DiaryManager* diary = Core::DiaryManager::instance();
    const QString plain = m_diaryEditor->plainTextWithoutImages();
    const QStringList images = m_diaryEditor->imageNames();
    const bool editing = !m_diaryEditKey.isEmpty();
    if (plain.trimmed().isEmpty() && images.isEmpty()) {
        if (editing) {
            if (!confirmDeleteDiaryEntry(text(Texts::DiaryEmptiedQuestion))) {
                reloadDiaryEntry();
                m_diaryCommentLabel->setText(text(Texts::DiaryKept));
            }
            return;
        }
        m_diaryCommentLabel->setText(text(Texts::DiaryEmptySave));
        QTimer::singleShot(EmptySaveRefreshMs, this, [this] { refreshDiary(); });
        return;
    }
    const QString rich = m_diaryEditor->toHtml();
    const QString title = m_diaryTitle->text();
    if (editing) {
        const QDate date = keyDate(m_diaryEditKey);
        const QString time = keyTime(m_diaryEditKey);
        const int position = m_diaryEditPosition;
        // Not saved: the editor keeps the text, and says so.
        if (!diary->updateEntry(date, time, plain, images, m_diaryPrivate, rich, title, position)) {
            m_diaryCommentLabel->setText(text(Texts::DiarySaveFailed));
            return;
        }
        resetDiaryEditor();
        refreshDiary();
        m_diaryCommentLabel->setText(text(Texts::DiaryUpdated));
        QTimer::singleShot(SaveCommentDelayMs, this,
                           [this, date, time, position] { requestDiaryComment(date, time, position); });
        return;
    }
    if (!diary->addEntry(plain, images, m_diaryPrivate, rich, title)) {
        m_diaryCommentLabel->setText(text(Texts::DiarySaveFailed));
        return;
    }
    refreshDiary();
    m_diaryCommentLabel->setText(text(Texts::DiarySaved));
    QTimer::singleShot(SaveCommentDelayMs, this, [this] { requestDiaryComment(QDate(), QString(), -1); });
}

void DiaryPage::requestDiaryComment(const QDate& date, const QString& time, int position)
{
    if (diaryShowsLocked())
        return;
    if (!Core::DiaryManager::hasAiKey()) {
        m_diaryCommentLabel->setText(text(Texts::DiaryNoAi));
        return;
    }
    Core::DiaryManager::instance()->requestComment(date, time, position);
    m_diaryCommentLabel->setText(text(Texts::DiaryWriting));
}

void DiaryPage::openDiaryEntry(QListWidgetItem* item)
{
    const QString key = item ? item->data(KeyRole).toString() : QString();
    const Core::DiaryEntry entry = key.isEmpty() ? Core::DiaryEntry()
                                                 : storedEntry(key, item->data(PositionRole).toInt());
    if (entry.position < 0) {
        m_diaryPrivate = false;
        updateDiaryPrivateButton();
        return;
    }
    if (Core::ConfigManager::instance()->read(Core::Keys::diaryLockOn) && !m_diaryUnlocked) {
        if (!verifyDiaryPassword(text(Texts::DiaryEntryNeedsPassword), false)) {
            m_diaryCommentLabel->setText(text(Texts::DiaryEntryNeedsPassword));
            return;
        }
        m_diaryUnlocked = true;
    }
    // Each private entry asks on its own: giving the password here opens only this one.
    if (entry.isPrivate && !m_diaryUnlocked && !verifyDiaryPassword(text(Texts::DiaryEntryNeedsPassword), false)) {
        m_diaryCommentLabel->setText(text(Texts::DiaryEntryNeedsPassword));
        return;
    }
    m_diaryEditor->loadEntry(entry.rich, entry.text, entry.images);
    m_diaryTitle->setText(entry.title);
    m_diaryEditKey = entryKey(entry.date, entry.time);
    m_diaryEditPosition = entry.position;
    m_diaryPrivate = entry.isPrivate;
    updateDiaryPrivateButton();
    m_diaryEditMode = false;
    updateDiaryEditMode();
    m_diaryCommentLabel->setText(entry.comment.isEmpty() ? text(Texts::DiaryCommentDefault)
                                                         : diaryCommentLine(entry.emotion, entry.comment));
}

void DiaryPage::addDiaryImages()
{
    const QStringList files =
        imageChooser() ? imageChooser()(this)
                       : QFileDialog::getOpenFileNames(this, text(Texts::DiaryAddImage), QString(),
                                                       text(Texts::DiaryImageFilter));
    for (const QString& file : files)
        m_diaryEditor->insertImageFile(file);
}

void DiaryPage::requestWeeklyReview()
{
    if (Core::DiaryManager::hasAiKey())
        Core::DiaryManager::instance()->requestReview();
    else
        QMessageBox::information(this, text(Texts::WeeklyReviewTitle), text(Texts::DiaryNoAi));
}

void DiaryPage::showDiaryImage(const QString& name)
{
    if (!Core::OutsideInput::isPlainFileName(name))
        return;
    const Core::FileIo::ReadResult read = Core::FileIo::readFile(Core::DiaryManager::imagePath(name), 64 * 1024 * 1024);
    if (!read.ok())
        return;
    Ui::ImagePreviewLook look;
    look.frame = QStringLiteral("#FFF8F0");
    look.border = QStringLiteral("#ff8c42");
    look.hover = QStringLiteral("#e07030");
    look.handCursor = true;
    Ui::ImagePreviewWindow::showImage(read.data, look);
}

void DiaryPage::lockOnHide()
{
    // A hidden window counts as closed for the diary: reopened, it asks for the password again, and
    // neither the page nor a private entry shows what the password guards meanwhile.
    m_diaryUnlocked = false;
    const Core::ConfigManager* config = Core::ConfigManager::instance();
    if (config->read(Core::Keys::diaryPassHash).isEmpty())
        return;
    if (config->read(Core::Keys::diaryLockOn)) {
        keepDiaryDraft();
        m_diaryLocked = true;
        refreshDiary();
    } else {
        if (m_diaryPrivate && !m_diaryEditKey.isEmpty())
            resetDiaryEditor();
        refreshDiary(true);
    }
}

void DiaryPage::showDiaryComment(const QString& emotion, const QString& comment)
{
    // A locked diary shows nothing of its entries, also before its page was first opened.
    const Core::ConfigManager* config = Core::ConfigManager::instance();
    if (diaryShowsLocked()
        || (config->read(Core::Keys::diaryLockOn) && !config->read(Core::Keys::diaryPassHash).isEmpty()
            && !m_diaryUnlocked))
        return;
    m_diaryCommentLabel->setText(comment.isEmpty() ? text(Texts::DiaryCommentEmpty)
                                                   : diaryCommentLine(emotion, comment));
    refreshDiaryHistory();
}

void DiaryPage::showWeeklyReview(const QString& review)
{
    if (review.isEmpty()) {
        QMessageBox::information(this, text(Texts::WeeklyReviewTitle), text(Texts::WeeklyReviewEmpty));
        return;
    }
    auto* dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("weeklyReview"));
    dialog->setWindowTitle(text(Texts::WeeklyReviewTitle));
    auto* layout = new QVBoxLayout(dialog);
    auto* view = new QTextEdit(dialog);
    view->setReadOnly(true);
    view->setPlainText(review);
    view->setMinimumSize(360, 240);
    layout->addWidget(view);
    auto* copy = new QPushButton(text(Texts::WeeklyReviewCopy), dialog);
    connect(copy, &QPushButton::clicked, view, [view] { QApplication::clipboard()->setText(view->toPlainText()); });
    layout->addWidget(copy);
    dialog->show();
}
