#pragma once

#include <QWidget>

// The shop, where points buy food, toys, room skins and wallpapers. One at a time; it deletes
// itself when closed.
class ShopWindow : public QWidget
{
    Q_OBJECT
public:
    // Raises the open shop, or opens one.
    static void showShop();
    static ShopWindow* current();
    // Raises or opens the shop on its rooms, on the product with this id when it is not empty.
    static void showShopAt(const QString& productId);
    // The product the shop was last asked to show; empty for the rooms as a whole.
    QString requestedProduct() const { return m_requestedProduct; }

    explicit ShopWindow(QWidget* parent = nullptr);

private:
    QString m_requestedProduct;
};
