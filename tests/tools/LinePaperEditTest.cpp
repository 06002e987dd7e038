#include "core/FileIo.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"
#include "tools/DiaryManager.h"
#include "tools/LinePaperEdit.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

using Core::DiaryManager;

namespace {
QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(200, 80, 40));
    return image;
}

QString writePicture(const QString& path, int w, int h)
{
    picture(w, h).save(path);
    return path;
}

QStringList storedPictures()
{
    return QDir(DiaryManager::imagesDir()).entryList(QDir::Files);
}

QTextImageFormat formatAt(LinePaperEdit& editor, int position)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat().toImageFormat();
}
} // namespace

class LinePaperEditTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;

    // Made as the editor's own picture drag makes it (the drag owns it there).
    std::unique_ptr<QMimeData> moveData(LinePaperEdit& editor, int position, const QString& name)
    {
        return std::unique_ptr<QMimeData>(editor.pictureDragData(position, name));
    }

    // Synthetic drops do not pass the application's drag handling; they go to the handler itself.
    void drop(LinePaperEdit& editor, QMimeData* data, const QPoint& at = QPoint(40, 10))
    {
        QDropEvent event(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        editor.dropEvent(&event);
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>();
    }
    void cleanup()
    {
        m_clock.reset();
        m_profile.reset();
    }

    void pictureSizesAndHeldCopy()
    {
        const struct
        {
            QSize picture;
            QSize shown;
        } cases[] = {{{2000, 500}, {64, 16}}, {{20, 30}, {20, 30}}, {{1, 2000}, {52, 64}}, {{64, 64}, {64, 64}}};
        for (const auto& c : cases)
            QCOMPARE(LinePaperEdit::displaySize(c.picture), c.shown);

        LinePaperEdit editor;
        editor.insertImage(picture(2000, 500));
        QCOMPARE(storedPictures().size(), 1);
        const QString name = storedPictures().first();
        QCOMPARE(editor.imageNames(), QStringList{name});
        const QTextImageFormat format = formatAt(editor, 0);
        QCOMPARE(format.name(), "diaryimg://" + name);
        QCOMPARE(QSize(int(format.width()), int(format.height())), QSize(64, 16));
        // The document holds a small copy, the file keeps the picture whole.
        const QImage held =
            qvariant_cast<QImage>(editor.document()->resource(QTextDocument::ImageResource, QUrl(format.name())));
        QCOMPARE(held.size(), QSize(128, 32));
        QCOMPARE(QImage(DiaryManager::imagePath(name)).size(), QSize(2000, 500));
        QCOMPARE(editor.plainTextWithoutImages(), QString());

        // A large file is decoded small, shown from its own size.
        const QString big = writePicture(m_profile->root() + "/tall.jpg", 300, 3000);
        editor.insertImageFile(big);
        QCOMPARE(editor.imageNames().size(), 2);
        const QTextImageFormat second = formatAt(editor, 1);
        QCOMPARE(QSize(int(second.width()), int(second.height())), QSize(6, 64));
        QVERIFY(QFileInfo::exists(big));
    }

    void loadingStoredEntries()
    {
        const QString a = DiaryManager::saveImage(picture(10, 10));
        const QString b = DiaryManager::saveImage(picture(80, 40));
        LinePaperEdit editor;
        // An entry written before rich text was kept: its pictures follow the text.
        editor.loadEntry(QString(), "今天\n下雨", {a, b, "missing.png"});
        QCOMPARE(editor.imageNames(), (QStringList{a, b}));
        QCOMPARE(editor.plainTextWithoutImages(), QString("今天\n下雨"));

        const QString html = editor.toHtml();
        LinePaperEdit reopened;
        reopened.loadEntry(html, QString(), {a, b});
        QCOMPARE(reopened.imageNames(), (QStringList{a, b}));
        for (const QString& name : {a, b})
            QVERIFY(!reopened.document()->resource(QTextDocument::ImageResource, QUrl("diaryimg://" + name)).isNull());

        // A name that is no plain file name is neither listed nor loaded.
        LinePaperEdit planted;
        planted.loadEntry("<p>x<img src=\"diaryimg://../escape.png\" width=\"20\" height=\"20\"></p>", "x", {});
        QVERIFY(planted.imageNames().isEmpty());
    }

    void rulingFollowsTheText()
    {
        LinePaperEdit editor;
        editor.resize(300, 200);
        const int lineH = editor.fontMetrics().height();
        const int margin = int(editor.document()->documentMargin());
        const QList<int> empty = editor.ruledLines(200);
        QVERIFY(!empty.isEmpty());
        // No line laid out yet: the page starts one pitch below the first baseline.
        QCOMPARE(editor.document()->begin().layout()->lineCount(), 0);
        QCOMPARE(empty.first(), margin + editor.fontMetrics().ascent() + lineH + 2);
        for (int i = 1; i < empty.size(); ++i)
            QCOMPARE(empty.at(i) - empty.at(i - 1), lineH);
        QVERIFY(empty.last() <= 200 + lineH);

        editor.setPlainText("一行");
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        const QTextLayout* layout = editor.document()->begin().layout();
        QCOMPARE(layout->lineCount(), 1);
        const QTextLine line = layout->lineAt(0);
        const int baseline = int(layout->position().y() + line.y() + line.ascent());
        const QList<int> rows = editor.ruledLines(200);
        QCOMPARE(rows.first(), baseline + 2);
        QCOMPARE(rows.at(1) - rows.at(0), lineH);

        // A picture makes its line taller and pushes the ruling down with it.
        QTextCursor cursor(editor.document());
        cursor.movePosition(QTextCursor::End);
        editor.insertImageAt(cursor, DiaryManager::saveImage(picture(64, 64)), picture(64, 64));
        QVERIFY(editor.ruledLines(200).first() > rows.first() + 20);

        // Scrolling moves the ruling with the text.
        editor.setPlainText(QString("行\n").repeated(40));
        QApplication::processEvents();
        const QList<int> top = editor.ruledLines(200);
        editor.verticalScrollBar()->setValue(30);
        const QList<int> scrolled = editor.ruledLines(200);
        QVERIFY(scrolled.first() != top.first());
        QVERIFY(scrolled.contains(top.at(3) - 30) || scrolled.contains(top.at(4) - 30));
    }

    void gridColumns()
    {
        LinePaperEdit editor;
        const int lineH = editor.fontMetrics().height();
        QVERIFY(editor.gridColumns(300).isEmpty());
        editor.applyBackground(findDiaryBackground("bg_grid"));
        const QList<int> columns = editor.gridColumns(300);
        QCOMPARE(columns.first(), 34);
        QCOMPARE(columns.at(1), 34 + lineH);
        QVERIFY(columns.last() < 300);
        QVERIFY(editor.gridColumns(34).isEmpty());
        QCOMPARE(editor.gridColumns(35), QList<int>{34});
    }

    void whatMayBeDropped()
    {
        const QString webp = m_profile->root() + "/a.webp";
        QVERIFY(Core::FileIo::writeFileAtomic(webp, "x"));
        const QString png = writePicture(m_profile->root() + "/b.png", 4, 4);
        const QString notes = m_profile->root() + "/notes.txt";
        QVERIFY(Core::FileIo::writeFileAtomic(notes, "x"));
        const auto urls = [](const QStringList& paths) {
            auto* data = new QMimeData;
            QList<QUrl> list;
            for (const QString& path : paths)
                list << QUrl::fromLocalFile(path);
            data->setUrls(list);
            return data;
        };
        auto* text = new QMimeData;
        text->setText("hello");
        auto* image = new QMimeData;
        image->setImageData(picture(3, 3));
        const struct
        {
            const char* what;
            QMimeData* data;
            bool accepted;
        } cases[] = {
            {"plain text", text, false},
            {"existing webp", urls({webp}), true},
            {"list ending in png", urls({notes, notes, png}), true},
            {"image data", image, true},
            {"missing png", urls({m_profile->root() + "/gone.png"}), false},
        };
        for (const auto& c : cases) {
            QVERIFY2(LinePaperEdit::canAcceptDrop(c.data) == c.accepted, c.what);
            delete c.data;
        }
    }

    void droppingFiles()
    {
        LinePaperEdit editor;
        editor.resize(300, 200);
        const QString png = writePicture(m_profile->root() + "/photo.png", 30, 20);
        const QString broken = m_profile->root() + "/broken.png";
        QVERIFY(Core::FileIo::writeFileAtomic(broken, "not a picture"));

        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(broken), QUrl::fromLocalFile(png)});
        drop(editor, data);
        delete data;
        // The broken file leaves no copy behind and no object in the text.
        QCOMPARE(storedPictures().size(), 1);
        QCOMPARE(editor.imageNames(), storedPictures());

        // Far below the text: at most 60 new paragraphs for one drop.
        const int blocks = editor.document()->blockCount();
        auto* far = new QMimeData;
        far->setUrls({QUrl::fromLocalFile(png)});
        drop(editor, far, QPoint(40, 100000));
        delete far;
        QCOMPARE(editor.document()->blockCount(), blocks + 60);
        QCOMPARE(editor.imageNames().size(), 2);
    }

    void movingPictures()
    {
        LinePaperEdit editor;
        editor.resize(300, 200);
        editor.setPlainText("ab");
        QTextCursor cursor(editor.document());
        cursor.movePosition(QTextCursor::End);
        const QString name = DiaryManager::saveImage(picture(10, 10));
        editor.insertImageAt(cursor, name, picture(10, 10));
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        const QString outside = QFileInfo(DiaryManager::imagesDir()).path() + "/x.png";
        writePicture(outside, 4, 4);
        const QString before = editor.toHtml();

        // Data in the move format that this editor did not make, or that names a path, is no move.
        auto* foreign = new QMimeData;
        foreign->setData("application/x-diaryimg-move", "2\n" + name.toUtf8());
        drop(editor, foreign);
        delete foreign;
        drop(editor, moveData(editor, 2, "../x.png").get());
        drop(editor, moveData(editor, 0, name).get());
        QCOMPARE(editor.toHtml(), before);
        QVERIFY(QFileInfo::exists(outside));

        // A move inside: one object, one file, now before the text.
        drop(editor, moveData(editor, 2, name).get(), editor.cursorRect(QTextCursor(editor.document())).center());
        QCOMPARE(editor.imageNames(), QStringList{name});
        QCOMPARE(editor.imageNameAt(0), name);
        QCOMPARE(editor.plainTextWithoutImages(), QString("ab"));
        QCOMPARE(storedPictures(), QStringList{name});
    }

    void deletingKeepsTheFileUntilSaved()
    {
        DiaryManager* diary = DiaryManager::instance();
        const QString name = DiaryManager::saveImage(picture(10, 10));
        QVERIFY(diary->addEntry("text", {name}, false, QString(), QString()));
        const Core::DiaryEntry entry = diary->entries().first();

        LinePaperEdit editor;
        editor.loadEntry(entry.rich, entry.text, entry.images);
        const int position = editor.document()->characterCount() - 2;
        QCOMPARE(editor.imageNameAt(position), name);
        QTextCursor select(editor.document());
        select.setPosition(position);
        select.setPosition(position + 1, QTextCursor::KeepAnchor);
        editor.setTextCursor(select);
        QTest::keyClick(&editor, Qt::Key_Backspace);
        QVERIFY(editor.imageNames().isEmpty());
        QVERIFY(QFileInfo::exists(DiaryManager::imagePath(name)));
        editor.undo();
        QCOMPARE(editor.imageNames(), QStringList{name});

        editor.removeImageAt(position, "other.png");
        QCOMPARE(editor.imageNames(), QStringList{name});
        editor.removeImageAt(position, name);
        QVERIFY(editor.imageNames().isEmpty());
        QVERIFY(QFileInfo::exists(DiaryManager::imagePath(name)));
        // Saved without it, the store lets it go.
        QVERIFY(diary->updateEntry(entry.date, entry.time, editor.plainTextWithoutImages(), editor.imageNames(), false,
                                   editor.toHtml(), QString(), entry.position));
        QVERIFY(!QFileInfo::exists(DiaryManager::imagePath(name)));
    }
};

MB_TEST_MAIN(LinePaperEditTest)
#include "LinePaperEditTest.moc"
