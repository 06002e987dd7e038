#include "pets/PetSpeech.h"

#include "announce/AnnounceCard.h"
#include "core/ConfigManager.h"
#include "pets/PetSpeechShared.h"
#include "pets/PetView.h"
#include "platform/PetWindowFlags.h"
#include "ui/BubbleLook.h"
#include "ui/PanelBackgroundPainter.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSequentialAnimationGroup>
#include <QTimer>

#include <functional>

namespace Desktop {

using namespace PetSpeechShared;

namespace {
constexpr int LineBubbleMaxWidth = 300;
constexpr int LineSlideMs = 600;
constexpr int LineBobMs = 5700;
constexpr int LineFadeMs = 500;
constexpr int LineBobPx = 6;

QPropertyAnimation* makeAnimation(QObject* target, const QByteArray& property, int ms, QEasingCurve::Type curve)
{
    auto* a = new QPropertyAnimation(target, property);
    a->setDuration(ms);
    a->setEasingCurve(curve);
    return a;
}
} // namespace

// ---- The line bubble

void PetSpeech::showBubble(const QString& fullText, const QString& fullTitle)
{
    QString text = BubbleLook::boundedText(fullText);
    const QString title = BubbleLook::boundedText(fullTitle);
    Core::ConfigManager* config = Core::ConfigManager::instance();
    hideRiddlePanel();
    hideBubbleWindow();
    if (m_bubbleHideTimer)
        m_bubbleHideTimer->stop();

    const QRect r = m_view.screenRect();
    if (m_announceCard && m_announceCard->isVisible()) {
        const QPoint below(r.x() + (r.width() - m_announceCard->width()) / 2, r.y() + r.height() + AnnounceGap);
        m_announceCard->move(BubbleLook::clampToScreen(below, m_announceCard->size()));
    }

    if (!m_lineBubble) {
        m_lineBubble = makeBubbleWindow(this);
        m_lineBubble->setObjectName(QStringLiteral("lineBubble"));
        m_lineBubble->setWordWrap(true);
        m_lineBubble->setMaximumWidth(LineBubbleMaxWidth);
    }
    if (!m_lineBubbleAnim)
        m_lineBubbleAnim = new QSequentialAnimationGroup(this);
    m_lineBubbleAnim->stop();
    m_lineBubbleAnim->clear();
    m_lineBubble->setWindowOpacity(1.0);

    const bool dark = config->read(Core::Keys::bubbleBgDark);
    const QString picture = imageBubbleStyle(QLatin1String(PicturePadding),
                                             dark ? QStringLiteral("#d9f2e4") : QStringLiteral("#25674a"));
    std::function<QString(const QString&)> titled;
    if (title.isEmpty()) {
        m_lineBubble->setTextFormat(Qt::PlainText);
    } else {
        const QString titleColor = !picture.isEmpty() && dark ? QStringLiteral("#ffb454") : QStringLiteral("#d98c00");
        m_lineBubble->setTextFormat(Qt::RichText);
        titled = [title, titleColor](const QString& body) {
            return QStringLiteral("<div style=\"font-size:12px; font-weight:700; color:%3;\">%1</div><div>%2</div>")
                .arg(title.toHtmlEscaped(), body.toHtmlEscaped(), titleColor);
        };
    }

    QString background = QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f2fbf6, stop:1 #ddf2e9)");
    QString border = QStringLiteral("#a3d9bd");
    const WallpaperDef* skin = currentPanelSkin();
    const QColor accent = skin ? skinAccentColor(skin) : QColor();
    if (accent.isValid()) {
        background = QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
                         .arg(lightenColor(accent, 0.94).name(), lightenColor(accent, 0.86).name());
        border = lightenColor(accent, 0.55).name();
    }
    m_lineBubble->setStyleSheet(
        picture.isEmpty() ? applyBubbleFont(QStringLiteral("background: %1; border: 1px solid %2; border-radius: 16px; "
                                                           "padding: 10px 16px; color: #25674a; font: 13px 'Microsoft YaHei'; "
                                                           "font-weight: 500;")
                                                .arg(background, border))
                          : picture);
    text = BubbleLook::fitLabel(m_lineBubble, text, BubbleLook::tallestBeside(r), titled);

    const QSize size = m_lineBubble->size();
    const QPoint end = BubbleLook::clampToScreen(BubbleLook::aboveOrBelow(r, size, LineGap), size);
    QScreen* screen = QGuiApplication::screenAt(end);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QPoint start = screen ? BubbleLook::flyInStart(r, end, size, screen->availableGeometry()) : end;

    m_lineBubble->move(start);
    showCut(m_lineBubble);
    noteSpoken(m_lineBubble, title.isEmpty() ? text : text + QLatin1Char('\n') + title);

    QPropertyAnimation* slide = makeAnimation(m_lineBubble, "pos", LineSlideMs, QEasingCurve::OutCubic);
    slide->setStartValue(start);
    slide->setEndValue(end);
    QPropertyAnimation* bob = makeAnimation(m_lineBubble, "pos", LineBobMs, QEasingCurve::InOutSine);
    const QPoint raised = end - QPoint(0, LineBobPx);
    bob->setKeyValueAt(0.0, end);
    bob->setKeyValueAt(0.25, raised);
    bob->setKeyValueAt(0.5, end);
    bob->setKeyValueAt(0.75, raised);
    bob->setKeyValueAt(1.0, end);
    m_lineBubbleAnim->addAnimation(slide);
    m_lineBubbleAnim->addAnimation(bob);
    if (Platform::desktopComposites()) {
        QPropertyAnimation* fade = makeAnimation(m_lineBubble, "windowOpacity", LineFadeMs, QEasingCurve::InOutQuad);
        fade->setStartValue(1.0);
        fade->setEndValue(0.0);
        m_lineBubbleAnim->addAnimation(fade);
    }
    disconnect(m_lineBubbleAnim, &QAbstractAnimation::finished, this, nullptr);
    connect(m_lineBubbleAnim, &QAbstractAnimation::finished, this, [this] {
        m_lineBubble->hide();
        m_lineBubble->setWindowOpacity(1.0);
        restoreRiddleChip();
    });
    m_lineBubbleAnim->start();
}

} // namespace Desktop
