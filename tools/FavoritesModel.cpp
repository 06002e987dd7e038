#include "tools/FavoritesModel.h"

#include <QJsonObject>

void FavoritesModel::reload(const QJsonArray& favorites)
{
    beginResetModel();
    m_favorites = favorites;
    endResetModel();
}

int FavoritesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_favorites.size());
}

QVariant FavoritesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_favorites.size())
        return {};
    const QJsonObject entry = m_favorites.at(index.row()).toObject();
    switch (role) {
    case Qt::DisplayRole:
        return entry.value(QLatin1String("text")).toString();
    case CategoryRole:
        return entry.value(QLatin1String("category")).toString();
    default:
        return {};
    }
}
