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

    explicit ShopWindow(QWidget* parent = nullptr);
};
