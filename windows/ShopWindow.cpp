#include "windows/ShopWindow.h"

#include "windows/ShopPreviewWidget.h"
#include "windows/ShopStyles.h"

#include "content/WallpaperStore.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "platform/WindowStack.h"
#include "windows/WindowsTexts.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using Texts::text;

namespace {

QPointer<ShopWindow> s_shop;

const QString kCategoryStyle = QStringLiteral(
    "QPushButton { background: transparent; border: none; border-radius: 6px; padding: 10px 4px; font-size: 12px; }"
    "QPushButton:hover { background: #e8e8e8; }"
    "QPushButton:checked { background: #fff; font-weight: bold; border-left: 3px solid #ff8c42; }");
const QString kFirstCategoryStyle = QStringLiteral(
    "QPushButton { background: #fff; border: none; border-radius: 6px; padding: 10px 4px; font-size: 12px; }"
    "QPushButton:checked { background: #fff; font-weight: bold; border-left: 3px solid #ff8c42; }");
const QString kListStyle = QStringLiteral(
    "QListWidget { border: none; font-size: 11px; outline: none; }"
    "QListWidget::item { border-radius: 8px; padding: 8px 4px;  color: #333; background: transparent; }"
    "QListWidget::item:selected { background: #ffe8d6; color: #333; }"
    "QListWidget::item:hover { background: #f5f0eb; }"
    "QListWidget::item:selected:!active { background: #ffe8d6; color: #333; }");

} // namespace

ShopWindow::ShopWindow(QWidget* parent)
    : QDialog(parent)
{
    Platform::WindowStack::standAlone(this);
    buildLayout();
    s_shop = this;
    connect(this, &QObject::destroyed, [] { s_shop.clear(); });
    auto* store = Core::WallpaperStore::instance();
    connect(store, &Core::WallpaperStore::progress, this, &ShopWindow::onWallpaperProgress);
    connect(store, &Core::WallpaperStore::finished, this, &ShopWindow::onWallpaperFinished);
    onProductsLoaded();
}

ShopWindow::~ShopWindow() = default;

ShopWindow* ShopWindow::current()
{
    return s_shop;
}

void ShopWindow::showShop(QWidget* parent)
{
    if (s_shop) {
        s_shop->raise();
        s_shop->activateWindow();
        return;
    }
    auto* shop = new ShopWindow(parent);
    shop->setAttribute(Qt::WA_DeleteOnClose);
    shop->show();
}

void ShopWindow::showShopAt(const QString& productId)
{
    if (!s_shop) {
        auto* shop = new ShopWindow();
        shop->setAttribute(Qt::WA_DeleteOnClose);
        shop->show();
    }
    ShopWindow* shop = s_shop;
    shop->raise();
    shop->activateWindow();
    shop->m_categoryGroup->button(Rooms)->click();
    if (productId.isEmpty())
        return;
    QListWidgetItem* item = shop->findItem(productId);
    if (!item)
        return;
    QListWidget* list = item->listWidget();
    list->setCurrentItem(item);
    list->scrollToItem(item, QAbstractItemView::EnsureVisible);
    QMetaObject::invokeMethod(shop, "onProductClicked", Qt::AutoConnection, Q_ARG(QListWidgetItem*, item));
}

void ShopWindow::buildLayout()
{
    setWindowTitle(text(Texts::ShopTitle));
    resize(760, 480);
    setMinimumSize(740, 400);

    auto* root = new QHBoxLayout(this);
    root->setSpacing(0);
    root->setContentsMargins(0, 0, 0, 0);
    QWidget* bar = buildCategoryBar();
    QWidget* column = buildColumn();
    buildDetailPanel();
    root->addWidget(bar, 0);
    root->addWidget(column, 1);
    root->addWidget(m_detailPanel, 0);

    QAbstractButton* first = m_categoryGroup->button(Points);
    first->setChecked(true);
    first->setStyleSheet(kFirstCategoryStyle);
}

