#include "command/CommandHistory.h"
#include "command/CommandInput.h"
#include "tests/support/TestProfile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using Command::CommandHistory;

// The command box as the user meets it: Enter, the suggestions, the history walk, the hints, the
// idle close and the mode tips.
class CommandInputTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<CommandInput> m_box;

    QLineEdit* edit() const { return m_box->findChild<QLineEdit*>(); }
    QListWidget* popup() const { return m_box->findChild<QListWidget*>(QStringLiteral("CommandSuggestions")); }
    QTimer* timer(bool singleShot) const
    {
        for (QTimer* t : m_box->findChildren<QTimer*>()) {
            if (t->isSingleShot() == singleShot)
                return t;
        }
        return nullptr;
    }
    QTimer* hintTimer() const { return timer(false); }
    QTimer* idleTimer() const { return timer(true); }
    static void fire(QTimer* t) { QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection); }
    QLabel* modeTip() const
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("CommandModeTip"))
                return qobject_cast<QLabel*>(w);
        }
        return nullptr;
    }

    void open()
    {
        m_box->move(100, 100);
        m_box->show();
        QApplication::setActiveWindow(m_box.get());
        m_box->focusInput();
        QVERIFY(QTest::qWaitForWindowActive(m_box.get()));
        QVERIFY(edit()->hasFocus());
    }
    // QTest types ASCII only; the rest goes in as the field's own input would.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(edit(), c.toLatin1());
            else
                edit()->insert(QString(c));
        }
    }
    void key(Qt::Key k) { QTest::keyClick(edit(), k); }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_box = std::make_unique<CommandInput>();
    }
    void cleanup()
    {
        m_box.reset();
        m_profile.reset();
    }

    void enter()
    {
        QSignalSpy sent(m_box.get(), &CommandInput::commandEntered);
        open();
        key(Qt::Key_Return);
        QCOMPARE(sent.size(), 0);
        QVERIFY(m_box->isVisible());

        type(QStringLiteral("  锁屏  "));
        key(Qt::Key_Return);
        QCOMPARE(sent.takeFirst().at(0).toString(), QStringLiteral("锁屏"));
        QVERIFY(!m_box->isVisible());
        QCOMPARE(CommandHistory::instance()->entries(), QStringList{"锁屏"});

        CommandHistory::instance()->setLastCommand(QStringLiteral("截图"));
        open();
        QCOMPARE(edit()->placeholderText(), QStringLiteral("截图"));
        key(Qt::Key_Return);
        QCOMPARE(sent.takeFirst().at(0).toString(), QStringLiteral("截图"));
        QCOMPARE(CommandHistory::instance()->entries(), (QStringList{"截图", "锁屏"}));
    }

    void suggestions()
    {
        QSignalSpy sent(m_box.get(), &CommandInput::commandEntered);
        open();
        type(QStringLiteral("a"));
        QVERIFY(!popup()->isVisible());   // no provider

        m_box->setSuggestionProvider([](const QString& t) {
            return t.startsWith(QLatin1Char('x')) ? QStringList() : QStringList{t + "1", t + "2"};
        });
        type(QStringLiteral("b"));
        QVERIFY(popup()->isVisible());
        QCOMPARE(popup()->count(), 2);
        QCOMPARE(popup()->width(), m_box->width());
        QCOMPARE(popup()->pos(), m_box->mapToGlobal(QPoint(0, m_box->height() + 2)));
        key(Qt::Key_Return);
        QCOMPARE(sent.takeFirst().at(0).toString(), QStringLiteral("ab"));   // no row current

        open();
        type(QStringLiteral("c"));
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QCOMPARE(sent.takeFirst().at(0).toString(), QStringLiteral("c1"));

        open();
        type(QStringLiteral("d"));
        QVERIFY(popup()->isVisible());
        edit()->setText(QStringLiteral("x"));
        QVERIFY(!popup()->isVisible());

        // Esc first hides the popup, then closes the box.
        QSignalSpy closed(m_box.get(), &CommandInput::closed);
        edit()->setText(QStringLiteral("e"));
        key(Qt::Key_Escape);
        QVERIFY(!popup()->isVisible());
        QVERIFY(m_box->isVisible());
        QCOMPARE(closed.size(), 0);
        key(Qt::Key_Escape);
        QCOMPARE(closed.size(), 1);
        QVERIFY(!m_box->isVisible());
    }

    void historyWalk()
    {
        open();
        key(Qt::Key_Up);   // empty history: consumed, nothing else
        QCOMPARE(edit()->text(), QString());

        CommandHistory::instance()->add(QStringLiteral("old"));
        CommandHistory::instance()->add(QStringLiteral("new"));
        type(QStringLiteral("typed"));
        key(Qt::Key_Up);
        QCOMPARE(edit()->text(), QStringLiteral("new"));
        key(Qt::Key_Up);
        QCOMPARE(edit()->text(), QStringLiteral("old"));
        key(Qt::Key_Up);
        QCOMPARE(edit()->text(), QStringLiteral("old"));
        key(Qt::Key_Down);
        QCOMPARE(edit()->text(), QStringLiteral("new"));
        key(Qt::Key_Down);
        QCOMPARE(edit()->text(), QStringLiteral("typed"));
        key(Qt::Key_Down);
        QCOMPARE(edit()->text(), QStringLiteral("typed"));

        // Typing leaves the walk: Up starts again from the newest and keeps the new text.
        key(Qt::Key_Up);
        type(QStringLiteral("!"));
        key(Qt::Key_Up);
        QCOMPARE(edit()->text(), QStringLiteral("new"));
        key(Qt::Key_Down);
        QCOMPARE(edit()->text(), QStringLiteral("new!"));
    }

    void hints()
    {
        open();
        QCOMPARE(edit()->placeholderText(), QStringLiteral("试试：问我叫什么名字"));
        QVERIFY(hintTimer()->isActive());
        QCOMPARE(hintTimer()->interval(), 4000);
        m_box->setPlaceholderText(QStringLiteral("路径是什么呢？"));
        fire(hintTimer());
        QCOMPARE(edit()->placeholderText(), QStringLiteral("试试：截图"));

        m_box->findChildren<QAbstractButton*>().at(1)->click();
        QCOMPARE(m_box->mode(), 1);
        QCOMPARE(edit()->placeholderText(), QStringLiteral("输入提醒内容，如：喝水~"));
        QVERIFY(!hintTimer()->isActive());
        type(QStringLiteral("a"));
        key(Qt::Key_Backspace);
        QVERIFY(hintTimer()->isActive());
        QCOMPARE(hintTimer()->interval(), 4000);
        QTRY_COMPARE_WITH_TIMEOUT(edit()->placeholderText(), QStringLiteral("试试：声音调最大"), 8000);

        // The mode survives hiding and showing.
        m_box->hide();
        open();
        QCOMPARE(m_box->mode(), 1);
        QCOMPARE(edit()->placeholderText(), QStringLiteral("输入提醒内容，如：喝水~"));
    }

    void idleClose()
    {
        QSignalSpy closed(m_box.get(), &CommandInput::closed);
        open();
        QVERIFY(idleTimer()->isActive());
        QCOMPARE(idleTimer()->interval(), 10000);
        fire(idleTimer());   // focused
        QVERIFY(m_box->isVisible());
        QVERIFY(idleTimer()->isActive());
        edit()->clearFocus();
        edit()->setText(QStringLiteral("x"));
        fire(idleTimer());   // holds text
        QVERIFY(m_box->isVisible());
        edit()->clear();
        fire(idleTimer());
        QVERIFY(!m_box->isVisible());
        QCOMPARE(closed.size(), 1);
    }

    void reopenedFromTheHandler()
    {
        connect(m_box.get(), &CommandInput::commandEntered, this, [this] {
            m_box->show();
            m_box->setPlaceholderText(QStringLiteral("想关闭什么呢？"));
        });
        open();
        type(QStringLiteral("关闭"));
        key(Qt::Key_Return);
        QVERIFY(m_box->isVisible());
        QCOMPARE(edit()->placeholderText(), QStringLiteral("想关闭什么呢？"));
    }

    // A window manager that hides the box and shows it again while it is open (minimised, or a
    // utility window of an inactive program) takes nothing the user typed.
    void shownAgainWhileOpen()
    {
        open();
        type(QStringLiteral("打开记事"));
        m_box->setWindowState(Qt::WindowMinimized);
        m_box->setWindowState(Qt::WindowNoState);
        QCOMPARE(edit()->text(), QStringLiteral("打开记事"));
        m_box->hide();
        open();
        QCOMPARE(edit()->text(), QString());
    }

    void modeTips()
    {
        open();
        QAbstractButton* ai = m_box->findChildren<QAbstractButton*>().at(3);
        QCursor::setPos(ai->mapToGlobal(QPoint(5, 5)));
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(ai, &enter);
        QLabel* tip = modeTip();
        QVERIFY(tip && tip->isVisible());
        QCOMPARE(tip->text(), QStringLiteral("AI：直接和我聊天"));
        QCOMPARE(tip->pos(), QCursor::pos() + QPoint(12, 8));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(ai, &leave);
        QVERIFY(!tip->isVisible());
        QApplication::sendEvent(ai, &enter);
        m_box->hide();
        QVERIFY(!tip->isVisible());
    }

    // Mode 1 with its button checked, for a look.
    void picture()
    {
        open();
        m_box->findChildren<QAbstractButton*>().at(1)->click();
        const QImage shot = m_box->grab().toImage();
        QCOMPARE(shot.size(), QSize(220, 60));
        const QString dir = qEnvironmentVariable("TEST_PICTURE_DIR");
        if (!dir.isEmpty())
            QVERIFY(shot.save(dir + QStringLiteral("/command-box-mode1.png")));
        // The checked button's rose fill.
        QCOMPARE(shot.pixelColor(6 + 2 + 31 + 2 + 15, 4 + 2).name(), QStringLiteral("#ec6684"));
    }
};

MB_TEST_MAIN(CommandInputTest)
#include "CommandInputTest.moc"
