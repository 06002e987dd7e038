#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"
#include "ui/Toast.h"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

class ToastTest : public QObject
{
    Q_OBJECT

    static QList<QWidget*> toasts() { return Test::visibleTopLevels(QStringLiteral("mbToast")); }

    static QWidget* onlyToast()
    {
        const QList<QWidget*> all = toasts();
        return all.size() == 1 ? all.first() : nullptr;
    }

    static QRect screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // The colour of the box's left border, halfway down, once the box has faded in.
    static QColor borderColour(QWidget* toast)
    {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(toast->graphicsEffect());
        if (!QTest::qWaitFor([effect] { return effect && effect->opacity() >= 1.0; }, 5000))
            return {};
        const QImage image = toast->grab().toImage();
        const int y = image.height() / 2;
        QColor best;
        int bestAlpha = -1;
        for (int x = 0; x < 4; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > bestAlpha) {
                bestAlpha = c.alpha();
                best = c;
            }
        }
        return best;
    }

private slots:
    void cleanup()
    {
        for (QWidget* w : toasts())
            delete w;
    }

    void positionRules_data()
    {
        QTest::addColumn<QRect>("reference");
        QTest::addColumn<QPoint>("expected");
        const QRect area(0, 0, 1920, 1040);
        const QSize toast(200, 40);
        QTest::newRow("no anchor: centred above the bottom") << area << QPoint(859, 1039 - 10 - 40);
        QTest::newRow("below the anchor") << QRect(800, 300, 200, 100) << QPoint(799, 409);
        QTest::newRow("anchor at the right edge") << QRect(1800, 300, 120, 100) << QPoint(1919 - 4 - 200, 409);
        QTest::newRow("anchor at the left edge") << QRect(-50, 300, 60, 100) << QPoint(4, 409);
        QTest::newRow("anchor near the bottom") << QRect(800, 950, 200, 80) << QPoint(799, 1039 - 10 - 40);
    }

    void positionRules()
    {
        QFETCH(QRect, reference);
        QTEST(toastPosition(QSize(200, 40), QRect(0, 0, 1920, 1040), reference), "expected");
    }

    void narrowScreenKeepsTheLeftEdge()
    {
        QCOMPARE(toastPosition(QSize(300, 40), QRect(0, 0, 200, 600), QRect(0, 0, 200, 600)).x(), 4);
    }

    void withoutAnchorStandsAtTheScreenBottomInGreen()
    {
        showToast(nullptr, QStringLiteral("积分马上到账"), true);
        QWidget* toast = onlyToast();
        QVERIFY(toast);
        QVERIFY(qAbs(toast->geometry().center().x() - screen().center().x()) <= 1);
        QCOMPARE(toast->geometry().bottom() + 1, screen().bottom() - 10);
        const QColor border = borderColour(toast);
        QVERIFY2(border.green() > 140 && border.red() < 140, qPrintable(border.name()));
    }

    void belowAVisibleAnchorInOrange()
    {
        QWidget anchor;
        anchor.setGeometry(200, 100, 300, 200);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        showToast(&anchor, QStringLiteral("没找到这个邀请码"), false);
        QWidget* toast = onlyToast();
        QVERIFY(toast);
        QCOMPARE(toast->y(), anchor.frameGeometry().bottom() + 10);
        QVERIFY(qAbs(toast->geometry().center().x() - anchor.frameGeometry().center().x()) <= 1);
        const QColor border = borderColour(toast);
        QVERIFY2(border.red() > 200 && border.blue() < 120, qPrintable(border.name()));
    }

    void longTextWrapsAndOutsideTextStaysPlain()
    {
        showToast(nullptr, QStringLiteral("<b>短</b>"), true);
        QWidget* shortToast = onlyToast();
        QVERIFY(shortToast);
        const int shortHeight = shortToast->height();
        auto* label = shortToast->findChild<QLabel*>();
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), QStringLiteral("<b>短</b>"));
        delete shortToast;

        showToast(nullptr, QString(60, QChar(0x957F)), true);
        QWidget* longToast = onlyToast();
        QVERIFY(longToast);
        QVERIFY(longToast->findChild<QLabel*>()->width() <= 240);
        QVERIFY(longToast->height() > shortHeight);
    }

    void fadesOutAndDeletesItself()
    {
        showToast(nullptr, QStringLiteral("x"), true);
        QPointer<QWidget> toast = onlyToast();
        QVERIFY(toast);
        QTRY_VERIFY_WITH_TIMEOUT(toast.isNull(), 3500);
    }
};

MB_TEST_MAIN(ToastTest)
#include "ToastTest.moc"
