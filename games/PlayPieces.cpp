#include "games/PlayPieces.h"

#include "games/GamesTexts.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

QWidget* makePlayRules(const QString& rules, const QString& heading)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(4);
    auto* title = new QLabel(heading.isEmpty() ? QString::fromUtf8(Texts::PlayHowTo) : heading);
    title->setStyleSheet(QStringLiteral("color: #666; font-weight: bold;"));
    layout->addWidget(title);
    auto* body = new QLabel(rules);
    body->setWordWrap(true);
    body->setStyleSheet(QStringLiteral("color: #666; font-size: 11px;"));
    layout->addWidget(body);
    return box;
}

QLabel* makePlayStatusLabel(const QString& objectName)
{
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #e07830; font-weight: bold;"));
    return label;
}

QLabel* makePlayFooter(const QString& hint)
{
    auto* label = new QLabel(hint);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #bbb; font-size: 11px;"));
    return label;
}

void sendProbeClick(QWidget* target, const QPoint& at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

QLabel* centredLabel(const char* objectName, const char* style)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(objectName));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QString::fromLatin1(style));
    return label;
}
