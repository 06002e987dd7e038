#include "windows/ShopWindow.h"

#include <QPointer>

namespace {
QPointer<ShopWindow> s_shop;
}

ShopWindow::ShopWindow(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

ShopWindow* ShopWindow::current()
{
    return s_shop;
}

void ShopWindow::showShop()
{
    if (!s_shop)
        s_shop = new ShopWindow();
    s_shop->show();
    s_shop->raise();
    s_shop->activateWindow();
}

void ShopWindow::showShopAt(const QString& productId)
{
    showShop();
    s_shop->m_requestedProduct = productId;
}
