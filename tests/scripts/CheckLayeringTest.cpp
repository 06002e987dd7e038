#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The layering check on small trees of its own: each file is "room/name" with the includes it holds.
class CheckLayeringTest : public QObject
{
    Q_OBJECT

private slots:
    void failsOnTheFloorsAndOnRoomsThatIncludeEachOther_data()
    {
        QTest::addColumn<QStringList>("files");  // "path:include,include"
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("report");
        QTest::newRow("rooms on floors") << QStringList{"core/Clock.h:", "pets/Pet.cpp:core/Clock.h,pets/Pet.h",
                                                        "pets/Pet.h:", "windows/Shop.cpp:pets/Pet.h,core/Clock.h",
                                                        "tests/PetTest.cpp:app/Main.h,pets/Pet.h", "app/Main.h:"}
                                         << 0 << QString();
        QTest::newRow("two rooms both ways") << QStringList{"pets/Menu.cpp:windows/Shop.h", "windows/Shop.h:",
                                                            "windows/Shop.cpp:pets/Hub.h", "pets/Hub.h:"}
                                             << 1
                                             << QStringLiteral("pets <-> windows: pets/Menu.cpp includes windows/Shop.h; "
                                                               "windows/Shop.cpp includes pets/Hub.h");
        QTest::newRow("a cycle through a third room is no pair") << QStringList{"a/A.h:b/B.h", "b/B.h:c/C.h", "c/C.h:a/A.h"}
                                                                 << 0 << QString();
        QTest::newRow("core includes a room") << QStringList{"core/Clock.cpp:pets/Pet.h", "pets/Pet.h:"} << 1
                                              << QStringLiteral("core/Clock.cpp: includes pets/Pet.h");
        QTest::newRow("a room includes app") << QStringList{"ui/Toast.cpp:app/Main.h", "app/Main.h:"} << 1
                                             << QStringLiteral("ui/Toast.cpp: includes app/Main.h");
    }
    void failsOnTheFloorsAndOnRoomsThatIncludeEachOther()
    {
        QFETCH(QStringList, files);
        QFETCH(int, exitCode);
        QFETCH(QString, report);
        QTemporaryDir tree;
        for (const QString& entry : files) {
            const QString path = entry.section(QLatin1Char(':'), 0, 0);
            QByteArray body;
            for (const QString& include : entry.section(QLatin1Char(':'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
                body += "#include \"" + include.toUtf8() + "\"\n";
            QVERIFY(QDir(tree.path()).mkpath(QFileInfo(path).path()));
            QFile file(tree.filePath(path));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(body);
        }
        QProcess check;
        check.start(QStringLiteral("bash"), {qEnvironmentVariable("MB_SOURCE_DIR") + QStringLiteral("/scripts/check-layering.sh"),
                                             tree.path()});
        QVERIFY(check.waitForFinished(30000));
        const QString errors = QString::fromUtf8(check.readAllStandardError());
        QCOMPARE(check.exitCode(), exitCode);
        if (!report.isEmpty())
            QVERIFY2(errors.contains(report), qPrintable(errors));
    }
};

MB_TEST_MAIN(CheckLayeringTest)
#include "CheckLayeringTest.moc"
