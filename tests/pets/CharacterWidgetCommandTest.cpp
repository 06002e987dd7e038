#include "app/ProgramOpeners.h"
#include "command/CommandHistory.h"
#include "command/CommandInput.h"
#include "companion/NeedSystem.h"
#include "core/ConfigManager.h"
#include "core/CurlChatTransport.h"
#include "core/FileIo.h"
#include "pets/CharacterWidget.h"
#include "pets/CommandConfirmation.h"
#include "pets/CompanionHub.h"
#include "pets/PetSpeech.h"
#include "platform/OpenUrl.h"
#include "platform/SystemActions.h"
#include "tests/support/FakeClock.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"
#include "tools/FuncWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QToolButton>
#include <QJsonObject>
#include <QLineEdit>
#include <QTimer>

#include <sys/stat.h>

using Desktop::CharacterWidget;
namespace Sim = Platform::SystemActions;

// The pet's command road on the 800 x 600 offscreen screen, and its chat against the stand-in service.
class CharacterWidgetCommandTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::vector<std::unique_ptr<CharacterWidget>> m_pets;

    CharacterWidget* pet(int x = 100, int y = 100, QSize size = QSize(200, 100))
    {
        m_pets.push_back(std::make_unique<CharacterWidget>());
        CharacterWidget* p = m_pets.back().get();
        p->resize(size);
        p->show();
        p->move(x, y);
        return p;
    }
    static int hideMs(CharacterWidget* p)
    {
        const QTimer* timer = p->speech()->findChild<QTimer*>(QStringLiteral("bubbleHideTimer"));
        return timer ? timer->interval() : -1;
    }
    static QString said(CharacterWidget* p) { return p->bubbleText(); }

    void chatThrough(const Test::StandInServer& server)
    {
        Core::ConfigManager* config = Core::ConfigManager::instance();
        config->write(Core::Keys::aiEndpoint, server.baseUrl() + QStringLiteral("/v1/chat/completions"));
        config->setAiApiKey(QStringLiteral("sk-secret-key"));
    }
    static void script(const Test::StandInServer& server, const QJsonObject& response)
    {
        server.writeDataFile(QStringLiteral("chat/response.json"), QJsonDocument(response).toJson());
    }
    static QJsonObject answer(const QString& content, const QString& reasoning = QString(),
                              const QString& finish = QStringLiteral("stop"))
    {
        const QJsonObject message{{"role", "assistant"}, {"content", content}, {"reasoning_content", reasoning}};
        return QJsonObject{{"choices", QJsonArray{QJsonObject{{"message", message}, {"finish_reason", finish}}}}};
    }
    // Asks and waits until the thinking bubble is replaced.
    QString ask(CharacterWidget* p, const QString& question, int waitMs = 10000)
    {
        p->startAiChat(question);
        if (said(p) != QStringLiteral("嗯...让我想想~"))
            return QStringLiteral("no thinking bubble");
        QElapsedTimer waited;
        waited.start();
        while (said(p) == QStringLiteral("嗯...让我想想~") && waited.elapsed() < waitMs)
            QTest::qWait(20);
        return said(p);
    }

