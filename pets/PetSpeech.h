#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLabel;
class QSequentialAnimationGroup;
class QTimer;
class QToolButton;
struct FoodItem;

namespace Ui {
class AnnounceCard;
class LanFeedPanel;
}

namespace Desktop {

class PetView;

// What the pet says and shows beside it: the line bubble that flies in, the quote, card and result
// bubbles with their search link and favourite button, the riddle card, the server's announcement
// card, the LAN feed and the unread marks, and the toasts and badges of points, gains and meals.
// Each window is made when first shown and goes with the part.
class PetSpeech : public QObject
{
    Q_OBJECT
public:
    PetSpeech(PetView& view, QObject* parent);
    ~PetSpeech() override;

    // ---- Bubbles; each lays out at most BubbleLook::MaxBubbleChars characters of its text
    void showBubble(const QString& text, const QString& title = QString());
    // A duration of 0 or less keeps the bubble until something hides it.
    void showQuote(const QString& text, int durationMs, const QString& searchQuery = QString(),
                   const QString& favoriteText = QString(), int favoriteCategory = 3);
    // Style 0 is the light card, 1 the dark one.
    void showCard(const QString& text, bool positive, int style);
    void showResult(const QString& text, bool ok);
    void hideBubbles();
    // The quote, card or result bubble is on screen.
    bool bubbleShown() const;
    // Why the pet should stay where it is while it speaks; null when nothing it shows holds it.
    const char* busyReason() const;
    // In plain words what the newest speech window still on screen says (a title after its line).
    QString bubbleText() const;
    // Monotonic; 0 before the first line.
    qint64 lastSpeechMs() const { return m_lastSpeechMs; }

    // ---- The riddle card
    // Opens the card on the riddle as the pet asks it; it folds to a chip and back on a click.
    void showRiddle(const QString& text);
    // The riddle is over: its card and chip go.
    void dropRiddle();
    void raiseRiddleChip();

    // ---- Announcements, LAN messages and their unread marks
    void showAnnounceCard(const QString& type, const QString& text, const QByteArray& image);
    void showLanFeed(const QString& text, const QByteArray& image);
    void updateLetterButton();

    // ---- Toasts and badges
    void showPoints(int points);
    void showGainLines(const QStringList& lines);
    void showFoodGains(const FoodItem* food);
    void showMealStars(int stars);
    void showFoodCheckIn(const QString& foodId);
    static QPixmap paintCameraIcon(int size);

    // ---- With the pet window
    // What floats beside the pet follows a move.
    void followPet();
    // Hides what would be left floating without the pet.
    void hideWithPet();

signals:
    // The user closed the riddle card.
    void riddleClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeToolButtons();
    void prepareBubbleLabel(int maxWidth);
    void hideBubbleWindow();
    void noteSpoken(QWidget* window, const QString& plainText);
    void onFavoriteClicked();
    void onSearchClicked();
    void expandRiddle();
    void collapseRiddle();
    void closeRiddle();
    void hideRiddlePanel();
    void placeRiddle();
    // Puts the riddle's card or chip and the card's close button beside the pet.
    void moveRiddle(QLabel* form);
    void restoreRiddleChip();
    void openLanFeed();
    void updateLanChip();
    void placeLanChip();
    // Above the pet's right corner, or beside the pet's top while a window of the speech stands there.
    void placeLetterButton();
    // Every window of the speech but the letter badge; each is watched, so the badge steps aside
    // whenever one of them shows, hides, moves or resizes over its place.
    QList<QWidget*> besidePet() const;
    void showGainToast(const QString& richText, const QString& color);
    void showFoodCheckInBadge(const QString& name);
    void foodCheckIn();

    PetView& m_view;

    QLabel* m_bubbleLabel = nullptr;
    QTimer* m_bubbleHideTimer = nullptr;
    qint64 m_lastSpeechMs = 0;
    QPointer<QWidget> m_lastSpokenWindow;
    QString m_lastSpokenText;
    QToolButton* m_searchButton = nullptr;
    QString m_searchUrl;
    QToolButton* m_favoriteButton = nullptr;
    QString m_favoriteText;
    int m_favoriteCategory = 3;
    QLabel* m_lineBubble = nullptr;
    QSequentialAnimationGroup* m_lineBubbleAnim = nullptr;

    QLabel* m_riddleCard = nullptr;
    QLabel* m_riddleChip = nullptr;
    QToolButton* m_riddleCloseButton = nullptr;
    QTimer* m_riddleTimer = nullptr;
    bool m_riddleExpanded = false;
    QString m_riddleText;
    bool m_riddleOpen = false;

    Ui::AnnounceCard* m_announceCard = nullptr;
    Ui::LanFeedPanel* m_lanFeed = nullptr;
    QToolButton* m_lanChip = nullptr;
    QToolButton* m_letterButton = nullptr;

    QLabel* m_pointsToast = nullptr;
    QSequentialAnimationGroup* m_pointsToastAnim = nullptr;
    QLabel* m_gainToast = nullptr;
    QSequentialAnimationGroup* m_gainToastAnim = nullptr;
    QLabel* m_starsBadge = nullptr;
    QSequentialAnimationGroup* m_starsAnim = nullptr;
    QToolButton* m_foodCheckInButton = nullptr;
    QLabel* m_foodCheckInBadge = nullptr;
    QString m_checkInFoodId;
};

} // namespace Desktop
