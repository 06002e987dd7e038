#include "selftest/SpikeSteps.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>
#include <vector>

namespace {
class ZeroedOnDelete : public QPushButton
{
public:
    using QPushButton::QPushButton;
    static void operator delete(void* memory, std::size_t size)
    {
        std::memset(memory, 0, size);
        kept().push_back(memory);
    }
    static void release()
    {
        for (void* memory : kept())
            ::operator delete(memory);
        kept().clear();
    }

private:
    static std::vector<void*>& kept()
    {
        static std::vector<void*> memory;
        return memory;
    }
};
} // namespace

class SpikeStepsTest : public QObject
{
    Q_OBJECT

private slots:
    // A walk started in a working folder without "selftest-out/" still saves its pictures.
    void picturesSaveWhereNoOutputFolderWas()
    {
        QTemporaryDir work;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work.path()));
        QWidget widget;
        widget.resize(40, 30);
        const bool saved = SelfTest::saveGrab(&widget, QStringLiteral("grab.png"));
        QDir::setCurrent(before);
        QVERIFY(saved);
        QVERIFY(!QImage(work.filePath(QStringLiteral("selftest-out/grab.png"))).isNull());
    }

    void findButtonClicksVisibleExactMatches()
    {
        QWidget root;
        auto* layout = new QVBoxLayout(&root);
        auto* inner = new QWidget;
        layout->addWidget(inner);
        auto* innerLayout = new QVBoxLayout(inner);
        QList<QPushButton*> buttons;
        for (const char* text : {"Go", "Go", "Go", "go", "&Go"}) {
            auto* button = new QPushButton(QString::fromLatin1(text));
            (buttons.size() == 1 ? innerLayout : layout)->addWidget(button);
            buttons << button;
        }
        root.show();
        buttons.at(2)->hide();
        QVector<int> clicks(buttons.size());
        for (int i = 0; i < buttons.size(); ++i)
            connect(buttons.at(i), &QPushButton::clicked, this, [&clicks, i] { ++clicks[i]; });

        QCOMPARE(spikeFindButtonByText(&root, QStringLiteral("Go")), 2);
        QCOMPARE(clicks, (QVector<int>{1, 1, 0, 0, 0}));
        QCOMPARE(spikeFindButtonByText(&root, QStringLiteral("Stop")), 0);
        QCOMPARE(spikeFindButtonByText(nullptr, QStringLiteral("Go")), 0);
    }

    // A click that deletes a later match: that one is skipped, not touched. Its memory is zeroed and
    // kept until the end, so a stale pointer crashes here instead of reading what happens to be left.
    void findButtonSkipsButtonsAClickDeleted()
    {
        QWidget root;
        auto* layout = new QVBoxLayout(&root);
        auto* first = new QPushButton(QStringLiteral("Go"));
        auto* doomed = new ZeroedOnDelete(QStringLiteral("Go"));
        auto* last = new QPushButton(QStringLiteral("Go"));
        for (QPushButton* button : {first, static_cast<QPushButton*>(doomed), last})
            layout->addWidget(button);
        root.show();
        int lastClicks = 0;
        connect(first, &QPushButton::clicked, this, [doomed] { delete doomed; });
        connect(last, &QPushButton::clicked, this, [&lastClicks] { ++lastClicks; });

        QCOMPARE(spikeFindButtonByText(&root, QStringLiteral("Go")), 2);
        QCOMPARE(lastClicks, 1);
        ZeroedOnDelete::release();
    }

    void pollUntilFirstTestsAfterOneInterval()
    {
        QObject parent;
        QElapsedTimer clock;
        clock.start();
        int calls = 0;
        qint64 doneAt = -1;
        bool result = false;
        spikePollUntil(
            &parent, [&calls] { return ++calls > 0; }, 5000,
            [&](bool held) {
                result = held;
                doneAt = clock.elapsed();
            });
        QCOMPARE(calls, 0);
        QTRY_VERIFY(doneAt >= 0);
        QVERIFY(result);
        QCOMPARE(calls, 1);
        QVERIFY2(doneAt >= 140, qPrintable(QString::number(doneAt)));
        QTRY_VERIFY(parent.findChildren<QTimer*>().isEmpty());
    }

    void pollUntilGivesUpAfterTheDeadline()
    {
        QObject parent;
        QElapsedTimer clock;
        clock.start();
        qint64 doneAt = -1;
        int doneCalls = 0;
        bool result = true;
        spikePollUntil(
            &parent, [] { return false; }, 400,
            [&](bool held) {
                result = held;
                doneAt = clock.elapsed();
                ++doneCalls;
            });
        QTRY_VERIFY(doneAt >= 0);
        QVERIFY(!result);
        QVERIFY2(doneAt > 400, qPrintable(QString::number(doneAt)));
        QTRY_VERIFY(parent.findChildren<QTimer*>().isEmpty());
        // Nothing may call back later.
        QTest::qWait(350);
        QCOMPARE(doneCalls, 1);
    }

    void runWhenReadyGoesBackThenSteps()
    {
        QWidget root;
        auto* back = new QPushButton(QStringLiteral("← 返回"), &root);
        bool clicked = false;
        connect(back, &QPushButton::clicked, this, [&clicked] { clicked = true; });
        QElapsedTimer clock;
        clock.start();
        int stepped = -1;
        qint64 steppedAt = -1;
        // The button is never shown: a hidden back button is clicked all the same.
        spikeRunWhenReady(&root, [&](int index) {
            stepped = index;
            steppedAt = clock.elapsed();
        }, 4);
        QVERIFY(clicked);
        QCOMPARE(stepped, -1);
        QTRY_COMPARE(stepped, 5);
        QVERIFY(steppedAt >= 140);

        stepped = -1;
        spikeRunWhenReady(nullptr, [&](int index) { stepped = index; }, 0);
        QTRY_COMPARE(stepped, 1);
    }

    void countsOnlyActiveTimers()
    {
        QObject root;
        auto* child = new QObject(&root);
        (new QTimer(&root))->start(1000);
        new QTimer(&root);
        (new QTimer(child))->start(1000);
        auto* stopped = new QTimer(child);
        stopped->start(1000);
        stopped->stop();
        QCOMPARE(spikeCountActiveTimers(&root), 2);
    }
};

MB_TEST_MAIN(SpikeStepsTest)
#include "SpikeStepsTest.moc"
