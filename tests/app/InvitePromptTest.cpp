#include "app/InviteHandlers.h"
#include "content/InviteService.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"
#include "ui/InvitePromptDialog.h"
#include "ui/UiTexts.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class InvitePromptTest : public QObject
{
    Q_OBJECT

    QWidget* m_host = nullptr;
    QStringList m_submitted;

    QDialog* open(const QString& myCode = QString(), const QString& hint = QString())
    {
        InvitePromptDialog(m_host, false, myCode, hint, [this](const QString& code) { m_submitted << code; });
        return m_host->findChild<QDialog*>(QStringLiteral("mbInvitePrompt"));
    }

    static QList<QWidget*> toasts() { return Test::visibleTopLevels(QStringLiteral("mbToast")); }

private slots:
    void init()
    {
        m_host = new QWidget;
        m_submitted.clear();
    }

    void cleanup()
    {
        delete m_host;
        for (QWidget* w : toasts())
            delete w;
    }

    void typedCodes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("prefix in lower case") << QStringLiteral("mbab12cd") << QStringLiteral("MBAB12CD") << true;
        QTest::newRow("prefix twice") << QStringLiteral("mbmb1234") << QStringLiteral("MBMB1234") << false;
        QTest::newRow("blanks around six digits") << QStringLiteral(" 123456 ") << QStringLiteral(" 123456 ") << true;
        QTest::newRow("seven characters") << QStringLiteral("abcdefg") << QStringLiteral("ABCDEFG") << false;
        QTest::newRow("capped at eight") << QStringLiteral("abcdefghij") << QStringLiteral("ABCDEFGH") << false;
    }

    void typedCodes()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        QDialog* dialog = open();
        QVERIFY(dialog);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("mbInviteCode"));
        auto* submit = dialog->findChild<QPushButton*>(QStringLiteral("mbInviteSubmit"));
        QVERIFY(!submit->isEnabled());
        QTest::keyClicks(field, typed);
        QTEST(field->text(), "shown");
        QCOMPARE(submit->isEnabled(), enabled);
        QTest::keyClick(field, Qt::Key_Return);
        if (enabled) {
            QCOMPARE(m_submitted, QStringList{inviteCandidate(typed)});
            QCOMPARE(m_submitted.first().size(), 6);
            QVERIFY(!dialog->isVisible());
        } else {
            QVERIFY(m_submitted.isEmpty());
            QVERIFY(dialog->isVisible());
        }
    }

    void laterClosesWithoutStoring()
    {
        QDialog* dialog = open();
        QTest::keyClicks(dialog->findChild<QLineEdit*>(), QStringLiteral("ab12cd"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("mbInviteLater")), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QVERIFY(m_submitted.isEmpty());
    }

    void ownCodeAndHintAndLook()
    {
        QDialog* plain = open();
        QVERIFY(!plain->findChild<QLabel*>(QStringLiteral("mbInviteMyCode")));
        QVERIFY(plain->findChild<QLabel*>(QStringLiteral("mbInviteHint"))->isHidden());
        plain->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QDialog* dialog = open(QStringLiteral("XY7K2Q"), QStringLiteral("稍后再试"));
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(dialog->windowTitle(), QString::fromUtf8(Texts::InviteFriends));
        auto* own = dialog->findChild<QLabel*>(QStringLiteral("mbInviteMyCode"));
        QCOMPARE(own->text(), QStringLiteral("你的邀请码：mbXY7K2Q"));
        auto* hint = dialog->findChild<QLabel*>(QStringLiteral("mbInviteHint"));
        QVERIFY(hint->isVisible());

        const QImage picture = dialog->grab().toImage();
        QCOMPARE(picture.width(), 320);
        // The disabled submit button is pale pink (sampled beside its caption), the page white.
        auto* submit = dialog->findChild<QPushButton*>(QStringLiteral("mbInviteSubmit"));
        const QRect button = submit->geometry();
        const QColor pale = picture.pixelColor(button.left() + 10, button.center().y());
        QCOMPARE(pale.name(), QStringLiteral("#f0c6d0"));
        QCOMPARE(picture.pixelColor(2, 2).name(), QStringLiteral("#ffffff"));
        // Submitting the field's code needs its text, so the own code never reaches the callback.
        QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_A);
        QVERIFY(hint->isHidden());
        QVERIFY(m_submitted.isEmpty());
    }

    void codeResultsAndRewardsToast_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("text");
        QTest::newRow("ok") << QStringLiteral("ok") << QString::fromUtf8(Texts::InviteResultOk);
        QTest::newRow("invalid") << QStringLiteral("invalid") << QString::fromUtf8(Texts::InviteResultInvalid);
        QTest::newRow("self") << QStringLiteral("self") << QString::fromUtf8(Texts::InviteResultSelf);
        QTest::newRow("already") << QStringLiteral("already") << QString::fromUtf8(Texts::InviteResultAlready);
        QTest::newRow("limit") << QStringLiteral("limit") << QString::fromUtf8(Texts::InviteResultLimit);
        QTest::newRow("other") << QStringLiteral("server_busy") << QString();
    }

    void codeResultsAndRewardsToast()
    {
        QFETCH(QString, reason);
        QFETCH(QString, text);
        onInviteCodeResult(m_host, reason);
        const QList<QWidget*> shown = toasts();
        QCOMPARE(shown.size(), text.isEmpty() ? 0 : 1);
        if (!text.isEmpty())
            QCOMPARE(shown.first()->findChild<QLabel*>()->text(), text);
    }

    void rewardToast()
    {
        onInviteRewardArrived(m_host, 0, 100);
        QCOMPARE(toasts().size(), 0);
        onInviteRewardArrived(m_host, 30, 130);
        QCOMPARE(toasts().size(), 1);
        QCOMPARE(toasts().first()->findChild<QLabel*>()->text(), QStringLiteral("邀请好友 +30"));
    }

    void inviteKeys()
    {
        Test::TestProfile profile;
        Core::ConfigManager* config = Core::ConfigManager::instance();
        QCOMPARE(config->read(Core::Keys::inviteAttrState), QStringLiteral("none"));
        config->setInviteAttrState(QStringLiteral("none"));
        QVERIFY(!config->has(Core::Keys::inviteAttrState));

        for (int i = 0; i < 201; ++i)
            QVERIFY(config->markInviteAwarded(QStringLiteral("r%1").arg(i)));
        const QStringList awarded = config->stored(Core::Keys::awardedInviteIds).toStringList();
        QCOMPARE(awarded.size(), 200);
        QCOMPARE(awarded.first(), QStringLiteral("r1"));
        QVERIFY(!config->markInviteAwarded(QStringLiteral("r5")));
        QVERIFY(!config->markInviteAwarded(QString()));

        config->addInvitePendingAck(QStringLiteral("a"));
        config->addInvitePendingAck(QStringLiteral("a"));
        QCOMPARE(config->read(Core::Keys::invitePendingAck), QStringList{QStringLiteral("a")});
        config->setInvitePendingAck({});
        QVERIFY(!config->has(Core::Keys::invitePendingAck));
        QVERIFY(config->read(Core::Keys::invitePendingAck).isEmpty());

        config->setInviteCode(QStringLiteral("AB12CD"), QStringLiteral("manual"));
        QCOMPARE(config->read(Core::Keys::inviteCodeSource), QStringLiteral("manual"));
        config->clearInviteCode();
        QVERIFY(!config->has(Core::Keys::inviteCode));
        QVERIFY(!config->has(Core::Keys::inviteCodeSource));
    }
};

MB_TEST_MAIN(InvitePromptTest)
#include "InvitePromptTest.moc"
