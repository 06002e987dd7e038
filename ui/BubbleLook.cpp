#include "ui/BubbleLook.h"

#include <QColor>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <limits>

namespace Desktop::BubbleLook {

namespace {
constexpr int Margin = 10;
constexpr int FlyInGap = 4;
constexpr int MsPerChar = 150;
constexpr int ResultMinMs = 5000;
constexpr int ResultMaxMs = 12000;
constexpr int ContrastStep = 70;
constexpr int AdjustFactor = 125;
constexpr int ColoursTried = 10;

int luminance(const QColor& c)
{
    return (11 * c.red() + 16 * c.green() + 5 * c.blue()) >> 5;
}
} // namespace

QPoint clampToArea(const QPoint& point, const QSize& size, const QRect& area)
{
    const int left = area.left() + Margin;
    const int top = area.top() + Margin;
    const int x = std::max(left, std::min(point.x(), std::max(left, area.right() - (Margin - 1) - size.width())));
    const int y = std::max(top, std::min(point.y(), std::max(top, area.bottom() - (Margin - 1) - size.height())));
    return {x, y};
}

QPoint clampToScreen(const QPoint& point, const QSize& size)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? clampToArea(point, size, screen->availableGeometry()) : point;
}

QPoint keptOnScreen(const QPoint& topLeft, const QSize& size, const QRect& area)
{
    return {std::max(area.left(), std::min(topLeft.x(), area.right() - size.width())),
            std::max(area.top(), std::min(topLeft.y(), area.bottom() - size.height()))};
}

QPoint aboveOrBelow(const QRect& reference, const QSize& size, int gap)
{
    const int x = reference.x() + (reference.width() - size.width()) / 2;
    const int above = reference.y() - gap - size.height();
    return {x, above < 0 ? reference.y() + reference.height() + gap : above};
}

QPoint flyInStart(const QRect& anchor, const QPoint& target, const QSize& size, const QRect& area)
{
    const QPoint c = anchor.center();
    const int toTop = c.y() - area.top();
    const int toBottom = area.bottom() - c.y();
    const int toLeft = c.x() - area.left();
    const int toRight = area.right() - c.x();
    const int nearest = std::min({toTop, toBottom, toLeft, toRight});
    if (toTop == nearest)
        return {target.x(), area.top() - FlyInGap - size.height()};
    if (toBottom == nearest)
        return {target.x(), area.bottom() + FlyInGap + size.height()};
    if (toLeft == nearest)
        return {area.left() - FlyInGap - size.width(), target.y()};
    return {area.right() + FlyInGap + size.width(), target.y()};
}

int resultBubbleMs(const QString& text)
{
    return std::max(ResultMinMs, std::min(ResultMaxMs, MsPerChar * int(text.size())));
}

QString boundedText(const QString& text, int maxChars)
{
    if (text.size() <= maxChars)
        return text;
    // The break between the last kept character and the next one depends on what lies before.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.left(maxChars + 1));
    graphemes.setPosition(maxChars);
    const int end = graphemes.isAtBoundary() ? maxChars : std::max(0, int(graphemes.toPreviousBoundary()));
    return text.left(end) + QChar(0x2026);
}

int tallestBeside(const QRect& pet)
{
    QScreen* screen = QGuiApplication::screenAt(pet.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() / 3 : std::numeric_limits<int>::max();
}

QString fitToHeight(const QString& text, int maxHeight, const std::function<int(const QString&)>& heightOf)
{
    if (heightOf(text) <= maxHeight)
        return text;
    int fits = 0;
    int over = int(text.size());
    while (over - fits > 1) {
        const int tried = (fits + over) / 2;
        (heightOf(boundedText(text, tried)) <= maxHeight ? fits : over) = tried;
    }
    const QString shown = boundedText(text, fits);
    heightOf(shown);
    return shown;
}

QString withFontFamily(const QString& styleSheet, const QString& family)
{
    if (family == QLatin1String(DefaultFontFamily))
        return styleSheet;
    return QString(styleSheet)
        .replace(QStringLiteral("'%1'").arg(QLatin1String(DefaultFontFamily)), QStringLiteral("'%1'").arg(family));
}

QString readableTextColor(const QString& fallback, const QString& userColor, int gray)
{
    QColor c(userColor);
    if (userColor.isEmpty() || !c.isValid())
        return fallback;
    const bool dark = gray < 128;
    for (int i = 0; i < ColoursTried; ++i) {
        const int l = luminance(c);
        if (dark ? l >= gray + ContrastStep : l <= gray - ContrastStep)
            return c.name();
        c = dark ? c.lighter(AdjustFactor) : c.darker(AdjustFactor);
    }
    return dark ? QStringLiteral("#ffffff") : QStringLiteral("#000000");
}

} // namespace Desktop::BubbleLook

#include "platform/PetWindowFlags.h"

#include <QBitmap>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QToolButton>
#include <QWidget>

namespace Desktop::BubbleLook {

QToolButton* makeFloatingButton(const QString& name, bool translucent)
{
    auto* button = new QToolButton(nullptr);
    button->setObjectName(name);
    button->setWindowFlags(FloatingFlags);
    button->setAttribute(Qt::WA_ShowWithoutActivating);
    if (translucent)
        button->setAttribute(Qt::WA_TranslucentBackground);
    button->setCursor(Qt::PointingHandCursor);
    button->hide();
    return button;
}

QString fitLabel(QLabel* label, const QString& text, int maxHeight, const std::function<QString(const QString&)>& compose)
{
    return fitToHeight(text, maxHeight, [label, &compose](const QString& candidate) {
        label->setText(compose ? compose(candidate) : candidate);
        // Qt sizes a wrapped label to a fraction of its maximum width, breaking a short line.
        label->setWordWrap(false);
        const int line = label->sizeHint().width();
        label->setWordWrap(true);
        const int width = std::clamp(line, label->minimumWidth(), label->maximumWidth());
        // As tall as its lines: a window's own size stops at two thirds of the screen.
        label->resize(width, label->heightForWidth(width));
        return label->height();
    });
}

void cutToPaintedPixels(QWidget* window)
{
    // Rendering a window resized while hidden first delivers its resize, and a window that cuts
    // itself on resize would start this same cut inside the render, over and over.
    static QSet<const QWidget*> cutting;
    if (window->size().isEmpty() || cutting.contains(window))
        return;
    QImage picture(window->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    cutting.insert(window);
    // The whole window at its current size: a render within the mask it has would keep every
    // later cut inside the outline of an earlier, smaller content.
    window->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
    cutting.remove(window);
    const QBitmap painted = QBitmap::fromImage(picture.createAlphaMask());
    if (Platform::desktopComposites())
        Platform::setInputShape(window, QRegion(painted));
    else
        window->setMask(painted);
}

} // namespace Desktop::BubbleLook

#include <QPainter>
#include <QStyleOption>

namespace Desktop {

void StyledLabel::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.end();
    QLabel::paintEvent(event);
}

} // namespace Desktop
