#include "app/ProgramOpeners.h"
#include "command/CommandHistory.h"
#include "command/CommandInput.h"
#include "core/ConfigManager.h"
#include "core/CurlChatTransport.h"
#include "core/FileIo.h"
#include "pets/CommandConfirmation.h"
#include "pets/PetCommands.h"
#include "platform/OpenUrl.h"
#include "platform/SystemActions.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeHousehold.h"
#include "tests/support/FakePetView.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"
#include "tools/FuncWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTimer>

#include <sys/stat.h>

#include <memory>

using Desktop::PetCommands;
namespace Sim = Platform::SystemActions;

namespace {
const QString Thinking = QStringLiteral("嗯...让我想想~");
const QString NotUnderstood = QStringLiteral("汪汪？没明白~");
} // namespace

// The pet's command road on a fake window on the 800 x 600 offscreen screen, and its chat against
// the stand-in service.
class PetCommandsTest : public QObject
{
    Q_OBJECT

    // Destroyed in reverse: the commands, then the window.
    struct Pet
    {
        std::unique_ptr<Test::FakePetView> view;
        std::unique_ptr<PetCommands> commands;
    };

    std::unique_ptr<Test::TestProfile> m_profile;
    Test::FakeHousehold m_household;
    std::vector<Pet> m_pets;

    // A preview window's: no slot.
    PetCommands* pet(int x = 100, int y = 100, QSize size = QSize(200, 100))
    {
        Pet p;
        p.view = std::make_unique<Test::FakePetView>();
        p.view->slot = -1;
        p.view->window.resize(size);
        p.view->window.show();
        p.view->window.move(x, y);
        p.commands = std::make_unique<PetCommands>(*p.view, m_household, nullptr);
        m_pets.push_back(std::move(p));
        return m_pets.back().commands.get();
    }
    Test::FakePetView& view() { return *m_pets.back().view; }
    // How long the newest quote stays.
    int hideMs() { return view().quotes.isEmpty() ? -1 : view().quotes.last().durationMs; }
    QString said() { return view().said; }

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
    QString ask(PetCommands* p, const QString& question, int waitMs = 10000)
    {
        p->startAiChat(question);
        if (said() != Thinking)
            return QStringLiteral("no thinking bubble");
        return QTest::qWaitFor([&] { return said() != Thinking; }, waitMs) ? said() : Thinking;
    }

private slots:
    void initTestCase() { installWindowOpeners(); }

    void init()
    {
        m_household = Test::FakeHousehold();
        m_profile = std::make_unique<Test::TestProfile>();
        // Nothing here may reach the real service.
        Core::ConfigManager::instance()->write(Core::Keys::aiEndpoint, QStringLiteral("http://127.0.0.1:9/v1/chat/completions"));
        Sim::simSetDesktop(Sim::SimDesktop{});
        Sim::simClearRecords();
        Desktop::setConfirmQuestion({});
    }
    void cleanup()
    {
        m_pets.clear();
        delete FuncWindow::current();
        m_profile.reset();
    }