QWidget* ShopWindow::buildCategoryBar()
{
    auto* bar = new QWidget(this);
    bar->setFixedWidth(72);
    bar->setStyleSheet(QStringLiteral("background: #f5f5f5;"));
    auto* barLayout = new QVBoxLayout(bar);
    barLayout->setSpacing(2);
    barLayout->setContentsMargins(4, 8, 4, 8);
    m_categoryGroup = new QButtonGroup(this);
    m_categoryGroup->setExclusive(true);
    const char* const names[] = {Texts::ShopCategoryPoints, Texts::ShopCategoryFood, Texts::ShopCategoryToys,
                                 Texts::ShopCategoryRooms, Texts::ShopCategoryWallpapers};
    for (int id = 0; id < CategoryCount; ++id) {
        auto* button = new QPushButton(text(names[id]), bar);
        button->setCheckable(true);
        button->setMinimumHeight(48);
        button->setStyleSheet(kCategoryStyle);
        m_categoryGroup->addButton(button, id);
        barLayout->addWidget(button);
    }
    barLayout->addStretch();
    connect(m_categoryGroup, &QButtonGroup::idClicked, this, &ShopWindow::onCategoryClicked);
    return bar;
}

QWidget* ShopWindow::buildColumn()
{
    auto* column = new QWidget(this);
    column->setFixedWidth(450);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(8, 8, 4, 8);
    columnLayout->setSpacing(6);
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(6);
    m_searchEdit = new QLineEdit(column);
    m_searchEdit->setPlaceholderText(text(Texts::ShopSearchPlaceholder));
    m_searchEdit->setClearButtonEnabled(true);
    m_searchEdit->setStyleSheet(QStringLiteral(
        "QLineEdit { border: 1px solid #ddd; border-radius: 14px; padding: 6px 12px; font-size: 12px; }"));
    m_searchEdit->setMinimumWidth(240);
    m_searchEdit->setMaximumWidth(300);
    connect(m_searchEdit, &QLineEdit::textChanged, this, &ShopWindow::onSearchChanged);
    searchRow->addWidget(m_searchEdit);
    searchRow->addStretch(1);
    columnLayout->addLayout(searchRow);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(8);
    m_freeFoodButton = new QPushButton(text(Texts::ShopFreeFoodButton), column);
    m_freeFoodButton->setCursor(Qt::PointingHandCursor);
    m_freeFoodButton->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; border-radius: 10px; padding: 8px; color: #fff; background: #ff8c42; "
        "font-weight: bold; font-size: 13px; }QPushButton:hover { background: #e07830; }"
        "QPushButton:disabled { background: #e0c4a8; color: #fff; }"));
    m_freeFoodButton->hide();
    connect(m_freeFoodButton, &QPushButton::clicked, this, &ShopWindow::claimDailyFreeFood);
    buttonRow->addWidget(m_freeFoodButton);
    buttonRow->addStretch();
    columnLayout->addLayout(buttonRow);

    m_pointsLabel = new QLabel(column);
    m_pointsLabel->setStyleSheet(QStringLiteral(
        "QLabel { border: none; border-radius: 10px; padding: 8px; background: #FFF3D6; color: #B8860B; "
        "font-size: 13px; font-weight: bold; }"));
    m_pointsLabel->hide();
    columnLayout->addWidget(m_pointsLabel);
    m_pages = new QStackedWidget(column);
    columnLayout->addWidget(m_pages, 1);
    return column;
}

