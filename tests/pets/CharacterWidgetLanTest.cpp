#include "command/CommandInput.h"
#include "pets/CharacterWidget.h"
#include "pets/PetCommands.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/PetLan.h"
#include "pets/PetsTexts.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::PetLan;
using Peer = Test::PetWindowPeer;

namespace {
const QByteArray Sprites = "\"idle_breath\": {\"row\": 0, \"count\": 2}";
const QByteArray Actions = "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}";

QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

struct Sent
{
    QString text;
    QByteArray picture;
};
} // namespace

// The pet's LAN mode: what the user types becomes an announcement, with the LAN service recorded.
class CharacterWidgetLanTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;
    QTemporaryDir m_workDir;
    QString m_savedDir;
    QList<Sent> m_sent;

    CharacterWidget* pet()
    {
        m_host = std::make_unique<MainWindow>();
        CharacterWidget* w = CompanionHub::instance()->primaryWidget();
        w->loadPet(QStringLiteral("plain"));
        w->move(200, 200);
        w->show();
        return w;
    }

private slots:
    void initTestCase()
    {
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("plain"), Sprites, Actions);
        PetLan::setSenderForTests(
            [this](const QString& text, const QByteArray& picture) { m_sent.append({text, picture}); });
    }

    void cleanupTestCase()
    {
        PetLan::setSenderForTests({});
        QDir::setCurrent(m_savedDir);
    }

    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_sent.clear();
    }

    void cleanup()
    {
        m_host.reset();
        CompanionHub::resetInstance();
        m_profile.reset();
    }

    void lanModeRewrites_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("picture");
        QTest::newRow("quoted picture with a caption") << "\"@\" 看这个" << "看这个" << true;
        QTest::newRow("plain text") << "hello world" << "hello world" << false;
        QTest::newRow("picture command unchanged") << "发图片 @" << "" << true;
    }

    void lanModeRewrites()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(bool, picture);
        QImage small(8, 8, QImage::Format_RGB32);
        small.fill(Qt::blue);
        // A quoted path may hold blanks; a bare one ends at the first blank.
        const QString path = m_workDir.path() + (picture && typed.startsWith(QLatin1Char('"')) ? QStringLiteral("/a b.png")
                                                                                               : QStringLiteral("/c.png"));
        QVERIFY(small.save(path));
        CharacterWidget* w = pet();
        Peer::commands(w)->dispatchCommand(ModeLanAnnounce, typed.replace(QStringLiteral("@"), path));
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(m_sent.first().text, text);
        QCOMPARE(!m_sent.first().picture.isEmpty(), picture);
        if (picture) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(m_sent.first().picture, file.readAll());
        }
        QCOMPARE(w->bubbleText(), t(Texts::PetLanSent));
    }

    void pathLikeTextAsksForAPicture()
    {
        CharacterWidget* w = pet();
        QString title;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&title] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                title = dialog->windowTitle();
                dialog->reject();
            }
        });
        poll.start(20);
        Peer::commands(w)->dispatchCommand(ModeLanAnnounce, QStringLiteral("docs/plan 明天"));
        QCOMPARE(title, t(Texts::PetLanPickTitle));
        QVERIFY(m_sent.isEmpty());
    }
};

MB_TEST_MAIN(CharacterWidgetLanTest)
#include "CharacterWidgetLanTest.moc"