private slots:
    void initTestCase() { installWindowOpeners(); }

    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        // Nothing here may reach the real service.
        Core::ConfigManager::instance()->write(Core::Keys::aiEndpoint,
                                               QStringLiteral("http://127.0.0.1:9/v1/chat/completions"));
        Sim::simSetDesktop(Sim::SimDesktop{});
        Sim::simClearRecords();
        Desktop::setConfirmQuestion({});
    }
    void cleanup()
    {
        m_pets.clear();
        delete FuncWindow::current();
        Desktop::CompanionHub::resetInstance();
        m_profile.reset();
    }

    void modes()
    {
        CharacterWidget* p = pet();
        p->dispatchCommand(ModeAuto, QStringLiteral("锁屏"));
        QCOMPARE(said(p), QStringLiteral("已锁屏，主人再见~"));
        QCOMPARE(Sim::simRecords().last().operation, QStringLiteral("lockScreen"));
        QCOMPARE(Command::CommandHistory::instance()->lastCommand(), QStringLiteral("锁屏"));

        p->dispatchCommand(ModeCommandOnly, QStringLiteral("你好吗"));
        QCOMPARE(said(p), QStringLiteral("汪汪？没明白~"));

        const int opened = Platform::simOpenedUrls().size();
        p->dispatchCommand(ModeWebSearch, QStringLiteral("你好吗"));
        QCOMPARE(Platform::simOpenedUrls().size(), opened + 1);
        QVERIFY(Platform::simOpenedUrls().last().endsWith(QStringLiteral("/s?wd=%E4%BD%A0%E5%A5%BD%E5%90%97")));

        p->dispatchCommand(ModeReminder, QStringLiteral("  "));
        QCOMPARE(said(p), QStringLiteral("汪汪？没明白~"));
        QVERIFY(!FuncWindow::current());
        // The event editor opens modal over the tools window; leave it unsaved.
        QTimer::singleShot(0, [] {
            if (QWidget* editor = QApplication::activeModalWidget())
                editor->close();
        });
        p->dispatchCommand(ModeReminder, QStringLiteral(" 喝水 "));
        QVERIFY(FuncWindow::current() && FuncWindow::current()->isVisible());
        QVERIFY(p->m_toolsHooked);

        p->dispatchCommand(ModeLanAnnounce, QStringLiteral("开会啦"));
        QCOMPARE(said(p), QStringLiteral("已发送到局域网~"));

        p->dispatchCommand(ModeAiChat, QStringLiteral("锁屏"));
        QCOMPARE(said(p), QStringLiteral("嗯...让我想想~"));
        QCOMPARE(Sim::simRecords().size(), 1);
    }

    void riddleGuesses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("guess");
        QTest::newRow("是他吗") << "是他吗" << true << true;
        QTest::newRow("contains 对吗") << "这样对吗？" << true << true;
        QTest::newRow("我猜") << "我猜是月亮" << true << true;
        QTest::newRow("不是") << "不是" << true << false;
        QTest::newRow("blank") << "  " << true << false;
        QTest::newRow("no riddle open") << "是他吗" << false << false;
    }
    void riddleGuesses()
    {
        QFETCH(QString, text);
        QFETCH(bool, open);
        QFETCH(bool, guess);
        CharacterWidget* p = pet();
        if (open)
            p->setOpenRiddle(QStringLiteral("什么东西越洗越脏？"), QStringLiteral("水"), QString());
        QCOMPARE(p->isRiddleGuess(text), guess);
    }

    void revealAndGuess()
    {
        CharacterWidget* p = pet();
        p->setOpenRiddle(QStringLiteral("什么东西越洗越脏？"), QStringLiteral("水"), QStringLiteral("Momo: "));
        p->ensureRiddleCard();
        p->executeCommand(QStringLiteral("是他吗"));
        QCOMPARE(said(p), QStringLiteral("汪！这个得靠主人自己琢磨~ 想好喊我“揭晓”就行🐾"));
        QCOMPARE(hideMs(p), 4000);
        p->executeCommand(QStringLiteral("揭晓谜底"));
        QCOMPARE(said(p), QStringLiteral("Momo: 谜底是：水"));
        QCOMPARE(hideMs(p), 8000);
        QVERIFY(Test::visibleTopLevels(QStringLiteral("riddleCard")).isEmpty());
        p->executeCommand(QStringLiteral("揭晓谜底"));
        QCOMPARE(said(p), QStringLiteral("先让我出个谜语吧~"));

        p->executeCommand(QStringLiteral("出个谜语"));
        QVERIFY(!p->speech()->riddleAnswer().isEmpty());
        QVERIFY(!Test::visibleTopLevels(QStringLiteral("riddleCard")).isEmpty());
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::funLastIndex) >= 0, true);
    }

    void recentSpeechTakesWebSearches()
    {
        Test::FakeClock clock;
        CharacterWidget* p = pet();
        p->showResultBubble(QStringLiteral("你好"), true);
        const int opened = Platform::simOpenedUrls().size();
        clock.advanceMs(30000);
        p->executeCommand(QStringLiteral("煮饺子"));
        QCOMPARE(Platform::simOpenedUrls().size(), opened);
        QCOMPARE(said(p), QStringLiteral("嗯...让我想想~"));
        clock.advanceMs(61000);
        p->executeCommand(QStringLiteral("煮饺子"));
        QCOMPARE(Platform::simOpenedUrls().size(), opened + 1);
        QCOMPARE(said(p), QStringLiteral("已打开网站~"));
    }

    void oneOpenBoxAndPlacement_data()
    {
        QTest::addColumn<QRect>("pet");
        QTest::addColumn<QPoint>("box");
        QTest::newRow("right") << QRect(100, 100, 200, 100) << QPoint(302, 120);
        QTest::newRow("left at the right edge") << QRect(580, 100, 200, 100) << QPoint(358, 120);
        QTest::newRow("above") << QRect(0, 200, 700, 100) << QPoint(0, 138);
        QTest::newRow("below") << QRect(0, 0, 700, 100) << QPoint(0, 102);
    }
    void oneOpenBoxAndPlacement()
    {
        QFETCH(QRect, pet);
        QFETCH(QPoint, box);
        CharacterWidget* first = this->pet(10, 400);
        first->showCommandInput();
        QVERIFY(first->commandInput()->isVisible());
        CharacterWidget* second = this->pet(pet.x(), pet.y(), pet.size());
        second->showCommandInput();
        QVERIFY(!first->commandInput()->isVisible());
        QVERIFY(second->commandInput()->isVisible());
        QCOMPARE(second->commandInput()->pos(), box);
        QVERIFY(m_profile->logText().contains(QStringLiteral("commandInput shown pet=(%1,%2)%3x%4 in=(%5,%6)220x60")
                                                  .arg(pet.x()).arg(pet.y()).arg(pet.width()).arg(pet.height())
                                                  .arg(box.x()).arg(box.y())));
    }

    // The box names what it confirms; No leaves everything as it was, Yes does it.
    void confirmation()
    {
        CharacterWidget* p = pet();
        QStringList asked;
        bool yes = false;
        Desktop::setConfirmQuestion([&](QWidget* parent, const QString& title, const QString& text) {
            asked << title + QLatin1Char('|') + text;
            return parent == p && yes;
        });
        p->executeCommand(QStringLiteral("关机"));
        QCOMPARE(asked, QStringList{"确认操作|要关机吗，主人？"});
        QCOMPARE(said(p), QString());
        QVERIFY(Sim::simRecords().isEmpty());
        yes = true;
        p->executeCommand(QStringLiteral("关机"));
        QCOMPARE(Sim::simRecords().last().operation, QStringLiteral("shutdown"));
        QCOMPARE(said(p), QStringLiteral("关机啦，下次见~"));
        QCOMPARE(Command::CommandHistory::instance()->lastCommand(), QStringLiteral("关机"));

        // A file in the home folder, named with "~" or by its bare name.
        const QString file = QDir::homePath() + QStringLiteral("/x.txt");
        for (const QString& typed : {QStringLiteral("删除文件 ~/x.txt"), QStringLiteral("删除文件 x.txt")}) {
            QVERIFY(QFile(file).open(QIODevice::WriteOnly));
            asked.clear();
            yes = false;
            p->executeCommand(typed);
            QCOMPARE(asked, QStringList{QStringLiteral("确认操作|要删除 %1 吗？").arg(file)});
            QVERIFY(QFile::exists(file));
            yes = true;
            p->executeCommand(typed);
            QVERIFY(!QFile::exists(file));
        }
    }

    void moreInputReopensTheBox()
    {
        CharacterWidget* p = pet();
        p->showCommandInput();
        QLineEdit* field = p->commandInput()->findChild<QLineEdit*>();
        field->setText(QStringLiteral("关闭"));
        QMetaObject::invokeMethod(field, "returnPressed");
        QVERIFY(p->commandInput()->isVisible());
        QCOMPARE(field->placeholderText(), QStringLiteral("再说清楚一点嘛~"));
    }

    void chatBodyAndAnswers()
    {
        Test::StandInServer server;
        chatThrough(server);
        CharacterWidget* p = pet();
        p->setDisplayName(QStringLiteral("Momo"));
        script(server, answer(QString(10, QChar(u'汪'))));
        QCOMPARE(ask(p, QStringLiteral(" 你好 ")), QString(10, QChar(u'汪')));
        QCOMPARE(server.requests().at(0).body,
                 QByteArray("{\"max_tokens\":400,\"messages\":[{\"content\":\"You are Momo, a cute desktop pet. Your "
                            "name is Momo. Answer cutely and briefly, under 30 words:  你好 \",\"role\":\"user\"}],"
                            "\"model\":\"deepseek-v4-flash\"}"));
        QCOMPARE(hideMs(p), 5000);
        QVERIFY(!Test::visibleTopLevels(QStringLiteral("searchButton")).isEmpty());

        p->setDisplayName(QString());
        script(server, answer(QString(60, QChar(u'a'))));
        ask(p, QStringLiteral("hi"));
        QVERIFY(server.requests().at(1).body.contains("You are MossBell, a cute desktop pet. Your name is MossBell."));
        QCOMPARE(hideMs(p), 9000);

        script(server, answer(QString(200, QChar(u'b'))));
        ask(p, QStringLiteral("hi"));
        QCOMPARE(hideMs(p), 20000);

        QString reasoning;
        for (int i = 0; i < 500; ++i)
            reasoning += QChar(u'0' + i % 10);
        script(server, answer(QString(), reasoning));
        QCOMPARE(ask(p, QStringLiteral("hi")), QStringLiteral("…") + reasoning.right(120));

        script(server, answer(QStringLiteral("abc"), QString(), QStringLiteral("length")));
        QCOMPARE(ask(p, QStringLiteral("hi")), QStringLiteral("abc …(话太长被打断啦)"));
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::chatCount), 5);
    }

    void chatCountsAndRewards()
    {
        Test::StandInServer server;
        chatThrough(server);
        Core::ConfigManager* config = Core::ConfigManager::instance();
        CharacterWidget* p = pet();
        const int points = config->pointsBalance();
        ask(p, QStringLiteral("hi"));
        QCOMPARE(config->read(Core::Keys::chatCount), 1);
        QVERIFY(config->pointsBalance() > points);
    }

    void failuresAreNeitherCountedNorRewarded_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("shownMs");
        const QString broken = QStringLiteral("呜...网络开小差了~");
        QTest::newRow("error object") << "error" << broken << 4000;
        // A well-formed answer without words: the pet hums along, for nothing.
        QTest::newRow("no answer text") << "empty" << QStringLiteral("嗯嗯~") << 5000;
        QTest::newRow("no message") << "no message" << broken << 4000;
        QTest::newRow("status 500") << "500" << broken << 4000;
        QTest::newRow("truncated") << "truncated" << broken << 4000;
        QTest::newRow("oversized") << "oversized" << broken << 4000;
    }
    void failuresAreNeitherCountedNorRewarded()
    {
        QFETCH(QString, fault);
        QFETCH(QString, line);
        QFETCH(int, shownMs);
        Test::StandInServer server;
        chatThrough(server);
        if (fault == QLatin1String("error"))
            script(server, QJsonObject{{"error", QJsonObject{{"message", "quota"}, {"type", "insufficient_quota"}}}});
        else if (fault == QLatin1String("empty"))
            script(server, answer(QStringLiteral("   ")));
        else if (fault == QLatin1String("no message"))
            script(server, QJsonObject{{"choices", QJsonArray{}}});
        else if (fault == QLatin1String("500"))
            server.setStatus("/v1/", 500);
        else if (fault == QLatin1String("truncated"))
            server.setTruncated("/v1/");
        else
            server.setOversized("/v1/", 4 * CurlChatTransport::kMaxFileBytes);
        Core::ConfigManager* config = Core::ConfigManager::instance();
        const int points = config->pointsBalance();
        const int mood = Core::NeedSystem::instance()->primaryValue(QStringLiteral("mood"));
        CharacterWidget* p = pet();
        QCOMPARE(ask(p, QStringLiteral("hi")), line);
        QCOMPARE(hideMs(p), shownMs);
        QCOMPARE(config->read(Core::Keys::chatCount), 0);
        QCOMPARE(config->pointsBalance(), points);
        QCOMPARE(Core::NeedSystem::instance()->primaryValue(QStringLiteral("mood")), mood);
    }

    void silentServiceEndsAtTheTransportsLimit()
    {
        Test::StandInServer server;
        chatThrough(server);
        server.setDelay("/v1/", 60000);
        CharacterWidget* p = pet();
        QCOMPARE(ask(p, QStringLiteral("hi"), 45000), QStringLiteral("呜...网络开小差了~"));
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::chatCount), 0);
    }

    void windowDeletedInFlight()
    {
        Test::StandInServer server;
        chatThrough(server);
        server.setDelay("/v1/", 300);
        CharacterWidget* p = pet();
        p->startAiChat(QStringLiteral("hi"));
        m_pets.clear();
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 10000);
        QTest::qWait(800);
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::chatCount), 0);
    }

    void debugFile()
    {
        Test::StandInServer server;
        chatThrough(server);
        CharacterWidget* p = pet();
        ask(p, QStringLiteral("hi"));
        const QString path = CurlChatTransport::debugLogPath();
        QVERIFY(path.startsWith(Core::FileIo::privateTempDir()));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0600);
        const QByteArray log = Core::FileIo::readFile(path).data;
        QVERIFY(log.contains("== req ==\n{\"max_tokens\":400"));
        QVERIFY(log.contains("\n== resp ==\n{"));
        QVERIFY(!log.contains("sk-secret-key"));
        QVERIFY(!log.toLower().contains("authorization"));

        CurlChatTransport::appendDebugLog(QByteArray(CurlChatTransport::kMaxDebugLogBytes, 'x'));
        CurlChatTransport::appendDebugLog("next\n");
        QVERIFY(QFileInfo(path + QStringLiteral(".1")).size() > CurlChatTransport::kMaxDebugLogBytes);
        QCOMPARE(Core::FileIo::readFile(path).data, QByteArray("next\n"));
        CurlChatTransport::appendDebugLog(QByteArray(CurlChatTransport::kMaxDebugLogBytes, 'y'));
        CurlChatTransport::appendDebugLog("last\n");
        QCOMPARE(QDir(Core::FileIo::privateTempDir()).entryList({"mb_ai_debug.log*"}).size(), 2);
    }
};

MB_TEST_MAIN(CharacterWidgetCommandTest)
#include "CharacterWidgetCommandTest.moc"