void ShopWindow::buildDetailPanel()
{
    m_detailPanel = new QWidget(this);
    m_detailPanel->setMinimumWidth(190);
    m_detailPanel->setMaximumWidth(205);
    auto* detail = new QVBoxLayout(m_detailPanel);
    detail->setContentsMargins(8, 8, 8, 12);
    detail->setSpacing(6);
    auto* holder = new QWidget(m_detailPanel);
    holder->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(4, 4, 4, 4);
    m_preview = new ShopPreviewWidget(holder);
    holderLayout->addWidget(m_preview);
    detail->addWidget(holder);
    m_nameLabel = new QLabel(text(Texts::ShopPickHint), m_detailPanel);
    // It shows product names, which may come from outside (a wallpaper's file name).
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setWordWrap(true);
    QFont nameFont = m_nameLabel->font();
    nameFont.setPointSize(nameFont.pointSize() + 2);
    nameFont.setWeight(QFont::Bold);
    m_nameLabel->setFont(nameFont);
    detail->addWidget(m_nameLabel);
    m_descLabel = new QLabel(m_detailPanel);
    m_descLabel->setWordWrap(true);
    m_descLabel->setStyleSheet(QStringLiteral("color: #666; font-size: 12px;"));
    m_descLabel->setTextFormat(Qt::RichText);
    detail->addWidget(m_descLabel);
    m_priceLabel = new QLabel(m_detailPanel);
    detail->addWidget(m_priceLabel);
    detail->addSpacing(4);
    auto* buyRow = new QHBoxLayout;
    m_buyButton = new QPushButton(text(Texts::ShopBuy), m_detailPanel);
    m_buyButton->setEnabled(false);
    m_buyButton->setStyleSheet(ShopStyle::IdleButton);
    connect(m_buyButton, &QPushButton::clicked, this, &ShopWindow::onPurchaseButtonClicked);
    buyRow->addWidget(m_buyButton);
    detail->addLayout(buyRow);
    detail->addStretch();
}

void ShopWindow::onProductsLoaded()
{
    while (m_pages->count() > 0) {
        QWidget* page = m_pages->widget(0);
        m_pages->removeWidget(page);
        delete page;
    }
    m_lists.clear();
    for (int id = 0; id < CategoryCount; ++id) {
        auto* list = new QListWidget(m_pages);
        list->setFrameShape(QFrame::NoFrame);
        list->setViewMode(QListView::IconMode);
        list->setIconSize(QSize(86, 70));
        list->setSpacing(6);
        list->setMovement(QListView::Static);
        list->setWordWrap(true);
        list->setResizeMode(QListView::Adjust);
        list->setStyleSheet(kListStyle);
        QPalette palette = list->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setBrush(group, QPalette::Highlight, QColor(255, 232, 214));
        list->setPalette(palette);
        connect(list, &QListWidget::itemClicked, this, &ShopWindow::onProductClicked);
        m_pages->addWidget(list);
        m_lists.append(list);
    }
    loadCatalog();
}

void ShopWindow::onCategoryClicked(int id)
{
    if (id >= 0 && id < m_pages->count())
        m_pages->setCurrentIndex(id);
    m_freeFoodButton->setVisible(id == Food);
    if (id == Food)
        updateFreeFoodButton();
    m_pointsLabel->setVisible(id == Points);
    if (id == Points) {
        auto* config = Core::ConfigManager::instance();
        m_pointsLabel->setText(text(Texts::ShopPointsLine)
                                   .arg(config->pointsBalance())
                                   .arg(config->pointsEarned())
                                   .arg(config->pointsSpent()));
    }
    resetDetail();
}

void ShopWindow::resetDetail()
{
    m_nameLabel->setText(text(Texts::ShopPickHint));
    m_descLabel->clear();
    m_priceLabel->clear();
    m_buyButton->setText(text(Texts::ShopBuy));
    m_buyButton->setStyleSheet(ShopStyle::IdleButton);
    m_buyButton->setEnabled(false);
    m_preview->clear();
    m_selected = ShopProduct();
    m_selectedKind.clear();
}

void ShopWindow::onSearchChanged(const QString& query)
{
    for (QListWidget* list : qAsConst(m_lists)) {
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            item->setHidden(!query.isEmpty() && item->text().indexOf(query, 0, Qt::CaseInsensitive) < 0);
        }
    }
}
