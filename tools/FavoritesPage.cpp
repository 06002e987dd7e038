#include "tools/FavoritesPage.h"

#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "tools/ToolsTexts.h"
#include "ui/QuotePoster.h"
#include "ui/ShareDialog.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
using Texts::text;

constexpr int PosterWidth = 480;
constexpr int PosterHeight = 720;
constexpr int PosterRows = 5;
constexpr int LatestChars = 30;
// More than a full screen of cards, however tall the window.
constexpr int FavoriteCardBatch = 40;

// One sheet for every card, set once on the list: a sheet per card widget would be parsed again for
// each of them on every rebuild.
const QString CardSheet = QStringLiteral(
    "#favoriteCard { background: #fff5f6; border: 1.5px solid #f0c8ce; border-radius: 10px; }"
    " QLabel#favoriteTag { background: #fde8ec; color: #c0392b; border-radius: 9px; padding: 1px 10px; }"
    " QLabel#favoriteText { color: #5a3a3a; background: transparent; }"
    " QToolButton { background: transparent; border: none; }"
    " QToolButton#favoriteReplay { color: #7aa8e8; } QToolButton#favoriteReplay:hover { color: #2c5aa0; }"
    " QToolButton#favoriteShare { color: #EC6684; } QToolButton#favoriteShare:hover { color: #A63E54; }"
    " QToolButton#favoriteDelete { color: #c0392b; } QToolButton#favoriteDelete:hover { color: #e05060; }");

// Font sizes are set as fonts, not in the sheet: a size in the sheet makes every card widget resolve
// its font anew.
QFont pixelFont(const QFont& base, int pixels)
{
    QFont font = base;
    font.setPixelSize(pixels);
    return font;
}

QToolButton* cardButton(const char* label, const char* name, QWidget* card)
{
    auto* button = new QToolButton(card);
    button->setObjectName(QLatin1String(name));
    button->setText(text(label));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

FavoritesPage::FavoritesPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("favoritesPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* title = new QLabel(text(Texts::ToolsNavFavorites), this);
    QFont font = title->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("color: #e05060;"));
    header->addWidget(title);
    header->addStretch();
    m_favoritesShare = new QPushButton(text(Texts::FavoritesShare), this);
    m_favoritesShare->setObjectName(QStringLiteral("favoritesShare"));
    m_favoritesShare->setCursor(Qt::PointingHandCursor);
    m_favoritesShare->setFixedHeight(22);
    m_favoritesShare->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; border-radius: 11px; padding: 2px 14px; color: #EC6684; background: #FDE8EC;"
        " font-size: 12px; } QPushButton:hover { background: #F6D5DB; }"));
    connect(m_favoritesShare, &QPushButton::clicked, this, &FavoritesPage::shareFavoritesPoster);
    header->addWidget(m_favoritesShare);
    layout->addLayout(header);

    m_favoritesEmpty = new QLabel(text(Texts::FavoritesEmpty), this);
    m_favoritesEmpty->setObjectName(QStringLiteral("favoritesEmpty"));
    m_favoritesEmpty->setAlignment(Qt::AlignCenter);
    m_favoritesEmpty->setStyleSheet(QStringLiteral("color: #bbb; font-size: 13px; padding: 40px 0;"));
    layout->addWidget(m_favoritesEmpty);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    m_favoritesList = new QWidget(scroll);
    m_favoritesList->setObjectName(QStringLiteral("favoritesList"));
    m_favoritesList->setStyleSheet(QStringLiteral("#favoritesList { background: transparent; } ") + CardSheet);
    m_favoritesList->setFont(pixelFont(m_favoritesList->font(), 12));
    auto* list = new QVBoxLayout(m_favoritesList);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(8);
    scroll->setWidget(m_favoritesList);
    layout->addWidget(scroll, 1);
    QScrollBar* bar = scroll->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (value >= bar->maximum() - bar->pageStep())
            appendFavoriteCards();
    });

    refreshFavorites();
}

