#include "tests/support/ListRows.h"

#include "tools/RowPartsDelegate.h"

#include <QListView>
#include <QSignalSpy>
#include <QtTest>

namespace Test {

void clickListRow(QListView* list, int row, const std::function<QRect(const QRect&)>& partOf)
{
    QWidget* window = list->window();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    const QPoint at = partOf(list->visualRect(index)).center();
    QVERIFY(list->viewport()->rect().contains(at));
    auto* rows = qobject_cast<RowPartsDelegate*>(list->itemDelegate());
    QVERIFY(rows);
    QSignalSpy clicked(rows, &RowPartsDelegate::partClicked);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(clicked.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

} // namespace Test
