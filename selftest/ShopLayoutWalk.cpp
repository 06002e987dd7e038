// The shop layout walk: one category's product rows measured against what their text needs, one
// product's detail opened, and the window's picture; nothing is exchanged.
#include "selftest/LateWalks.h"
#include "selftest/SpikeSteps.h"

#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"
#include "windows/ShopWindow.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace {

constexpr int SettleSliceMs = 50;

bool isHeader(const QListWidgetItem* item)
{
    return item->data(Qt::UserRole + 1).toString() == QLatin1String("header");
}

QString oneLine(const QString& text)
{
    QString joined = text;
    joined.replace(QLatin1Char('\n'), QLatin1Char('/'));
    return joined;
}

void log(const QString& line)
{
    logInfo(LogCategory::SpikeShop, line);
}

QList<QListWidget*> visibleLists(QWidget* window)
{
    QList<QListWidget*> lists;
    for (QListWidget* list : window->findChildren<QListWidget*>()) {
        if (list->isVisible())
            lists << list;
    }
    return lists;
}

void clickCategory(ShopWindow* shop, int id)
{
    for (QButtonGroup* group : shop->findChildren<QButtonGroup*>()) {
        if (group->buttons().size() != ShopWindow::CategoryCount)
            continue;
        if (QAbstractButton* button = group->button(id))
            button->click();
        return;
    }
}

void reportRow(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = item->font();
    option.features = QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasDecoration;
    option.icon = item->icon();
    option.decorationSize = list->iconSize();
    option.text = item->text();
    option.rect = list->visualItemRect(item);
    const QSize forced = item->sizeHint();
    const QSize natural = list->itemDelegate()->sizeHint(option, list->model()->index(row, 0));
    const QSize visual = option.rect.size();
    const QRect textArea = list->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, list);
    const QFontMetrics metrics(item->font());
    log(QStringLiteral("   textRect=%1x%2 fm=%3x%4")
            .arg(textArea.width())
            .arg(textArea.height())
            .arg(metrics.horizontalAdvance(item->text()))
            .arg(metrics.height()));
    log(QStringLiteral("[%1] \"%2\" forced=%3x%4 natural=%5x%6 visual=%7x%8 %9")
            .arg(row)
            .arg(oneLine(item->text()))
            .arg(forced.width())
            .arg(forced.height())
            .arg(natural.width())
            .arg(natural.height())
            .arg(visual.width())
            .arg(visual.height())
            .arg(natural.height() > forced.height() ? QStringLiteral("CLIPPED") : QStringLiteral("ok")));
}

void reportList(QListWidget* list)
{
    QString first = QStringLiteral("<empty>");
    for (int i = 0; i < list->count(); ++i) {
        if (!isHeader(list->item(i))) {
            first = oneLine(list->item(i)->text());
            break;
        }
    }
    log(QStringLiteral("list %1x%2 items=%3 iconSize=%4x%5 first=%6")
            .arg(list->width())
            .arg(list->height())
            .arg(list->count())
            .arg(list->iconSize().width())
            .arg(list->iconSize().height())
            .arg(first));
    for (int i = 0; i < list->count(); ++i) {
        if (!isHeader(list->item(i)))
            reportRow(list, i);
    }
}

void openDetail(ShopWindow* shop, QListWidget* list, int wanted)
{
    int count = 0;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        if (isHeader(item))
            continue;
        if (count++ < wanted)
            continue;
        log(QStringLiteral("click \"%1\" priceLabel/btn 见 PNG").arg(oneLine(item->text())));
        QMetaObject::invokeMethod(shop, "onProductClicked", Q_ARG(QListWidgetItem*, item));
        return;
    }
}

void settle(int waitMs)
{
    QApplication::processEvents();
    if (waitMs <= 0)
        return;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < waitMs)
        QApplication::processEvents(QEventLoop::AllEvents, int(qMin<qint64>(SettleSliceMs, waitMs - clock.elapsed())));
}

} // namespace

void spikeShop(MainWindow*)
{
    auto* shop = new ShopWindow(nullptr);
    shop->setAttribute(Qt::WA_DontShowOnScreen);
    shop->show();
    clickCategory(shop, Env::text(Env::ShopSpike).toInt());
    const QList<QListWidget*> lists = visibleLists(shop);
    for (QListWidget* list : lists)
        reportList(list);
    const int wanted = Env::text(Env::ShopSpikeItem).toInt();
    for (QListWidget* list : lists)
        openDetail(shop, list, wanted);
    settle(Env::text(Env::ShopSpikeWait).toInt());

    QPixmap picture(shop->size());
    picture.fill(Qt::white);
    shop->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    const QString path = SelfTest::outputPath(QStringLiteral("shop_spike.png"));
    log(picture.save(path, "PNG") ? QStringLiteral("wrote %1 %2x%3").arg(path).arg(picture.width()).arg(picture.height())
                                  : QStringLiteral("SAVE FAILED"));
    shop->hide();
    // Gone from the shop's one-window guard, so the shop opens again afterwards.
    shop->deleteLater();
}
