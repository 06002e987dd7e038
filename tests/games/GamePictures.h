#pragma once

#include <QDir>
#include <QImage>
#include <QStackedWidget>
#include <QWidget>
#include <QtTest>

// Pictures of the games' pages for a look, under <build>/test-output/games/.
namespace Test {

inline QString gamePictureDir()
{
    const QString dir = QString::fromUtf8(qgetenv("MB_BINARY_DIR")) + QStringLiteral("/test-output/games");
    QDir().mkpath(dir);
    return dir;
}

inline QImage saveGamePicture(QWidget* widget, const QString& name)
{
    const QImage picture = widget->grab().toImage();
    if (!picture.save(gamePictureDir() + QLatin1Char('/') + name + QStringLiteral(".png")))
        QTest::qFail("picture not saved", __FILE__, __LINE__);
    return picture;
}

// A game view shown at the size the tools window gives it.
inline void showGameView(QWidget* view)
{
    view->resize(420, 560);
    view->show();
}

inline QStackedWidget* gamePages(QWidget* view)
{
    return view->findChild<QStackedWidget*>(QStringLiteral("playStack"));
}

} // namespace Test
