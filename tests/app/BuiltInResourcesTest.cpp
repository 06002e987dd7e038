#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

// The resource fixture of every test process is the program's own: whatever a .qrc under resources/
// lists must be readable, so a resource file added without registration fails here.
class BuiltInResourcesTest : public QObject
{
    Q_OBJECT

    // The resource paths one .qrc file lists: prefix, then the alias or else the file's own path.
    static QStringList pathsListedIn(const QString& qrcFile)
    {
        QFile file(qrcFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList paths;
        QString prefix;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("qresource")) {
                prefix = xml.attributes().value(QLatin1String("prefix")).toString();
            } else if (xml.name() == QLatin1String("file")) {
                const QString alias = xml.attributes().value(QLatin1String("alias")).toString();
                const QString name = xml.readElementText();
                QString path = prefix;
                if (!path.endsWith(QLatin1Char('/')))
                    path += QLatin1Char('/');
                paths.append(QLatin1Char(':') + path + (alias.isEmpty() ? name : alias));
            }
        }
        return paths;
    }

private slots:
    void everyListedResourceIsReadable()
    {
        const QDir resources(qEnvironmentVariable("MB_SOURCE_DIR") + QStringLiteral("/resources"));
        const QStringList qrcFiles = resources.entryList({QStringLiteral("*.qrc")}, QDir::Files);
        QVERIFY(qrcFiles.contains(QStringLiteral("characters.qrc")));
        QVERIFY(qrcFiles.contains(QStringLiteral("icons.qrc")));
        for (const QString& qrc : qrcFiles) {
            const QStringList paths = pathsListedIn(resources.filePath(qrc));
            QVERIFY2(!paths.isEmpty(), qPrintable(qrc));
            for (const QString& path : paths)
                QVERIFY2(QFile(path).open(QIODevice::ReadOnly), qPrintable(qrc + QStringLiteral(": ") + path));
        }
    }

    void builtInPicturesDecode_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("the dog's still picture") << QStringLiteral(":/characters/corgi.png");
        QTest::newRow("the tray icon") << QStringLiteral(":/icons/tray.png");
    }
    void builtInPicturesDecode()
    {
        QFETCH(QString, path);
        QVERIFY(!QImage(path).isNull());
    }
};

MB_TEST_MAIN(BuiltInResourcesTest)
#include "BuiltInResourcesTest.moc"
