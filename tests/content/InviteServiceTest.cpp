#include "content/InviteService.h"
#include "core/ConfigManager.h"
#include "core/ServerAddress.h"
#include "platform/Registry.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <functional>

using Core::InviteService;

namespace {
// A profile whose invite service talks to the stand-in, with its delays shortened.
struct InviteFixture
{
    Test::TestProfile profile;
    Test::StandInServer server;

    // `planted` sets the keys an earlier run left before the service reads them.
    explicit InviteFixture(const QJsonObject& state = {},
                           const std::function<void(Test::PlantedSettings&)>& planted = {})
    {
        if (planted) {
            Test::PlantedSettings settings = profile.plant();
            planted(settings);
        }
        writeState(state);
        ServerAddress::instance().setServerBaseUrl(server.baseUrl());
        setTiming(service());
    }
    ~InviteFixture() { ServerAddress::instance().setServerBaseUrl(QString()); }

    static void setTiming(InviteService* s, int pullIntervalMs = 60'000)
    {
        InviteService::Timing timing;
        timing.helloDelayMs = 10;
        timing.pullDelayMs = 150;
        timing.pullIntervalMs = pullIntervalMs;
        timing.requestLimitMs = 2000;
        s->setTiming(timing);
    }

    void writeState(const QJsonObject& state) const
    {
        server.writeDataFile("invite/state.json", QJsonDocument(state).toJson());
    }

    static InviteService* service() { return InviteService::instance(); }
    static Core::ConfigManager* config() { return Core::ConfigManager::instance(); }

    QList<StandIn::RecordedRequest> requestsTo(const QString& path) const
    {
        QList<StandIn::RecordedRequest> found;
        for (const StandIn::RecordedRequest& r : server.requests())
            if (r.path == path)
                found.append(r);
        return found;
    }

    QJsonObject body(const StandIn::RecordedRequest& r) const { return QJsonDocument::fromJson(r.body).object(); }
    QStringList ackedIds(int index) const
    {
        QStringList ids;
        for (const QJsonValue& v : body(requestsTo("/api/invite/ack").at(index))["ids"].toArray())
            ids << v.toString();
        return ids;
    }
};

QJsonObject stateWith(const QJsonObject& codes, const QJsonArray& awards = {})
{
    return QJsonObject{{"my_code", "OWN123"},
                       {"codes", codes},
                       {"awards", awards},
                       {"summary", QJsonObject{{"invited", 2}, {"earned", 40}, {"pending", 5}}}};
}

QJsonObject award(const QString& id, int points)
{
    return QJsonObject{{"id", id}, {"points", points}};
}

void setInstallRef(const QString& path)
{
    Platform::Registry::setValue(QLatin1String(Platform::Registry::CurrentUser), "Software\\MossBell", "InstallRef",
                                 path);
}
} // namespace

class InviteServiceTest : public QObject
{
    Q_OBJECT

private slots:
    void typedCodeIsNormalised_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::newRow("prefix, hyphen, blank") << "mb-ab c1" << "ABC1";
        QTest::newRow("doubled prefix") << "MBMB12" << "12";
        QTest::newRow("prefix and punctuation only") << "mb--" << "";
        QTest::newRow("trimmed") << " mbab12cd " << "AB12CD";
        QTest::newRow("any letter counts") << "mbä1" << "Ä1";
    }

