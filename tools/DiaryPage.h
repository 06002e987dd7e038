#pragma once

#include <QWidget>

#include <functional>
#include <optional>

struct DiaryBackground;
class LinePaperEdit;
class QDate;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The tools window's diary: the ruled-paper editor with its title, pictures and paper, the list of
// entries, the AI's comment and weekly review, and the password lock over all of it.
class DiaryPage : public QWidget
{
    Q_OBJECT
public:
    explicit DiaryPage(QWidget* parent = nullptr);

    // The page comes into view: asks for the password when the lock is on and not given here yet.
    void enterDiaryPage();
    // The window was hidden: the password counts as not given any more. With the lock on the page
    // locks; what was being written waits in memory behind it and comes back once the password is
    // given.
    void lockOnHide();

    // The stored form of a diary password: an Argon2id string with its own random salt.
    static QByteArray diaryPasswordHash(const QString& password);
    // Whether the password opens a diary stored with `hash`; also reads the older salted digest.
    static bool diaryPasswordMatches(const QString& password, const QByteArray& hash);
    // The enlarged picture of the diary's picture folder, on the screen under the mouse.
    static void showDiaryImage(const QString& name);
    // The diary's "add picture" dialog: returns the chosen files. Tests put their own in place;
    // an empty function restores the file dialog.
    using DiaryImageChooser = std::function<QStringList(QWidget* parent)>;
    static void setDiaryImageChooser(DiaryImageChooser chooser);

private:
    QHBoxLayout* buildHeader();
    QVBoxLayout* buildPaper();
    QFrame* buildIconBar();
    QHBoxLayout* buildButtons();
    QVBoxLayout* buildHistory();
    QToolButton* makeDiaryToolButton(const QString& icon, const QString& tip);
    void showDiaryComment(const QString& emotion, const QString& comment);
    void showWeeklyReview(const QString& review);
    // `keepDraft` keeps an unsaved new entry and its edit mode.
    void refreshDiary(bool keepDraft = false);
    void refreshDiaryHistory();
    void resetDiaryEditor();
    void updateDiaryEditMode();
    void updateDiaryPrivateButton();
    bool confirmDeleteDiaryEntry(const QString& question);
    void reloadDiaryEntry();
    void saveDiaryEntry();
    void openDiaryEntry(QListWidgetItem* item);
    void requestDiaryComment(const QDate& date, const QString& time, int position);
    void addDiaryImages();
    void requestWeeklyReview();
    void keepDiaryDraft();
    void restoreDiaryDraft();
    // Whether the entry's words stay out of sight: private, a password set and not given here.
    bool diaryEntryHidden(bool isPrivate) const;
    bool diaryShowsLocked() const;
    QString diaryCommentLine(const QString& emotion, const QString& comment) const;
    // Lock
    bool verifyDiaryPassword(const QString& title, bool askFirst);
    bool setupDiaryPassword();
    void onDiaryLockClicked();
    void updateDiaryLockButton();
    // Papers
    void applyDiarySkin(const QString& id);
    void rebuildDiarySkinPicker();
    void onDiarySkinClicked();
    // Makes the paper current, buying it first when it is priced and not owned yet.
    void chooseDiaryBackground(const DiaryBackground& paper);

    LinePaperEdit* m_diaryEditor = nullptr;
    QLineEdit* m_diaryTitle = nullptr;
    QLabel* m_diaryCommentLabel = nullptr;
    QListWidget* m_diaryHistory = nullptr;
    QLabel* m_diaryHistoryHeader = nullptr;
    QLabel* m_diaryDateLabel = nullptr;
    QPushButton* m_diarySaveButton = nullptr;
    QPushButton* m_diaryReviewButton = nullptr;
    QPushButton* m_diaryEditButton = nullptr;
    QLabel* m_diaryEditLabel = nullptr;
    QPushButton* m_diaryNewButton = nullptr;
    QPushButton* m_diaryDeleteButton = nullptr;
    QString m_diaryEditKey;
    // The open entry's place in the store's list, so two entries of one minute stay apart.
    int m_diaryEditPosition = -1;
    QToolButton* m_diaryImageButton = nullptr;
    QToolButton* m_diaryLockButton = nullptr;
    QToolButton* m_diaryPrivateButton = nullptr;
    bool m_diaryPrivate = false;
    bool m_diaryUnlocked = false;
    bool m_diaryLocked = false;
    bool m_diaryEditMode = false;
    struct DiaryDraft
    {
        QString title;
        QString rich;
        QString plain;
        QStringList images;
        QString editKey;
        int editPosition = -1;
        bool isPrivate = false;
        bool editMode = false;
    };
    std::optional<DiaryDraft> m_diaryDraft;
    QToolButton* m_diarySkinButton = nullptr;
    QWidget* m_diarySkinPicker = nullptr;
    QString m_diarySkinId;

    friend class DiaryPageTest;
};
