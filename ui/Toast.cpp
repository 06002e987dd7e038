#include "ui/Toast.h"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QRect primaryScreenArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
}

QPropertyAnimation* opacityAnimation(QWidget* toast, QObject* target, qreal from, qreal to, int ms)
{
    auto* animation = new QPropertyAnimation(target, "opacity", toast);
    animation->setDuration(ms);
    animation->setStartValue(from);
    animation->setEndValue(to);
    return animation;
}

} // namespace

void fadeOutToast(QWidget* toast, QObject* opacityTarget)
{
    QPropertyAnimation* animation = opacityAnimation(toast, opacityTarget, 1.0, 0.0, 260);
    QObject::connect(animation, &QPropertyAnimation::finished, toast, &QWidget::close);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QPoint toastPosition(const QSize& size, const QRect& screen, const QRect& reference)
{
    int x = reference.center().x() - size.width() / 2;
    int y = reference.bottom() + 10;
    if (y + size.height() > screen.bottom())
        y = screen.bottom() - 10 - size.height();
    x = qMax(qMin(x, screen.right() - 4 - size.width()), screen.left() + 4);
    return {x, y};
}

void showToast(QWidget* anchor, const QString& text, bool success)
{
    auto* toast = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    toast->setAttribute(Qt::WA_TranslucentBackground);
    toast->setAttribute(Qt::WA_DeleteOnClose);
    toast->setObjectName(QStringLiteral("mbToast"));
    auto* outer = new QVBoxLayout(toast);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* root = new QWidget(toast);
    root->setObjectName(QStringLiteral("mbToastRoot"));
    root->setAttribute(Qt::WA_StyledBackground);
    const QString accent = success ? QStringLiteral("#4CAF50") : QStringLiteral("#FF8C42");
    root->setStyleSheet(QStringLiteral("QWidget#mbToastRoot { background: #FFFFFF; border: 1.5px solid %1; "
                                       "border-radius: 10px; }")
                            .arg(accent));
    outer->addWidget(root);
    auto* inner = new QVBoxLayout(root);
    inner->setContentsMargins(12, 8, 12, 8);
    auto* label = new QLabel(root);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setMaximumWidth(240);
    label->setStyleSheet(QStringLiteral("color: #5A3E3E; font-size: 12px;"));
    inner->addWidget(label);
    toast->adjustSize();

    const QRect screen = primaryScreenArea();
    const QWidget* window = anchor ? anchor->window() : nullptr;
    const QRect reference = window && window->isVisible() ? window->frameGeometry() : screen;
    toast->move(toastPosition(toast->size(), screen, reference));
    toast->show();
    toast->raise();

    auto* effect = new QGraphicsOpacityEffect(toast);
    effect->setOpacity(0.0);
    toast->setGraphicsEffect(effect);
    opacityAnimation(toast, effect, 0.0, 1.0, 150)->start(QAbstractAnimation::DeleteWhenStopped);
    QTimer::singleShot(2000, toast, [toast, effect] { fadeOutToast(toast, effect); });
}