    void typedCodeIsNormalised()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QCOMPARE(InviteService::normalizeCode(typed), code);
    }

    void installerNameGivesACode_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("code");
        QTest::newRow("after a separator") << "/home/u/Downloads/setup_mbAB12CD.exe" << "AB12CD";
        QTest::newRow("Windows path, lower case code") << "C:\\dl\\mbab12cd.exe" << "AB12CD";
        QTest::newRow("after a letter") << "xmbAB12CD.exe" << "";
        QTest::newRow("seven characters") << "mbAB12CDE.exe" << "";
        QTest::newRow("upper-case prefix") << "MBAB12CD.exe" << "";
        QTest::newRow("only the file name counts") << "/x/mbAB12CD/setup.exe" << "";
    }

    void installerNameGivesACode()
    {
        QFETCH(QString, reference);
        QFETCH(QString, code);
        QCOMPARE(InviteService::codeFromInstallRef(reference), code);
    }

    void emptyCodeSendsNothing()
    {
        InviteFixture f(stateWith({}));
        f.service()->submitCode("mb--");
        // Nothing may be sent in this spell.
        QTest::qWait(200);
        QVERIFY(f.server.requests().isEmpty());
        QCOMPARE(f.config()->read(Core::Keys::inviteCode), QString());
    }

    void helloAndItsPulls()
    {
        InviteFixture f(stateWith({}));
        QSignalSpy summary(f.service(), &InviteService::summaryChanged);
        InviteFixture::setTiming(f.service(), 500);
        f.service()->start();
        f.service()->start();
        QTRY_COMPARE(f.requestsTo("/api/invite/hello").size(), 1);
        const QJsonObject hello = f.body(f.requestsTo("/api/invite/hello").first());
        QCOMPARE(hello.keys(), QStringList{"device_id"});
        QCOMPARE(hello["device_id"].toString(), f.config()->deviceId());
        QTRY_COMPARE(f.config()->read(Core::Keys::myInviteCode), QString("OWN123"));
        QCOMPARE(summary.count(), 1);
        QCOMPARE(summary.at(0), (QList<QVariant>{2, 40, 5}));
        QCOMPARE(f.config()->read(Core::Keys::invitePending), 5);
        QVERIFY(f.requestsTo("/api/invite/pull").isEmpty());
        QTRY_COMPARE(f.requestsTo("/api/invite/pull").size(), 1);
        QCOMPARE(f.requestsTo("/api/invite/pull").first().query.value("device_id"), f.config()->deviceId());
        QTRY_COMPARE_WITH_TIMEOUT(f.requestsTo("/api/invite/pull").size(), 3, 3000);
        QCOMPARE(f.requestsTo("/api/invite/hello").size(), 1);
        // The same summary again changes nothing.
        QCOMPARE(summary.count(), 1);
    }

    void awardsAreCreditedOnceAndAcknowledged()
    {
        InviteFixture f(stateWith({}, {award("a1", 30), award("a1", 30), award("old", 10), award("none", 0),
                                       QJsonObject{{"points", 5}}}));
        QVERIFY(f.config()->markInviteAwarded("old"));
        QSignalSpy rewards(f.service(), &InviteService::rewardArrived);
        f.service()->start();
        QTRY_COMPARE(f.requestsTo("/api/invite/ack").size(), 1);
        QCOMPARE(f.ackedIds(0), (QStringList{"a1", "old"}));
        QCOMPARE(rewards.count(), 1);
        QCOMPARE(rewards.at(0).at(0).toInt(), 30);
        QCOMPARE(rewards.at(0).at(1).toInt(), f.config()->pointsBalance());
        QCOMPARE(f.config()->pointsBalance(), 30);
        QTRY_VERIFY(f.config()->read(Core::Keys::invitePendingAck).isEmpty());
    }

    void failedAckKeepsItsIds()
    {
        InviteFixture f(stateWith({}, {award("a1", 30)}));
        InviteFixture::setTiming(f.service(), 300);
        f.server.setStatus("/api/invite/ack", 500);
        QSignalSpy rewards(f.service(), &InviteService::rewardArrived);
        f.service()->start();
        QTRY_COMPARE(f.requestsTo("/api/invite/ack").size(), 2);
        QCOMPARE(f.ackedIds(1), QStringList{"a1"});
        QCOMPARE(f.config()->read(Core::Keys::invitePendingAck), QStringList{"a1"});
        QCOMPARE(rewards.count(), 1);
        QVERIFY(f.profile.logText().contains("ack net err "));
        f.server.clearFaults();
        QTRY_VERIFY(f.config()->read(Core::Keys::invitePendingAck).isEmpty());
        QCOMPARE(f.config()->pointsBalance(), 30);
    }

    void goodAckKeepsIdsThatCameMeanwhile()
    {
        InviteFixture f(stateWith({}, {award("a1", 30)}));
        InviteFixture::setTiming(f.service(), 300);
        StandIn::Fault slow;
        slow.delayMs = 1200;
        f.server.setFault("/api/invite/ack", slow);
        f.service()->start();
        QTRY_COMPARE(f.requestsTo("/api/invite/ack").size(), 1);
        // While the first ack is under way a new award arrives, and every later ack fails.
        f.writeState(stateWith({}, {award("a1", 30), award("b2", 20)}));
        StandIn::Fault failing;
        failing.status = 500;
        f.server.setFault("/api/invite/ack", failing);
        QTRY_COMPARE_WITH_TIMEOUT(f.config()->read(Core::Keys::invitePendingAck), (QStringList{"a1", "b2"}), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(f.config()->read(Core::Keys::invitePendingAck), QStringList{"b2"}, 3000);
        // Later failing acks keep what is still owed.
        QTest::qWait(700);
        QCOMPARE(f.config()->read(Core::Keys::invitePendingAck), QStringList{"b2"});
        QCOMPARE(f.config()->pointsBalance(), 50);
    }

    void reasonsMoveTheAttribution_data()
    {
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<bool>("fromInstaller");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("codeKept");
        QTest::newRow("attributed") << "ok" << false << "done" << false;
        QTest::newRow("self") << "self" << false << "done" << false;
        QTest::newRow("already") << "already" << false << "done" << false;
        QTest::newRow("limit") << "limit" << false << "done" << false;
        QTest::newRow("invalid from the installer") << "invalid" << true << "none" << false;
        QTest::newRow("invalid typed") << "invalid" << false << "retry" << false;
        QTest::newRow("another reason") << "busy" << false << "retry" << true;
    }

    void reasonsMoveTheAttribution()
    {
        QFETCH(QString, verdict);
        QFETCH(bool, fromInstaller);
        QFETCH(QString, state);
        QFETCH(bool, codeKept);
        InviteFixture f(stateWith({{"AB12CD", verdict}}));
        QSignalSpy results(f.service(), &InviteService::codeResult);
        if (fromInstaller) {
            setInstallRef("/home/u/setup_mbAB12CD.exe");
            f.service()->start();
        } else {
            f.service()->submitCode("mb ab12cd");
            QCOMPARE(f.config()->read(Core::Keys::inviteCodeSource), QString("manual"));
        }
        QTRY_COMPARE(f.requestsTo("/api/invite/hello").size(), 1);
        QCOMPARE(f.body(f.requestsTo("/api/invite/hello").first())["code"].toString(), QString("AB12CD"));
        QTRY_COMPARE(f.config()->read(Core::Keys::myInviteCode), QString("OWN123"));
        QCOMPARE(f.config()->read(Core::Keys::inviteAttrState), state);
        QCOMPARE(f.config()->read(Core::Keys::inviteCode), codeKept ? QString("AB12CD") : QString());
        QCOMPARE(results.count(), fromInstaller ? 0 : 1);
        if (!fromInstaller)
            QCOMPARE(results.at(0).at(0).toString(), verdict);
    }

    void installerReferenceIsUsedOnce()
    {
        InviteFixture f(stateWith({{"AB12CD", "invalid"}}));
        setInstallRef("/home/u/setup_mbAB12CD.exe");
        f.service()->start();
        QTRY_COMPARE(f.config()->read(Core::Keys::myInviteCode), QString("OWN123"));
        QCOMPARE(f.config()->read(Core::Keys::inviteAttrState), QString("none"));
        QCOMPARE(f.config()->read(Core::Keys::inviteExeRefTried), QString("/home/u/setup_mbAB12CD.exe"));
        QVERIFY(f.profile.logText().contains("code from install ref: AB12CD"));

        Core::Singleton<InviteService>::reset();
        InviteFixture::setTiming(f.service());
        f.service()->start();
        QTRY_COMPARE(f.requestsTo("/api/invite/hello").size(), 2);
        QVERIFY(!f.body(f.requestsTo("/api/invite/hello").at(1)).contains("code"));
    }

    void attributedDeviceSendsNoCode()
    {
        InviteFixture f(stateWith({}), [](Test::PlantedSettings& settings) {
            settings.set(Core::Keys::inviteAttrState, QStringLiteral("done"))
                .set(Core::Keys::inviteCode, QStringLiteral("AB12CD"))
                .set(Core::Keys::inviteCodeSource, QStringLiteral("manual"));
        });
        f.service()->start();
        QTRY_COMPARE(f.requestsTo("/api/invite/hello").size(), 1);
        QVERIFY(!f.body(f.requestsTo("/api/invite/hello").first()).contains("code"));
    }

    void promptIsOfferedOncePerSettingsFile_data()
    {
        QTest::addColumn<bool>("existingUser");
        QTest::newRow("fresh install") << false;
        QTest::newRow("settings from before") << true;
    }

    void promptIsOfferedOncePerSettingsFile()
    {
        QFETCH(bool, existingUser);
        const auto named = [](Test::PlantedSettings& settings) {
            settings.set(Core::Keys::petName, QStringLiteral("Bo"));
        };
        InviteFixture f(stateWith({}), existingUser ? named : std::function<void(Test::PlantedSettings&)>());
        QSignalSpy asked(f.service(), &InviteService::askForCode);
        f.service()->start();
        QTRY_COMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0).at(0).toBool(), existingUser);
        QVERIFY(f.config()->read(Core::Keys::invitePromptShown));
        f.service()->submitCode("ZZ9999");
        QTRY_COMPARE(f.requestsTo("/api/invite/hello").size(), 2);
        // No second prompt follows the answer.
        QTest::qWait(200);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(f.config()->stored(Core::Keys::invitePromptResult).toString(), QString("submitted"));
    }

    void refusedHelloAnswersNothing()
    {
        QJsonObject state = stateWith({{"AB12CD", "ok"}});
        state["hello_ok"] = false;
        InviteFixture f(state);
        QSignalSpy results(f.service(), &InviteService::codeResult);
        QSignalSpy asked(f.service(), &InviteService::askForCode);
        f.service()->submitCode("AB12CD");
        QTRY_COMPARE(f.requestsTo("/api/invite/hello").size(), 1);
        // A failed hello decides nothing in this spell.
        QTest::qWait(400);
        QCOMPARE(results.count(), 0);
        QCOMPARE(asked.count(), 0);
        QVERIFY(f.requestsTo("/api/invite/pull").isEmpty());
        // The submission still waits: the next good answer decides it.
        f.writeState(stateWith({{"AB12CD", "ok"}}));
        f.service()->submitCode("AB12CD");
        QTRY_COMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).toString(), QString("ok"));
        QCOMPARE(f.config()->read(Core::Keys::inviteAttrState), QString("done"));
    }

    void codeBeforeStartIsTheOnlyHello()
    {
        InviteFixture f(stateWith({{"AB12CD", "ok"}}));
        f.service()->submitCode("AB12CD");
        f.service()->start();
        QTRY_COMPARE(f.requestsTo("/api/invite/hello").size(), 1);
        // No second hello follows.
        QTest::qWait(300);
        QCOMPARE(f.requestsTo("/api/invite/hello").size(), 1);
    }

    void stalledHelloIsCancelled()
    {
        InviteFixture f(stateWith({}));
        InviteService::Timing timing;
        timing.helloDelayMs = 10;
        timing.requestLimitMs = 300;
        f.service()->setTiming(timing);
        f.server.setDelay("/api/invite/hello", 1500);
        QSignalSpy results(f.service(), &InviteService::codeResult);
        f.service()->submitCode("AB12CD");
        QTRY_VERIFY(f.profile.logText().contains("hello net err 5"));
        QCOMPARE(results.count(), 0);
        QVERIFY(f.config()->read(Core::Keys::myInviteCode).isEmpty());
    }

    void noServerSendsNothing()
    {
        InviteFixture f(stateWith({}));
        ServerAddress::instance().setServerBaseUrl(QString());
        f.service()->start();
        f.service()->submitCode("AB12CD");
        // Nothing may be sent in this spell.
        QTest::qWait(200);
        QVERIFY(f.server.requests().isEmpty());
    }
};

MB_TEST_MAIN(InviteServiceTest)
#include "InviteServiceTest.moc"
