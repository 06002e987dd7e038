#pragma once

#include <QString>

// The looks the shop's files share: the detail pane's button and price styles and the item data roles.
namespace ShopStyle {

inline constexpr int kIdRole = 0x0100;        // Qt::UserRole: the product id
inline constexpr int kKindRole = 0x0100 + 1;  // the item kind

inline const QString IdleButton = QStringLiteral(
    "QPushButton { border: none; border-radius: 12px; padding: 6px 16px; color: #fff; background: #ff8c42; "
    "font-weight: bold; }QPushButton:hover { background: #e07830; }QPushButton:disabled { background: #ccc; }");
inline const QString BuyButton = QStringLiteral(
    "QPushButton { border: none; border-radius: 12px; padding: 6px 16px; color: #fff; background: #ff8c42; "
    "font-weight: bold; }QPushButton:hover { background: #e07830; }");
inline const QString OwnedButton = QStringLiteral(
    "QPushButton { border: 1px solid #b4b4b4; border-radius: 12px; padding: 6px 16px; color: #4a4a4a; "
    "background: #c8c8c8; font-weight: bold; }");
inline const QString InUseButton = QStringLiteral(
    "QPushButton { border: 1px solid #27ae60; border-radius: 12px; padding: 6px 16px; color: #27ae60; "
    "background: #fff; }");
inline const QString OrangePrice = QStringLiteral("font-size: 14px; color: #e67e22; font-weight: bold;");
inline const QString RedPrice = QStringLiteral("font-size: 14px; color: #e74c3c; font-weight: bold;");
inline const QString GreyPrice = QStringLiteral("font-size: 13px; color: #8a8a8a; font-weight: bold;");

} // namespace ShopStyle
