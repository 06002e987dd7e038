#include "tests/support/TestProfile.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

// Qt's own buttons and menus speak Chinese beside the program's texts once the program's start-up loaded
// Qt's translations; the test processes leave them out, so the texts below are English before.
class QtTranslationsTest : public QObject
{
    Q_OBJECT
    static QStringList menuTexts()
    {
        QLineEdit edit;
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text().section(QLatin1Char('\t'), 0, 0);
        }
        return texts;
    }

private slots:
    void standardButtonsAndMenusReadInChinese()
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("栗墩墩商店"), QStringLiteral("换吗？"),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
        QVERIFY(menuTexts().contains(QStringLiteral("&Copy")));

        QVERIFY(App::loadQtTranslations(*qApp));
        QMessageBox translated(QMessageBox::Question, QStringLiteral("栗墩墩商店"), QStringLiteral("换吗？"),
                               QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(translated.button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
        QCOMPARE(translated.button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
        QVERIFY2(menuTexts().contains(QStringLiteral("复制(&C)")), qPrintable(menuTexts().join(' ')));
    }
};

MB_TEST_MAIN(QtTranslationsTest)
#include "QtTranslationsTest.moc"
