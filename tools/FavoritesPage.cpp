#include "tools/FavoritesPage.h"

#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "tools/FavoriteCardDelegate.h"
#include "tools/FavoritesModel.h"
#include "tools/ToolsTexts.h"
#include "ui/QuotePoster.h"
#include "ui/ShareDialog.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
using Texts::text;

constexpr int PosterWidth = 480;
constexpr int PosterHeight = 720;
constexpr int PosterRows = 5;
constexpr int LatestChars = 30;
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

    m_favoritesModel = new FavoritesModel(this);
    m_favoritesList = new QListView(this);
    m_favoritesList->setObjectName(QStringLiteral("favoritesList"));
    m_favoritesList->setModel(m_favoritesModel);
    m_favoritesList->setResizeMode(QListView::Adjust);
    m_favoritesList->setSelectionMode(QAbstractItemView::NoSelection);
    m_favoritesList->setFocusPolicy(Qt::NoFocus);
    m_favoritesList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_favoritesList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_favoritesList->setFrameShape(QFrame::NoFrame);
    m_favoritesList->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    m_favoritesList->viewport()->setAutoFillBackground(false);
    auto* cards = new FavoriteCardDelegate(m_favoritesList);
    m_favoritesList->setItemDelegate(cards);
    // Queued: a removal rebuilds the rows under the view's own click.
    connect(cards, &RowPartsDelegate::partClicked, this, &FavoritesPage::onCardPartClicked, Qt::QueuedConnection);
    layout->addWidget(m_favoritesList, 1);

    refreshFavorites();
}

void FavoritesPage::refreshFavorites()
{
    if (!m_favoritesModel)
        return;
    const QJsonArray favorites = Core::ConfigManager::instance()->favorites();
    m_favoritesModel->reload(favorites);
    m_favoritesEmpty->setVisible(favorites.isEmpty());
    m_favoritesShare->setEnabled(!favorites.isEmpty());
}

void FavoritesPage::onCardPartClicked(const QString& quote, int part)
{
    switch (part) {
    case FavoriteCardDelegate::Replay:
        emit favoriteReplay(quote);
        break;
    case FavoriteCardDelegate::Share:
        for (const QJsonValue& entry : Core::ConfigManager::instance()->favorites()) {
            if (entry.toObject().value(QLatin1String("text")).toString() == quote) {
                shareQuote(quote, entry.toObject().value(QLatin1String("category")).toString());
                break;
            }
        }
        break;
    case FavoriteCardDelegate::Delete:
        removeFavoriteAndRefresh(quote);
        break;
    default:
        break;
    }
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
