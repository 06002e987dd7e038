#include "core/ConfigManager.h"
#include "core/CurlChatTransport.h"
#include "core/FileIo.h"
#include "core/Singleton.h"
#include "tests/support/FakeClock.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"
#include "tools/DiaryManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <memory>

using Core::DiaryManager;

namespace {
const QString kChatPath = QStringLiteral("/v1/chat/completions");

QJsonArray fileArray()
{
    return Core::FileIo::readJson(DiaryManager::filePath(), Core::FileIo::JsonShape::Array).doc.array();
}

void writeDiary(const QJsonArray& entries)
{
    QVERIFY(Core::FileIo::writeJson(DiaryManager::filePath(), QJsonDocument(entries)));
}

QJsonObject entry(const QString& date, const QString& time, const QString& text)
{
    return {{"date", date}, {"time", time}, {"text", text}, {"comment", "old"}, {"emotion", "calm"}};
}

QJsonObject answer(const QString& content, const QString& reasoning = {}, const QString& finish = "stop")
{
    const QJsonObject message{{"role", "assistant"}, {"content", content}, {"reasoning_content", reasoning}};
    return {{"choices", QJsonArray{QJsonObject{{"message", message}, {"finish_reason", finish}}}}};
}

QJsonObject sentBody(const StandIn::RecordedRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

QString sentPrompt(const StandIn::RecordedRequest& request)
{
    return sentBody(request).value("messages").toArray().at(0).toObject().value("content").toString();
}

const QString kCommentPrompt = QStringLiteral(
    "你是桌宠「栗墩墩」，会温柔地陪用户。请读下面的日记，用一句话（30字内）温暖地点评它，然后从「开心/平静/低落/焦虑」中判断一个情绪。"
    "严格返回 JSON：{\"comment\":\"点评\",\"emotion\":\"happy或calm或low或anxious\"}。日记：\n");
const QString kReviewPrompt = QStringLiteral(
    "你是桌宠「栗墩墩」。下面是用户最近 7 篇日记（日期在前），请写一段 150 字内的温情怀旧回顾，像老朋友说话，不提具体日期。\n");
} // namespace

class DiaryManagerAiTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<Test::StandInServer> m_server;