    // What each mode makes of a text: the line the pet says and what it did (a system action, a
    // page opened, the tools window, a LAN announcement); "-" for nothing done.
    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("done");
        QTest::newRow("auto: a command") << int(ModeAuto) << "锁屏" << "已锁屏，主人再见~" << "lockScreen";
        QTest::newRow("command only: not one") << int(ModeCommandOnly) << "你好吗" << NotUnderstood << "-";
        QTest::newRow("web search: not a command") << int(ModeWebSearch) << "你好吗" << "已打开网站~"
                                                   << "/s?wd=%E4%BD%A0%E5%A5%BD%E5%90%97";
        QTest::newRow("web search: a command") << int(ModeWebSearch) << "锁屏" << "已锁屏，主人再见~" << "lockScreen";
        QTest::newRow("reminder: blank") << int(ModeReminder) << "  " << NotUnderstood << "-";
        QTest::newRow("reminder") << int(ModeReminder) << " 喝水 " << "" << "tools";
        QTest::newRow("lan: a text") << int(ModeLanAnnounce) << " 开会啦 " << "" << "lan_announce";
        QTest::newRow("lan: blank") << int(ModeLanAnnounce) << " " << NotUnderstood << "-";
        QTest::newRow("chat: even a command") << int(ModeAiChat) << "锁屏" << Thinking << "-";
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(QString, line);
        QFETCH(QString, done);
        PetCommands* p = pet();
        const int opened = Platform::simOpenedUrls().size();
        // The event editor opens modal over the tools window; leave it unsaved.
        QTimer::singleShot(0, [] {
            if (QWidget* editor = QApplication::activeModalWidget())
                editor->close();
        });
        p->dispatchCommand(mode, text);
        QCOMPARE(said(), line);
        const bool system = done == QLatin1String("lockScreen");
        QCOMPARE(Sim::simRecords().size(), system ? 1 : 0);
        if (system)
            QCOMPARE(Sim::simRecords().last().operation, done);
        const bool page = done.startsWith(QLatin1Char('/'));
        QCOMPARE(Command::CommandHistory::instance()->lastCommand(), system || page ? text : QString());
        QCOMPARE(Platform::simOpenedUrls().size(), opened + (page ? 1 : 0));
        if (page)
            QVERIFY(Platform::simOpenedUrls().last().endsWith(done));
        const bool tools = done == QLatin1String("tools");
        QCOMPARE(FuncWindow::current() && FuncWindow::current()->isVisible(), tools);
        QCOMPARE(p->toolsHooked(), tools);
        QCOMPARE(view().announced, done.startsWith(QLatin1String("lan")) ? QStringList{done} : QStringList());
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
        PetCommands* p = pet();
        p->openRiddle(QStringLiteral("什么东西越洗越脏？"), QStringLiteral("水"), QString());
        if (!open)
            p->riddleClosed();
        QCOMPARE(p->isRiddleGuess(text), guess);
    }

    void revealAndGuess()
    {
        PetCommands* p = pet();
        p->openRiddle(QStringLiteral("什么东西越洗越脏？"), QStringLiteral("水"), QStringLiteral("Momo: "));
        QCOMPARE(view().riddleShown, QStringLiteral("Momo: 什么东西越洗越脏？"));
        p->executeCommand(QStringLiteral("是他吗"));
        QCOMPARE(said(), QStringLiteral("汪！这个得靠主人自己琢磨~ 想好喊我“揭晓”就行🐾"));
        QCOMPARE(hideMs(), 4000);
        p->executeCommand(QStringLiteral("揭晓谜底"));
        QCOMPARE(said(), QStringLiteral("Momo: 谜底是：水"));
        QCOMPARE(hideMs(), 8000);
        QVERIFY(view().riddleShown.isEmpty());
        p->executeCommand(QStringLiteral("揭晓谜底"));
        QCOMPARE(said(), QStringLiteral("先让我出个谜语吧~"));

        p->executeCommand(QStringLiteral("出个谜语"));
        QVERIFY(!view().riddleShown.isEmpty());
        p->executeCommand(QStringLiteral("是他吗"));
        QCOMPARE(said(), QStringLiteral("汪！这个得靠主人自己琢磨~ 想好喊我“揭晓”就行🐾"));
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::funLastIndex) >= 0, true);
    }

    void recentSpeechTakesWebSearches()
    {
        Test::FakeClock clock;
        PetCommands* p = pet();
        view().showResult(QStringLiteral("你好"), true);
        const int opened = Platform::simOpenedUrls().size();
        clock.advanceMs(30000);
        p->executeCommand(QStringLiteral("煮饺子"));
        QCOMPARE(Platform::simOpenedUrls().size(), opened);
        QCOMPARE(said(), QStringLiteral("嗯...让我想想~"));
        clock.advanceMs(61000);
        p->executeCommand(QStringLiteral("煮饺子"));
        QCOMPARE(Platform::simOpenedUrls().size(), opened + 1);
        QCOMPARE(said(), QStringLiteral("已打开网站~"));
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
        PetCommands* first = this->pet(10, 400);
        first->showCommandInput();
        QVERIFY(first->commandInput()->isVisible());
        PetCommands* second = this->pet(pet.x(), pet.y(), pet.size());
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
        PetCommands* p = pet();
        QStringList asked;
        bool yes = false;
        Desktop::setConfirmQuestion([&](QWidget* parent, const QString& title, const QString& text) {
            asked << title + QLatin1Char('|') + text;
            return parent == &view().window && yes;
        });
        p->executeCommand(QStringLiteral("关机"));
        QCOMPARE(asked, QStringList{"确认操作|要关机吗，主人？"});
        QCOMPARE(said(), QString());
        QVERIFY(Sim::simRecords().isEmpty());
        yes = true;
        p->executeCommand(QStringLiteral("关机"));
        QCOMPARE(Sim::simRecords().last().operation, QStringLiteral("shutdown"));
        QCOMPARE(said(), QStringLiteral("关机啦，下次见~"));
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
        PetCommands* p = pet();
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
        PetCommands* p = pet();
        view().name = QStringLiteral("Momo");
        script(server, answer(QString(10, QChar(u'汪'))));
        QCOMPARE(ask(p, QStringLiteral(" 你好 ")), QString(10, QChar(u'汪')));
        QCOMPARE(server.requests().at(0).body,
                 QByteArray("{\"max_tokens\":400,\"messages\":[{\"content\":\"You are Momo, a cute desktop pet. Your "
                            "name is Momo. Answer cutely and briefly, under 30 words:  你好 \",\"role\":\"user\"}],"
                            "\"model\":\"deepseek-v4-flash\"}"));
        QCOMPARE(hideMs(), 5000);
        QCOMPARE(view().quotes.last().searchQuery, QStringLiteral(" 你好 "));

        view().name.clear();
        script(server, answer(QString(60, QChar(u'a'))));
        ask(p, QStringLiteral("hi"));
        QVERIFY(server.requests().at(1).body.contains("You are MossBell, a cute desktop pet. Your name is MossBell."));
        QCOMPARE(hideMs(), 9000);

        script(server, answer(QString(200, QChar(u'b'))));
        ask(p, QStringLiteral("hi"));
        QCOMPARE(hideMs(), 20000);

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
        PetCommands* p = pet();
        const int points = config->pointsBalance();
        ask(p, QStringLiteral("hi"));
        QCOMPARE(config->read(Core::Keys::chatCount), 1);
        QVERIFY(config->pointsBalance() > points);
        QCOMPARE(view().levels.value(QStringLiteral("mood")), 102);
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
        PetCommands* p = pet();
        QCOMPARE(ask(p, QStringLiteral("hi")), line);
        QCOMPARE(hideMs(), shownMs);
        QCOMPARE(config->read(Core::Keys::chatCount), 0);
        QCOMPARE(config->pointsBalance(), points);
        QVERIFY(!view().levels.contains(QStringLiteral("mood")));
    }

    void silentServiceEndsAtTheTransportsLimit()
    {
        Test::StandInServer server;
        chatThrough(server);
        server.setDelay("/v1/", 60000);
        PetCommands* p = pet();
        QCOMPARE(ask(p, QStringLiteral("hi"), 45000), QStringLiteral("呜...网络开小差了~"));
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::chatCount), 0);
    }

    void windowDeletedInFlight()
    {
        Test::StandInServer server;
        chatThrough(server);
        server.setDelay("/v1/", 300);
        PetCommands* p = pet();
        p->startAiChat(QStringLiteral("hi"));
        m_pets.clear();
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 10000);
        // The late reply has nowhere to go: nothing may count it within its delay and more.
        QTest::qWait(800);
        QCOMPARE(Core::ConfigManager::instance()->read(Core::Keys::chatCount), 0);
    }

    void debugFile()
    {
        Test::StandInServer server;
        chatThrough(server);
        PetCommands* p = pet();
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

MB_TEST_MAIN(PetCommandsTest)
#include "PetCommandsTest.moc"
