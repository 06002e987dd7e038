#pragma once

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QString>

class QButtonGroup;
class QColor;
class QFont;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class ShopPreviewWidget;
class ShopWindowTest;
struct FoodItem;
struct ToyDef;
struct WallpaperDef;

// One product of the shop as the pages and the detail pane know it; an empty id is no selection.
struct ShopProduct
{
    QString productId;
    QString name;
    QString description;
    int price = 0;
    bool owned = false;
};

// The shop, where points buy foods, toys, room backgrounds and wallpapers and the day's free foods
// are claimed. One at a time; it deletes itself when closed. Points, inventories and ownership live
// in the settings store and are read again at every rebuild.
class ShopWindow : public QDialog
{
    Q_OBJECT
public:
    enum Category { Points = 0, Food = 1, Toys = 2, Rooms = 3, Wallpapers = 4, CategoryCount = 5 };

    explicit ShopWindow(QWidget* parent = nullptr);
    ~ShopWindow() override;

    // Raises the open shop, or opens one.
    static void showShop(QWidget* parent = nullptr);
    // Raises or opens the shop on its rooms, on the product with this id when it is not empty.
    static void showShopAt(const QString& productId);
    static ShopWindow* current();
    // The product the detail pane shows; empty when none is selected.
    QString requestedProduct() const { return m_selected.productId; }

    // The first item of any page carrying the product id; null for an empty or unknown id.
    QListWidgetItem* findItem(const QString& productId) const;
    void loadCatalog();
    void loadFoodPage();
    void loadWallpaperPage();

    static QPixmap renderCard(const QString& productId, const QColor& accent, const QString& artPath, int level,
                              bool frameless);
    static QSize cardSizeHint(const QString& text, const QFont& font);
    static QString foodPreviewPath(const FoodItem& food);

private slots:
    void onProductsLoaded();
    void onProductClicked(QListWidgetItem* item);
    void onPurchaseButtonClicked();
    void onSearchChanged(const QString& text);

private:
    friend class ::ShopWindowTest;

    void buildLayout();
    QWidget* buildCategoryBar();
    QWidget* buildColumn();
    void buildDetailPanel();
    void onCategoryClicked(int id);
    void resetDetail();

    QStringList slotPets() const;
    void addSectionHeader(QListWidget* page, const QString& text);
    void addFoodSection(QListWidget* page, const QString& header, const QList<FoodItem>& foods);
    void addFoodItem(QListWidget* page, const FoodItem& food);
    void addToyItem(QListWidget* page, const ToyDef& toy);
    void addWallpaperItem(QListWidget* page, const WallpaperDef& wallpaper);
    void addRoomItems(QListWidget* page, const QList<ShopProduct>& rooms);
    static void finishProductItem(QListWidget* page, QListWidgetItem* item);

    void showFood(const QString& id);
    void showToy(const QString& id);
    void showRoom(const QString& id);
    void showWallpaper(const QString& id);
    void refreshRoomDetail();
    void refreshWallpaperDetail();
    void setButton(const QString& text, bool enabled, const QString& style);
    // A colour wallpaper is always there; a picture one only once its file reads.
    static bool wallpaperAvailable(const WallpaperDef* wallpaper);

    void exchangeItem(const QString& id, int price);
    void exchangeRoom(const QString& productId);
    void exchangeWallpaper(const QString& id);
    bool confirmExchange(int price, const QString& name);
    bool spendOrRefuse(int price);
    void reloadAndReselect(const QString& id);
    void showAgain(const QString& id);
    void claimDailyFreeFood();
    void updateFreeFoodButton();
    void onWallpaperProgress(const QString& id, qint64 received, qint64 total);
    void onWallpaperFinished(const QString& id, bool ok, const QString& reason);

    QMap<QString, ShopProduct> m_roomProducts;
    QButtonGroup* m_categoryGroup = nullptr;
    QStackedWidget* m_pages = nullptr;
    QList<QListWidget*> m_lists;
    QWidget* m_detailPanel = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    ShopPreviewWidget* m_preview = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_descLabel = nullptr;
    QLabel* m_priceLabel = nullptr;
    QPushButton* m_buyButton = nullptr;
    QPushButton* m_freeFoodButton = nullptr;
    QLabel* m_pointsLabel = nullptr;
    ShopProduct m_selected;
    QString m_selectedKind;
};