    DiaryManager* diary() { return DiaryManager::instance(); }
    void script(const QJsonObject& response) const
    {
        m_server->writeDataFile("chat/response.json", QJsonDocument(response).toJson());
    }
    void useKey(const QString& key)
    {
        Core::ConfigManager::instance()->setAiApiKey(key);
    }
    // Waits until the comment in flight has been handled.
    static bool settled(DiaryManager* store)
    {
        return QTest::qWaitFor([store] { return !store->commentBusy(); }, 20000);
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 5)));
        m_server = std::make_unique<Test::StandInServer>();
        Core::ConfigManager::instance()->write(Core::Keys::aiEndpoint, m_server->baseUrl() + kChatPath);
        useKey("sk-diary-key");
    }
    void cleanup()
    {
        m_server.reset();
        m_clock.reset();
        m_profile.reset();
    }

    void parseCommentJson_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("emotion");
        QTest::addColumn<QString>("comment");
        QTest::newRow("normal") << "{\"comment\":\"今天也很努力呀\",\"emotion\":\"happy\"}" << true << "happy"
                                << "今天也很努力呀";
        QTest::newRow("prose") << "看起来你今天挺放松的。" << false << "unknown" << "";
        QTest::newRow("truncated") << "{\"comment\":\"无意义的字句也是心情的痕迹，我陪着你。" << true << "unknown"
                                   << "无意义的字句也是心情的痕迹，我陪着你。";
        QTest::newRow("trunc_comma") << "{\"comment\":\"安静的一天\",\"emotion\":" << true << "unknown"
                                     << "安静的一天";
        QTest::newRow("cn_emotion") << "```json\n{\"comment\":\"慢慢来\",\"emotion\":\"平静\"}\n```" << true << "calm"
                                    << "慢慢来";
        QTest::newRow("only_brace") << "{\"comm" << false << "unknown" << "";
        QTest::newRow("prose around the object")
            << "好的：{\"comment\":\" 抱抱你 \",\"emotion\":\"LOW\"} 希望有帮助" << true << "low" << "抱抱你";
        QTest::newRow("blank comment") << "{\"comment\":\"  \",\"emotion\":\"happy\"}" << false << "unknown" << "";
        QTest::newRow("cut inside the emotion") << "{\"comment\":\"加油\",\"emotion\":\"焦" << true << "unknown"
                                                << "加油";
        QTest::newRow("cut after the emotion") << "{\"comment\":\"加油\",\"emotion\":\"紧张\"" << true << "anxious"
                                               << "加油";
    }
    void parseCommentJson()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QString comment;
        QString emotion = "unknown";
        QCOMPARE(DiaryManager::parseCommentJson(text, comment, emotion), ok);
        QTEST(emotion, "emotion");
        QTEST(comment, "comment");
    }

    void normalizeEmotion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("emotion");
        QTest::newRow("id") << " Calm " << "calm";
        QTest::newRow("happy group first") << "不开心" << "happy";
        QTest::newRow("calm word") << "很放松" << "calm";
        QTest::newRow("low word") << "有点难过" << "low";
        QTest::newRow("anxious word") << "不安" << "anxious";
        QTest::newRow("other") << "sad" << "unknown";
        QTest::newRow("empty") << "" << "unknown";
    }
    void normalizeEmotion()
    {
        QFETCH(QString, text);
        QTEST(DiaryManager::normalizeEmotion(text), "emotion");
    }

    // What the reply handler makes of the service's answers: stored, signalled and logged.
    void commentReplies_data()
    {
        QTest::addColumn<QJsonObject>("response");
        QTest::addColumn<QString>("emotion");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("line");
        QTest::newRow("json") << answer("{\"comment\":\"今天也很努力呀\",\"emotion\":\"happy\"}") << "happy"
                              << "今天也很努力呀" << "comment: json ok finish=stop";
        QTest::newRow("fenced chinese emotion")
            << answer("```json\n{\"comment\":\"慢慢来\",\"emotion\":\"平静\"}\n```") << "calm" << "慢慢来"
            << "comment: json ok finish=stop";
        QTest::newRow("prose") << answer("看起来你今天挺放松的。") << "unknown" << "看起来你今天挺放松的。"
                               << "comment: prose finish=stop";
        QTest::newRow("broken json") << answer("{\"comm", {}, "length") << "unknown" << ""
                                     << "comment: broken json len=6 finish=length";
        QTest::newRow("reasoning only") << answer("", QString(500, QChar('r')), "length") << "unknown" << ""
                                        << "comment: no content finish=length reasoningLen=500";
        QTest::newRow("service error") << QJsonObject{{"error", QJsonObject{{"message", "overloaded"}}}} << "unknown"
                                       << "" << "comment: no content finish= reasoningLen=0";
    }
    void commentReplies()
    {
        QFETCH(QJsonObject, response);
        QFETCH(QString, emotion);
        QFETCH(QString, comment);
        QFETCH(QString, line);
        writeDiary({entry("2026-03-13", "21:00", "昨天"), entry("2026-03-14", "08:00", "今天去公园")});
        script(response);
        QSignalSpy ready(diary(), &DiaryManager::commentReady);
        QSignalSpy changed(diary(), &DiaryManager::entryChanged);
        diary()->requestComment(QDate(2026, 3, 14), "08:00");
        QVERIFY(diary()->commentBusy());
        QVERIFY(ready.wait(20000));
        QVERIFY(!diary()->commentBusy());
        QCOMPARE(ready.first(), (QVariantList{emotion, comment}));
        QCOMPARE(changed.size(), 1);
        const QJsonObject stored = fileArray().at(1).toObject();
        QCOMPARE(stored.value("comment").toString(), comment);
        QCOMPARE(stored.value("emotion").toString(), emotion);
        QCOMPARE(fileArray().at(0).toObject().value("comment").toString(), QString("old"));

        const QList<StandIn::RecordedRequest> sent = m_server->requests();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().headers.value("authorization"), QString("Bearer sk-diary-key"));
        QCOMPARE(sentBody(sent.first()).value("max_tokens").toInt(), 400);
        QCOMPARE(sentBody(sent.first()).value("model").toString(),
                 Core::ConfigManager::instance()->read(Core::Keys::aiModel));
        QCOMPARE(sentPrompt(sent.first()), kCommentPrompt + "今天去公园");

        const QString log = m_profile->logText();
        QVERIFY2(log.contains(line), qPrintable(log));
        QVERIFY(log.contains("comment ready emotion=" + emotion));
    }

    // No answer at all still overwrites the entry's comment (it was empty already, as far as the page knows).
    void noAnswerStoresAnEmptyComment()
    {
        writeDiary({entry("2026-03-14", "08:00", "t")});
        Core::ConfigManager::instance()->write(Core::Keys::aiEndpoint, "http://127.0.0.1:9" + kChatPath);
        QSignalSpy ready(diary(), &DiaryManager::commentReady);
        diary()->requestComment(QDate(2026, 3, 14), "08:00");
        QVERIFY(ready.wait(20000));
        QCOMPARE(ready.first(), (QVariantList{"unknown", ""}));
        QCOMPARE(fileArray().at(0).toObject().value("emotion").toString(), QString("unknown"));
    }

    // A comment asked for by a store that was reset before the answer came reaches no store: not the
    // deleted one, nor the fresh one, whose own review is answered later.
    void aReplyAfterAResetReachesNoStore()
    {
        writeDiary({entry("2026-03-14", "08:00", "one")});
        m_server->setDelay(kChatPath, 300);
        script(answer("{\"comment\":\"好\",\"emotion\":\"happy\"}"));
        diary()->requestComment(QDate(2026, 3, 14), "08:00");
        QTRY_COMPARE(m_server->requests().size(), 1);
        Core::Singleton<DiaryManager>::reset();

        m_server->setDelay(kChatPath, 1500);
        Core::ConfigManager::instance()->adjustPoints(10);
        QSignalSpy comments(diary(), &DiaryManager::commentReady);
        QSignalSpy review(diary(), &DiaryManager::reviewReady);
        diary()->requestReview();
        QVERIFY(review.wait(20000));
        QCOMPARE(m_server->requests().size(), 2);
        QVERIFY(comments.isEmpty());
        QCOMPARE(fileArray().at(0).toObject().value("comment").toString(), QString("old"));
        QVERIFY(!m_profile->logText().contains("comment ready"));
    }

    void nothingIsSentWithoutKeyTextOrEntry()
    {
        writeDiary({entry("2026-03-14", "08:00", ""), entry("2026-03-14", "08:30", "t")});
        useKey("   ");
        QVERIFY(!DiaryManager::hasAiKey());
        diary()->requestComment(QDate(2026, 3, 14), "08:30");
        QVERIFY(!diary()->commentBusy());
        useKey("sk-diary-key");
        QVERIFY(DiaryManager::hasAiKey());
        diary()->requestComment(QDate(2026, 3, 14), "08:00");   // empty text
        diary()->requestComment(QDate(2026, 3, 14), "07:00");   // no such entry
        diary()->requestComment(QDate(2026, 3, 14), "08:30", 0); // the position names another entry
        QVERIFY(!diary()->commentBusy());
        // Nothing may be sent in this spell.
        QTest::qWait(200);
        QVERIFY(m_server->requests().isEmpty());
        QCOMPARE(fileArray().at(1).toObject().value("comment").toString(), QString("old"));
    }

    void aSecondRequestWhileBusySendsNothing()
    {
        writeDiary({entry("2026-03-14", "08:00", "one"), entry("2026-03-14", "08:30", "two")});
        m_server->setDelay(kChatPath, 300);
        script(answer("好"));
        QSignalSpy ready(diary(), &DiaryManager::commentReady);
        diary()->requestComment(QDate(2026, 3, 14), "08:00");
        diary()->requestComment(QDate(2026, 3, 14), "08:30");
        QVERIFY(ready.wait(20000));
        // The second request, refused while the first was busy, sends nothing later.
        QTest::qWait(400);
        QCOMPARE(ready.size(), 1);
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(fileArray().at(1).toObject().value("comment").toString(), QString("old"));
    }

    void anEntryDeletedInFlightIsLeftAlone()
    {
        writeDiary({entry("2026-03-14", "08:00", "one"), entry("2026-03-14", "08:30", "two")});
        m_server->setDelay(kChatPath, 300);
        script(answer("好"));
        QSignalSpy ready(diary(), &DiaryManager::commentReady);
        diary()->requestComment(QDate(2026, 3, 14), "08:30");
        QVERIFY(diary()->removeEntry(QDate(2026, 3, 14), "08:30"));
        const QByteArray before = Core::FileIo::readFile(DiaryManager::filePath()).data;
        QVERIFY(settled(diary()));
        QCOMPARE(m_server->requests().size(), 1);
        QVERIFY(ready.isEmpty());
        QCOMPARE(Core::FileIo::readFile(DiaryManager::filePath()).data, before);
    }

    // Without a date the comment belongs to today's latest entry, at request and at reply time alike.
    void todaysLatestEntryAtEitherEnd()
    {
        writeDiary({entry("2026-03-14", "08:00", "early"), entry("2026-03-14", "08:30", "later"),
                    entry("2026-03-13", "22:00", "yesterday")});
        m_server->setDelay(kChatPath, 300);
        script(answer("{\"comment\":\"好\",\"emotion\":\"happy\"}"));
        QSignalSpy ready(diary(), &DiaryManager::commentReady);
        diary()->requestComment(QDate(), {});
        QVERIFY(diary()->addEntry("newest", {}, false, {}, {}));
        QVERIFY(ready.wait(20000));
        QCOMPARE(sentPrompt(m_server->requests().first()), kCommentPrompt + "later");
        const QJsonArray stored = fileArray();
        QCOMPARE(stored.at(1).toObject().value("comment").toString(), QString("old"));
        QCOMPARE(stored.at(3).toObject().value("text").toString(), QString("newest"));
        QCOMPARE(stored.at(3).toObject().value("comment").toString(), QString("好"));
    }

    // Two entries of one minute: the reply reaches the one asked about by position; when positions
    // moved meanwhile it goes to the only entry of that minute, and to none when two share it.
    void sameMinuteEntries()
    {
        writeDiary({entry("2026-03-13", "07:00", "x"), entry("2026-03-14", "08:00", "first"),
                    entry("2026-03-14", "08:00", "second")});
        script(answer("{\"comment\":\"好\",\"emotion\":\"happy\"}"));
        QSignalSpy ready(diary(), &DiaryManager::commentReady);
        diary()->requestComment(QDate(2026, 3, 14), "08:00", 2);
        QVERIFY(ready.wait(20000));
        QCOMPARE(sentPrompt(m_server->requests().at(0)), kCommentPrompt + "second");
        QCOMPARE(fileArray().at(1).toObject().value("comment").toString(), QString("old"));
        QCOMPARE(fileArray().at(2).toObject().value("comment").toString(), QString("好"));

        m_server->setDelay(kChatPath, 300);
        script(answer("{\"comment\":\"再好\",\"emotion\":\"low\"}"));
        diary()->requestComment(QDate(2026, 3, 14), "08:00", 2);
        QVERIFY(diary()->removeEntry(QDate(2026, 3, 13), "07:00"));
        QVERIFY(settled(diary()));
        QCOMPARE(ready.size(), 1);
        QCOMPARE(fileArray().at(0).toObject().value("comment").toString(), QString("old"));
        QCOMPARE(fileArray().at(1).toObject().value("comment").toString(), QString("好"));

        diary()->requestComment(QDate(2026, 3, 14), "08:00", 1);
        QVERIFY(diary()->removeEntry(QDate(2026, 3, 14), "08:00", 0));
        QVERIFY(ready.wait(20000));
        QCOMPARE(fileArray().size(), 1);
        QCOMPARE(fileArray().at(0).toObject().value("text").toString(), QString("second"));
        QCOMPARE(fileArray().at(0).toObject().value("comment").toString(), QString("再好"));
    }

    void noEntryTextOrReplyReachesTheLogs()
    {
        const QString marker = "MARKER-91c2";
        writeDiary({entry("2026-03-14", "08:00", marker)});
        script(answer("{\"comment\":\"" + marker + "\",\"emotion\":\"happy\"}"));
        QSignalSpy ready(diary(), &DiaryManager::commentReady);
        diary()->requestComment(QDate(2026, 3, 14), "08:00");
        QVERIFY(ready.wait(20000));
        Core::ConfigManager::instance()->adjustPoints(10);
        script(answer(marker));
        QSignalSpy review(diary(), &DiaryManager::reviewReady);
        diary()->requestReview();
        QVERIFY(review.wait(20000));
        QCOMPARE(review.first().first().toString(), marker);
        const QString log = m_profile->logText();
        QVERIFY(log.contains("review ready len=11"));
        QVERIFY(!log.contains(marker));
        QVERIFY(!log.contains("sk-diary-key"));
        const QByteArray debug = Core::FileIo::readFile(CurlChatTransport::debugLogPath()).data;
        QVERIFY(!debug.contains(marker.toUtf8()));
        QVERIFY(!debug.contains("sk-diary-key"));
    }

    void reviewNeedsTenPoints()
    {
        writeDiary({entry("2026-03-14", "08:00", "t")});
        Core::ConfigManager* config = Core::ConfigManager::instance();
        config->adjustPoints(9);
        QSignalSpy failed(diary(), &DiaryManager::reviewFailedNoPoints);
        QSignalSpy ready(diary(), &DiaryManager::reviewReady);
        diary()->requestReview();
        QCOMPARE(failed.size(), 1);
        QCOMPARE(config->pointsBalance(), 9);
        QCOMPARE(config->pointsSpent(), 0);
        // Nothing may be sent in this spell.
        QTest::qWait(200);
        QVERIFY(ready.isEmpty());
        QVERIFY(m_server->requests().isEmpty());
    }

    void reviewOfTheSevenNewestEntriesWithText()
    {
        QJsonArray entries;
        for (int day = 1; day <= 12; ++day) {
            const QString date = QDate(2026, 3, day).toString(Qt::ISODate);
            entries.append(entry(date, "20:00", day == 9 || day == 11 ? QString() : "第" + QString::number(day) + "天"));
        }
        writeDiary(entries);
        Core::ConfigManager* config = Core::ConfigManager::instance();
        config->adjustPoints(25);
        script(answer("  那一周你走了很多路。 "));
        QSignalSpy ready(diary(), &DiaryManager::reviewReady);
        diary()->requestReview();
        QCOMPARE(config->pointsBalance(), 15);
        QVERIFY(ready.wait(20000));
        QCOMPARE(ready.first().first().toString(), QString("那一周你走了很多路。"));
        QCOMPARE(config->pointsBalance(), 15);
        QCOMPARE(config->pointsSpent(), 10);
        const StandIn::RecordedRequest sent = m_server->requests().first();
        QCOMPARE(sentBody(sent).value("max_tokens").toInt(), 500);
        QCOMPARE(sentPrompt(sent), kReviewPrompt
                                       + "2026-03-12\n第12天\n\n2026-03-10\n第10天\n\n2026-03-08\n第8天\n\n"
                                         "2026-03-07\n第7天\n\n2026-03-06\n第6天\n\n2026-03-05\n第5天\n\n"
                                         "2026-03-04\n第4天");
    }

    // A review that sent nothing or got no content back gives its points back.
    void emptyReviewsAreRefunded()
    {
        Core::ConfigManager* config = Core::ConfigManager::instance();
        config->adjustPoints(10);
        writeDiary({entry("2026-03-13", "08:00", ""), entry("2026-03-14", "08:00", "")});
        QSignalSpy ready(diary(), &DiaryManager::reviewReady);
        diary()->requestReview();
        QCOMPARE(ready.size(), 1);
        QCOMPARE(ready.first().first().toString(), QString());
        QCOMPARE(config->pointsBalance(), 10);
        QVERIFY(m_server->requests().isEmpty());

        writeDiary({entry("2026-03-14", "08:00", "t")});
        Core::Singleton<DiaryManager>::reset();
        script(answer("", QString(40, QChar('r')), "length"));
        QSignalSpy again(diary(), &DiaryManager::reviewReady);
        diary()->requestReview();
        QCOMPARE(config->pointsBalance(), 0);
        QVERIFY(again.wait(20000));
        QCOMPARE(again.first().first().toString(), QString());
        QCOMPARE(config->pointsBalance(), 10);
        QCOMPARE(m_server->requests().size(), 1);
        const QString log = m_profile->logText();
        QVERIFY(log.contains("review: no content finish=length reasoningLen=40"));
        QCOMPARE(log.count("review: refunded"), 2);
        QVERIFY(log.contains("review ready len=0"));
    }

    void parseSelfTestLogsItsSamples()
    {
        qputenv("MB_DIARY_PARSE_SPIKE", "1");
        diary();
        qunsetenv("MB_DIARY_PARSE_SPIKE");
        const QStringList lines = m_profile->logText().split("\r\n").filter("[SpikeDiaryParse] ");
        QCOMPARE(lines.size(), 6);
        const QStringList expected{"normal ok=1 emotion=happy comment=今天也很努力呀",
                                   "prose ok=0 emotion=unknown comment=",
                                   "truncated ok=1 emotion=unknown comment=无意义的字句也是心情的痕迹，我陪着你。",
                                   "trunc_comma ok=1 emotion=unknown comment=安静的一天",
                                   "cn_emotion ok=1 emotion=calm comment=慢慢来",
                                   "only_brace ok=0 emotion=unknown comment="};
        for (int i = 0; i < 6; ++i)
            QVERIFY2(lines.at(i).endsWith("[SpikeDiaryParse] " + expected.at(i)), qPrintable(lines.at(i)));
    }
};

MB_TEST_MAIN(DiaryManagerAiTest)
#include "DiaryManagerAiTest.moc"