void FavoritesPage::refreshFavorites()
{
    if (!m_favoritesList)
        return;
    QLayout* list = m_favoritesList->layout();
    // Deferred: the card of a clicked "删除" is still handling that click.
    while (QLayoutItem* item = list->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    static_cast<QVBoxLayout*>(list)->addStretch();
    m_favoritesBuilt = 0;
    const QJsonArray favorites = Core::ConfigManager::instance()->favorites();
    m_favoritesEmpty->setVisible(favorites.isEmpty());
    m_favoritesShare->setEnabled(!favorites.isEmpty());
    appendFavoriteCards();
}

// Cards are made a batch at a time, the next one when the list is scrolled near its end: a long
// collection costs at each refresh only the cards that can be seen.
void FavoritesPage::appendFavoriteCards()
{
    const QJsonArray favorites = Core::ConfigManager::instance()->favorites();
    auto* list = static_cast<QVBoxLayout*>(m_favoritesList->layout());
    const int end = std::min(int(favorites.size()), m_favoritesBuilt + FavoriteCardBatch);
    for (; m_favoritesBuilt < end; ++m_favoritesBuilt) {
        const QJsonObject entry = favorites.at(m_favoritesBuilt).toObject();
        // Before the closing stretch, so the cards stack from the top.
        list->insertWidget(list->count() - 1, makeFavoriteCard(entry.value(QLatin1String("text")).toString(),
                                                               entry.value(QLatin1String("category")).toString()));
    }
}

QWidget* FavoritesPage::makeFavoriteCard(const QString& quote, const QString& category)
{
    auto* card = new QWidget(m_favoritesList);
    card->setObjectName(QStringLiteral("favoriteCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    auto* tag = new QLabel(category, card);
    tag->setObjectName(QStringLiteral("favoriteTag"));
    tag->setTextFormat(Qt::PlainText);
    tag->setFont(pixelFont(m_favoritesList->font(), 11));
    tag->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    top->addWidget(tag);
    top->addStretch();
    QToolButton* replay = cardButton(Texts::FavoritesReplay, "favoriteReplay", card);
    connect(replay, &QToolButton::clicked, this, [this, quote] { emit favoriteReplay(quote); });
    top->addWidget(replay);
    QToolButton* share = cardButton(Texts::FavoritesShare, "favoriteShare", card);
    connect(share, &QToolButton::clicked, this, [this, quote, category] { shareQuote(quote, category); });
    top->addWidget(share);
    QToolButton* remove = cardButton(Texts::FavoritesDelete, "favoriteDelete", card);
    connect(remove, &QToolButton::clicked, this, [this, quote] { removeFavoriteAndRefresh(quote); });
    top->addWidget(remove);
    layout->addLayout(top);
    auto* body = new QLabel(quote, card);
    body->setObjectName(QStringLiteral("favoriteText"));
    body->setTextFormat(Qt::PlainText);
    body->setFont(pixelFont(m_favoritesList->font(), 13));
    body->setWordWrap(true);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(body);
    return card;
}

void FavoritesPage::removeFavoriteAndRefresh(const QString& quote)
{
    Core::ConfigManager::instance()->removeFavorite(quote);
    refreshFavorites();
}

void FavoritesPage::shareQuote(const QString& quote, const QString& category)
{
    const QString link = ShareDialog::defaultShareLink();
    ShareDialog::showNew(paintQuotePoster(quote, category, link, PosterWidth, PosterHeight),
                         text(Texts::QuotePosterHeading), link, this);
}

void FavoritesPage::shareFavoritesPoster()
{
    const QJsonArray favorites = Core::ConfigManager::instance()->favorites();
    if (favorites.isEmpty())
        return;
    const PosterSpec spec = favoritesPosterSpec(favorites);
    const QString link = ShareDialog::defaultShareLink();
    ShareDialog::showNew(paintSharePoster(spec, link, PosterWidth, PosterHeight), spec.title, link, this);
}

PosterSpec FavoritesPage::favoritesPosterSpec(const QJsonArray& favorites)
{
    QMap<QString, int> categories;
    for (const QJsonValue& value : favorites)
        ++categories[value.toObject().value(QLatin1String("category")).toString()];
    QString latest =
        favorites.isEmpty() ? QString() : favorites.last().toObject().value(QLatin1String("text")).toString().simplified();
    if (latest.size() > LatestChars)
        latest = latest.left(LatestChars) + QStringLiteral("…");

    PosterSpec spec;
    spec.title = text(Texts::FavoritesPosterTitle);
    spec.bigValue = QString::number(favorites.size());
    spec.bigLabel = text(Texts::FavoritesPosterBigLabel);
    for (auto it = categories.cbegin(); it != categories.cend() && spec.rows.size() < PosterRows; ++it)
        spec.rows.append({it.key(), text(Texts::FavoritesPosterCount).arg(it.value())});
    spec.footer = text(Texts::FavoritesPosterFooter).arg(latest);
    return spec;
}
