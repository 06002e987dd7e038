#pragma once

#include <QPair>
#include <QRect>
#include <QString>

class QLabel;
class QObject;
class QWidget;

namespace Ui {
class LanFeedPanel;
}

// The sizes and window helpers that several kinds of the speech's windows share; the speech's
// sources alone include it.
namespace Desktop::PetSpeechShared {

inline constexpr int QuoteMaxWidth = 320;
inline constexpr int LineGap = 8;
inline constexpr int AnnounceGap = 12;
inline constexpr char PicturePadding[] = "5px 10px";

// Translucent, so the rounded border shows the desktop round it; cut to its drawing when shown.
// The owner watches its events.
QLabel* makeBubbleWindow(QObject* owner);
void showRaised(QWidget* window);
// A window of rounded shapes: only what it paints shows and takes the mouse.
void showCut(QWidget* window);
QRect windowRect(const QWidget* window);
void placeNear(Ui::LanFeedPanel* feed, const QWidget* pet);
QString applyBubbleFont(const QString& styleSheet);
// The style of a bubble on the user's picture; empty without one.
QString imageBubbleStyle(const QString& padding, const QString& textColor);
// The background and border of a bubble: the two given, or two tints of the panel skin's accent.
QPair<QString, QString> skinColorPair(const QString& first, const QString& second);

} // namespace Desktop::PetSpeechShared
