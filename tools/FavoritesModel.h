#pragma once

#include <QAbstractListModel>
#include <QJsonArray>

// The kept quotes of the favourites page as rows: the text (display) and its category.
class FavoritesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { CategoryRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void reload(const QJsonArray& favorites);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QJsonArray m_favorites;
};
