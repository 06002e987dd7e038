#include "games/PlayResultPage.h"

#include "core/Texts.h"
#include "games/GamesTexts.h"
#include "games/PlayShare.h"
#include "games/RecordBurst.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const ResultButtonStyle =
    "QPushButton { border: 1px solid #e0b48c; border-radius: 8px; background: #fffaf6; color: #c86a28; "
    "font-size: 13px; }QPushButton:hover { background: #fff1e6; }";

using Texts::text;
} // namespace

PlayResultPage::PlayResultPage(const Names& names, QWidget* parent)
    : QWidget(parent)
    , m_names(names)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(24, 20, 24, 20);
    m_layout->setSpacing(10);
    m_layout->addStretch();
    m_score = makeLabel(names.score, "color: #e07830;");
    enlargeBold(m_score, 6);
    m_layout->addWidget(m_score);
    m_verdict = makeLabel(names.verdict, "color: #888;");
    m_layout->addWidget(m_verdict);
    m_best = makeLabel(names.best, "color: #888; font-size: 11px;");
    m_layout->addWidget(m_best);
}

QLabel* PlayResultPage::makeLabel(const char* name, const char* style)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QString::fromLatin1(style));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void PlayResultPage::enlargeBold(QLabel* label, int points)
{
    QFont font = label->font();
    font.setPointSize(font.pointSize() + points);
    font.setWeight(QFont::Bold);
    label->setFont(font);
}

QPushButton* PlayResultPage::makeMainButton(const QString& label)
{
    auto* button = new QPushButton(label);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedHeight(40);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; border-radius: 10px; background: #ff8c42; color: #fff; font-weight: bold; "
        "font-size: 15px; }QPushButton:hover { background: #e07830; }"));
    return button;
}

void PlayResultPage::addLine(QLabel* line)
{
    m_layout->addWidget(line);
}

QPushButton* PlayResultPage::addButtons()
{
    m_layout->addStretch();
    m_layout->addWidget(buildActions());
    QPushButton* again = makeMainButton(text(Texts::PlayAgain));
    again->setObjectName(QString::fromLatin1(m_names.again));
    m_layout->addWidget(again);
    return again;
}

void PlayResultPage::addFoot(QWidget* foot)
{
    m_layout->addWidget(foot);
}

QWidget* PlayResultPage::buildActions()
{
    m_actions = new QWidget;
    m_actions->setObjectName(QString::fromLatin1(m_names.actions));
    auto* row = new QHBoxLayout(m_actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const auto addButton = [&](const char* label, const char* name, void (PlayResultPage::*clicked)()) {
        auto* button = new QPushButton(text(label));
        button->setObjectName(QString::fromLatin1(name));
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedHeight(32);
        button->setStyleSheet(QString::fromLatin1(ResultButtonStyle));
        connect(button, &QPushButton::clicked, this, clicked);
        row->addWidget(button);
    };
    addButton(Texts::PlayShare, m_names.share, &PlayResultPage::shareClicked);
    addButton(Texts::PlaySnap, m_names.snap, &PlayResultPage::saveClicked);
    return m_actions;
}

void PlayResultPage::savePhoto(QWidget* owner, const QString& title)
{
    const bool hideActions = m_actions && m_actions->isVisible();
    if (hideActions)
        m_actions->hide();
    savePlayPhoto(owner, this, title, text(Texts::PlayPhotoCaption));
    if (hideActions)
        m_actions->show();
}

void PlayResultPage::playRecordBurst(bool big)
{
    RecordBurst::play(QRect(m_score->mapToGlobal(QPoint(0, 0)), m_score->size()), big);
}
