#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/Singleton.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"
#include "tools/DiaryBackground.h"
#include "tools/DiaryManager.h"
#include "tools/FuncWindow.h"
#include "tools/LinePaperEdit.h"

#include <QButtonGroup>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

using Core::DiaryManager;
using Test::clickButton;
using Test::onModal;

namespace {
const QString kLegacyAbc = sha256Hex(QStringLiteral("kqpjour::abc"));

QJsonArray fileArray()
{
    return Core::FileIo::readJson(DiaryManager::filePath(), Core::FileIo::JsonShape::Array).doc.array();
}

QJsonObject entry(const QString& time, const QString& text, const QString& title = {}, bool isPrivate = false)
{
    return {{"date", "2026-03-14"}, {"time", time},    {"title", title},       {"text", text},
            {"comment", ""},        {"emotion", ""},   {"private", isPrivate}};
}

void writeDiary(const QJsonArray& entries)
{
    QVERIFY(Core::FileIo::writeJson(DiaryManager::filePath(), QJsonDocument(entries)));
    Core::Singleton<DiaryManager>::reset();
}

Core::ConfigManager* config()
{
    return Core::ConfigManager::instance();
}

// What a password dialog shows after each typed text is confirmed; the last text is confirmed and,
// when the dialog is still open then, it is cancelled.
struct Attempts
{
    QStringList errors;
    QStringList fieldsAfter;
    QString title;
    QString hint;
};

void answerPassword(Attempts* seen, const QStringList& typed)
{
    onModal([seen, typed](QWidget* dialog) {
        seen->title = dialog->windowTitle();
        const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
        if (!labels.isEmpty() && labels.first()->text().startsWith(QStringLiteral("密码提示：")))
            seen->hint = labels.first()->text();
        auto* field = dialog->findChild<QLineEdit*>();
        auto* error = dialog->findChild<QLabel*>(QStringLiteral("diaryPasswordError"));
        for (const QString& text : typed) {
            field->setText(text);
            clickButton(dialog, QStringLiteral("确定"));
            if (!dialog->isVisible())
                return;
            seen->errors << error->text();
            seen->fieldsAfter << field->text();
        }
        clickButton(dialog, QStringLiteral("取消"));
    });
}
} // namespace

class DiaryPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<Test::StandInServer> m_server;
    FuncWindow* m_window = nullptr;

    FuncWindow* window()
    {
        if (!m_window) {
            m_window = new FuncWindow;
            m_window->show();
        }
        return m_window;
    }
    void enter() { window()->m_nav->button(5)->click(); }
    QString comment() { return window()->m_diaryCommentLabel->text(); }
    QListWidget* history() { return window()->m_diaryHistory; }
    void open(int row)
    {
        emit history()->itemClicked(history()->item(row));
    }
    void write(const QString& text)
    {
        if (!window()->m_diaryEditMode)
            window()->m_diaryEditButton->click();
        window()->m_diaryEditor->setPlainText(text);
    }
    void useAi(const QString& answerContent)
    {
        config()->setAiEndpoint(m_server->baseUrl() + "/v1/chat/completions");
        config()->setAiApiKey("sk-page");
        const QJsonObject message{{"role", "assistant"}, {"content", answerContent}};
        const QJsonObject reply{{"choices", QJsonArray{QJsonObject{{"message", message}, {"finish_reason", "stop"}}}}};
        m_server->writeDataFile("chat/response.json", QJsonDocument(reply).toJson());
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>(QDateTime(QDate(2026, 3, 14), QTime(21, 30)));
        m_server = std::make_unique<Test::StandInServer>();
    }
    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
        FuncWindow::setDiaryImageChooser({});
        m_server.reset();
        m_clock.reset();
        m_profile.reset();
    }

    void savingAndTheComment()
    {
        useAi("{\"comment\":\"真好\",\"emotion\":\"happy\"}");
        // The answer waits a little, so the line in between can be seen.
        m_server->setDelay("/v1/chat", 400);
        enter();
        QCOMPARE(comment(), QString("保存后我会给你写句点评~"));
        write("第一篇");
        window()->m_diarySaveButton->click();
        QCOMPARE(comment(), QString("记好啦~"));
        QTest::qWait(600);
        QCOMPARE(comment(), QString("记好啦~"));
        QTRY_COMPARE_WITH_TIMEOUT(comment(), QString("正在写点评…"), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(comment(), QString("😊 开心：真好"), 15000);
        QVERIFY(history()->item(0)->text().startsWith("第一篇\n😊 03-14 21:30"));

        // Editing: "已更新~", then the comment of that very entry.
        open(0);
        QVERIFY(!window()->m_diaryDeleteButton->isHidden());
        write("改过的");
        QVERIFY(!window()->m_diaryEditLabel->isHidden());
        QCOMPARE(window()->m_diaryEditLabel->text(), QString("正在编辑 03-14 21:30 · 保存将更新这条"));
        useAi("{\"comment\":\"更好了\",\"emotion\":\"calm\"}");
        window()->m_diarySaveButton->click();
        QCOMPARE(comment(), QString("已更新~"));
        QVERIFY(window()->m_diaryEditKey.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(comment(), QString("😌 平静：更好了"), 15000);
        const QList<StandIn::RecordedRequest> sent = m_server->requests();
        QVERIFY(QString::fromUtf8(sent.last().body).contains("改过的"));
        QCOMPARE(fileArray().size(), 1);
    }

    void sameMinuteEntriesStayApart()
    {
        writeDiary({entry("21:30", "first"), entry("21:30", "second")});
        enter();
        QCOMPARE(history()->count(), 2);
        open(0);
        QCOMPARE(window()->m_diaryEditor->plainTextWithoutImages(), QString("second"));
        write("second edited");
        window()->m_diarySaveButton->click();
        QCOMPARE(fileArray().at(0).toObject().value("text").toString(), QString("first"));
        QCOMPARE(fileArray().at(1).toObject().value("text").toString(), QString("second edited"));

        open(0);
        onModal([](QWidget* box) { clickButton(box, "Yes"); });
        window()->m_diaryDeleteButton->click();
        QCOMPARE(comment(), QString("已删除~"));
        QCOMPARE(fileArray().size(), 1);
        QCOMPARE(fileArray().at(0).toObject().value("text").toString(), QString("first"));
    }

    void emptySavesTitlesAndNoKey()
    {
        enter();
        QCOMPARE(window()->m_diaryHistoryHeader->text(), QString("历史 · 0 篇"));
        QCOMPARE(history()->count(), 1);
        QCOMPARE(history()->item(0)->text(), QString("还没有日记，写一篇吧"));
        QVERIFY(!(history()->item(0)->flags() & Qt::ItemIsEnabled));
        QCOMPARE(comment(), QString("未配置 AI，点评不可用，日记仍可正常记录"));
        onModal([](QWidget* box) {
            QCOMPARE(static_cast<QMessageBox*>(box)->text(), QString("未配置 AI，点评不可用，日记仍可正常记录"));
            clickButton(box, "OK");
        });
        window()->m_diaryReviewButton->click();

        write("   ");
        window()->m_diarySaveButton->click();
        QCOMPARE(comment(), QString("写点什么再保存吧"));
        QTRY_COMPARE_WITH_TIMEOUT(comment(), QString("未配置 AI，点评不可用，日记仍可正常记录"), 3000);

        writeDiary({entry("08:00", "\n今天"), entry("09:00", "今天\n下雨"), entry("10:00", "x", "  标题  ")});
        enter();
        QCOMPARE(window()->m_diaryHistoryHeader->text(), QString("历史 · 3 篇"));
        QCOMPARE(history()->item(0)->text().section('\n', 0, 0), QString("标题"));
        QCOMPARE(history()->item(1)->text().section('\n', 0, 0), QString("今天"));
        QCOMPARE(history()->item(2)->text(), QString("（无标题）\n· 03-14 08:00"));

        // An old entry emptied and saved asks first; No keeps it as it was.
        open(1);
        write("");
        QString asked;
        onModal([&asked](QWidget* box) {
            asked = static_cast<QMessageBox*>(box)->text();
            clickButton(box, "No");
        });
        window()->m_diarySaveButton->click();
        QCOMPARE(asked, QString("内容已清空，删除这条日记吗？\n正文和图片会一起删掉，删除后无法恢复。"));
        QCOMPARE(comment(), QString("已取消，原日记没有改动"));
        QCOMPARE(window()->m_diaryEditor->plainTextWithoutImages(), QString("今天\n下雨"));
        QCOMPARE(fileArray().size(), 3);
    }

    void picturesFromTheDialog()
    {
        const QString photo = m_profile->root() + "/photo.png";
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(photo));
        FuncWindow::setDiaryImageChooser([photo](QWidget*) { return QStringList{photo}; });
        enter();
        window()->m_diaryEditButton->click();
        window()->m_diaryImageButton->click();
        QCOMPARE(window()->m_diaryEditor->imageNames().size(), 1);
        window()->m_diarySaveButton->click();
        QCOMPARE(fileArray().at(0).toObject().value("images").toArray().size(), 1);
        QVERIFY(!history()->item(0)->icon().isNull());
        QCOMPARE(history()->item(0)->text().section('\n', 0, 0), QString("（无标题）"));
    }

    void passwordDialogs()
    {
        // The older digest opens once and is replaced by the new form.
        config()->setDiaryPassHash(kLegacyAbc.toLatin1());
        config()->setDiaryPassHint("猫的名字");
        config()->setDiaryLockOn(true);
        Attempts seen;
        answerPassword(&seen, {"wrong", "", "abc"});
        enter();
        QCOMPARE(seen.title, QString("日记已加密"));
        QCOMPARE(seen.hint, QString("密码提示：猫的名字"));
        QCOMPARE(seen.errors, (QStringList{"密码错误，请重试", "密码不能为空"}));
        QCOMPARE(seen.fieldsAfter, (QStringList{"", ""}));
        QVERIFY(!window()->diaryShowsLocked());
        QVERIFY(config()->diaryPassHash().startsWith("$argon2id$"));
        QVERIFY(FuncWindow::diaryPasswordMatches("abc", config()->diaryPassHash()));
        QVERIFY(!FuncWindow::diaryPasswordMatches("abd", config()->diaryPassHash()));

        // A new password: the repeat is checked and emptied alone; the hint is trimmed, the password not.
        config()->setDiaryPassHash({});
        QStringList errors;
        QString firstAfter;
        onModal([&](QWidget* dialog) {
            const QList<QLineEdit*> fields = dialog->findChildren<QLineEdit*>();
            auto* error = dialog->findChild<QLabel*>("diaryPasswordError");
            clickButton(dialog, "确定");
            errors << error->text();
            fields[0]->setText(" p w ");
            fields[1]->setText("p w");
            fields[2]->setText("  提示  ");
            clickButton(dialog, "确定");
            errors << error->text();
            firstAfter = fields[0]->text() + "|" + fields[1]->text();
            fields[1]->setText(" p w ");
            onModal([](QWidget* box) { clickButton(box, "OK"); }, dialog);
            clickButton(dialog, "确定");
        });
        window()->m_diaryLockButton->click();
        QCOMPARE(errors, (QStringList{"密码不能为空", "两次输入的密码不一致"}));
        QCOMPARE(firstAfter, QString(" p w |"));
        QCOMPARE(config()->diaryPassHint(), QString("提示"));
        QVERIFY(FuncWindow::diaryPasswordMatches(" p w ", config()->diaryPassHash()));
        QVERIFY(!FuncWindow::diaryPasswordMatches("p w", config()->diaryPassHash()));
        QVERIFY(window()->diaryShowsLocked());

        // The settings file gives away neither the password nor a digest of it.
        Test::TestProfile::restartStore();
        QFile ini(m_profile->iniPath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray stored = ini.readAll();
        QVERIFY(stored.contains("argon2id"));
        QVERIFY(!stored.contains("p w") && !stored.contains(kLegacyAbc.toLatin1()));
        QVERIFY(!stored.contains(sha256Hex("kqpjour:: p w ").toLatin1()));
    }

    void lockButtonCases()
    {
        const QByteArray hash = FuncWindow::diaryPasswordHash("abc");
        const struct
        {
            const char* what;
            bool lockOn;
            bool pageLocked;
            QByteArray hash;
            QString dialogTitle;
            bool question;
            bool infoBox;
            bool lockOnAfter;
            bool lockedAfter;
        } cases[] = {
            {"locked page opens", true, true, hash, "日记已加密", false, false, true, false},
            {"no password: a new one locks the page", false, false, {}, "设置日记密码", false, true, true, true},
            {"open page: the lock goes off after the question", true, false, hash, "🔒 密码", true, true, false, false},
            {"password, lock off: the lock goes on", false, false, hash, "🔒 已上锁", false, false, true, false},
        };
        for (const auto& c : cases) {
            config()->setDiaryPassHash(c.hash);
            config()->setDiaryLockOn(c.lockOn);
            window()->m_diaryLocked = c.pageLocked;
            QString title;
            QString asked;
            const auto answer = [&](QWidget* dialog) {
                title = dialog->windowTitle();
                for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
                    field->setText("abc");
                if (c.infoBox)
                    onModal([](QWidget* box) { clickButton(box, "OK"); }, dialog);
                clickButton(dialog, "确定");
            };
            onModal([&](QWidget* first) {
                if (!c.question) {
                    answer(first);
                    return;
                }
                auto* question = static_cast<QMessageBox*>(first);
                asked = question->text();
                QCOMPARE(question->defaultButton(), question->button(QMessageBox::No));
                onModal(answer, question);
                clickButton(question, "Yes");
            });
            window()->m_diaryLockButton->click();
            QVERIFY2(title == c.dialogTitle, c.what);
            QVERIFY2(asked == (c.question ? QString("关闭密码锁需要验证当前密码，确定继续？") : QString()), c.what);
            QVERIFY2(config()->diaryLockOn() == c.lockOnAfter, c.what);
            QVERIFY2(window()->diaryShowsLocked() == c.lockedAfter, c.what);
            QCOMPARE(window()->m_diaryLockButton->toolTip(),
                     QString(c.lockOnAfter ? "🔒 已上锁" : "🔓 未上锁（点击上锁）"));
        }

        // Turning the lock off and answering No keeps it on.
        config()->setDiaryLockOn(true);
        window()->m_diaryLocked = false;
        onModal([](QWidget* box) { clickButton(box, "No"); });
        window()->m_diaryLockButton->click();
        QVERIFY(config()->diaryLockOn());
    }

    void lockOnWithoutPasswordAndGarbledHash()
    {
        config()->setDiaryLockOn(true);
        writeDiary({entry("09:00", "open")});
        enter();
        QVERIFY(!window()->diaryShowsLocked());
        QCOMPARE(history()->count(), 1);
        QCOMPARE(window()->m_diaryLockButton->toolTip(), QString("🔒 已上锁"));
        QString title;
        onModal([&title](QWidget* dialog) {
            title = dialog->windowTitle();
            clickButton(dialog, "取消");
        });
        window()->m_diaryLockButton->click();
        QCOMPARE(title, QString("设置日记密码"));

        // A stored value of neither form is a password nobody can give.
        for (const QByteArray& garbled : {QByteArray("garbage"), QByteArray("$argon2id$v=19$broken")}) {
            for (const QString& typed : {QString("garbage"), QString(), QString("abc")})
                QVERIFY(!FuncWindow::diaryPasswordMatches(typed, garbled));
        }
        config()->setDiaryPassHash("garbage");
        delete m_window;
        m_window = nullptr;
        Attempts seen;
        answerPassword(&seen, {"garbage"});
        enter();
        QCOMPARE(seen.errors, QStringList{"密码错误，请重试"});
        QVERIFY(window()->diaryShowsLocked());
    }

    void lockedPageShowsNothing()
    {
        const QString marker = "MARKER-91c2";
        writeDiary({entry("09:00", marker + " text", marker + " title")});
        config()->setDiaryPassHash(FuncWindow::diaryPasswordHash("abc"));
        config()->setDiaryLockOn(true);
        Attempts seen;
        answerPassword(&seen, {});
        enter();
        QVERIFY(window()->diaryShowsLocked());
        QCOMPARE(history()->count(), 1);
        QCOMPARE(window()->m_diaryHistoryHeader->text(), QString("历史"));
        QCOMPARE(history()->item(0)->text(), QString("🔒 日记已加密，点上方「🔒 密码」输入密码解锁"));
        QVERIFY(!(history()->item(0)->flags() & Qt::ItemIsEnabled));
        QVERIFY(!window()->m_diaryEditButton->isEnabled());
        QVERIFY(!window()->m_diaryReviewButton->isEnabled());
        QVERIFY(window()->m_diaryEditor->isReadOnly());
        emit DiaryManager::instance()->commentReady("happy", marker);
        QCOMPARE(comment(), QString("🔒 日记已加密，点上方「🔒 密码」输入密码解锁"));
        window()->refreshDiaryHistory();
        QCOMPARE(history()->count(), 1);

        // Given: the page opens; hidden and shown again on the diary, it is locked once more.
        answerPassword(&seen, {"abc"});
        window()->m_diaryLockButton->click();
        QVERIFY(!window()->diaryShowsLocked());
        open(0);
        QVERIFY(window()->m_diaryEditor->toPlainText().contains(marker));
        window()->hide();
        window()->show();
        QCOMPARE(window()->m_pages->currentIndex(), 5);
        QVERIFY(window()->diaryShowsLocked());
        QVERIFY(window()->m_diaryEditor->toPlainText().isEmpty());
        QCOMPARE(history()->count(), 1);
        QVERIFY(!m_profile->logText().contains(marker));
    }

    // A save that fails leaves the text in the editor, says so, lists nothing and rewards nothing.
    void aFailedSaveKeepsTheText()
    {
        enter();
        write("写了一半");
        QVERIFY(QDir().mkpath(DiaryManager::filePath()));
        window()->m_diarySaveButton->click();
        QCOMPARE(comment(), QString("没保存上，请检查磁盘空间或文件权限~"));
        QCOMPARE(window()->m_diaryEditor->toPlainText(), QString("写了一半"));
        QCOMPARE(history()->count(), 1);
        QVERIFY(!(history()->item(0)->flags() & Qt::ItemIsEnabled));
        QCOMPARE(config()->pointsBalance(), 0);

        QVERIFY(QDir(DiaryManager::filePath()).removeRecursively());
        window()->m_diarySaveButton->click();
        QCOMPARE(comment(), QString("记好啦~"));
        QCOMPARE(fileArray().size(), 1);
        QCOMPARE(config()->pointsBalance(), 4);
    }

    // Closing the window locks the diary; the entry being written waits behind the lock, new or an
    // open one, and comes back with the password.
    void aDraftWaitsBehindTheLock()
    {
        writeDiary({entry("09:00", "旧的")});
        config()->setDiaryPassHash(FuncWindow::diaryPasswordHash("abc"));
        config()->setDiaryLockOn(true);
        Attempts seen;
        answerPassword(&seen, {"abc"});
        enter();
        QVERIFY(!window()->diaryShowsLocked());
        write("写了一半");
        QImage picture(QSize(8, 8), QImage::Format_RGB32);
        picture.fill(Qt::blue);
        window()->m_diaryEditor->insertImage(picture);
        window()->m_diaryTitle->setText("半篇");
        window()->m_diaryPrivateButton->click();
        const QString rich = window()->m_diaryEditor->toHtml();
        const QStringList pictures = window()->m_diaryEditor->imageNames();
        QCOMPARE(pictures.size(), 1);

        for (const bool byEscape : {false, true}) {
            if (byEscape)
                QTest::keyClick(window(), Qt::Key_Escape);
            else
                window()->close();
            QVERIFY(window()->isHidden());
            window()->show();
            QVERIFY(window()->diaryShowsLocked());
            QVERIFY(window()->m_diaryEditor->toPlainText().isEmpty());
            QVERIFY(window()->m_diaryTitle->text().isEmpty());
            answerPassword(&seen, {"abc"});
            window()->m_diaryLockButton->click();
            QVERIFY(!window()->diaryShowsLocked());
            QCOMPARE(window()->m_diaryEditor->plainTextWithoutImages().trimmed(), QString("写了一半"));
            QCOMPARE(window()->m_diaryEditor->imageNames(), pictures);
            QCOMPARE(window()->m_diaryTitle->text(), QString("半篇"));
            QVERIFY(window()->m_diaryPrivate && window()->m_diaryPrivateButton->isChecked());
            QVERIFY(!window()->m_diaryEditor->isReadOnly());
        }
        window()->m_diarySaveButton->click();
        QCOMPARE(comment(), QString("记好啦~"));
        QCOMPARE(fileArray().size(), 2);
        QCOMPARE(fileArray().at(1).toObject().value("title").toString(), QString("半篇"));
        QVERIFY(fileArray().at(1).toObject().value("private").toBool());

        // An old entry open for editing comes back as that entry, with the changes.
        open(1);
        write("旧的，改了");
        const QString key = window()->m_diaryEditKey;
        QVERIFY(!key.isEmpty());
        window()->close();
        window()->show();
        QVERIFY(window()->m_diaryEditKey.isEmpty());
        answerPassword(&seen, {"abc"});
        window()->m_diaryLockButton->click();
        QCOMPARE(window()->m_diaryEditKey, key);
        QCOMPARE(window()->m_diaryEditor->toPlainText(), QString("旧的，改了"));
        window()->m_diarySaveButton->click();
        QCOMPARE(comment(), QString("已更新~"));
        QCOMPARE(fileArray().at(0).toObject().value("text").toString(), QString("旧的，改了"));
    }

    void privateEntriesAskEveryTime()
    {
        writeDiary({entry("08:00", "秘密一", "", true), entry("09:00", "秘密二", "", true), entry("10:00", "公开")});
        config()->setDiaryPassHash(FuncWindow::diaryPasswordHash("abc"));
        enter();
        QCOMPARE(history()->item(2)->text(), QString("🔒 （无标题）\n· 03-14 08:00"));
        QVERIFY(history()->item(2)->toolTip().contains("2026-03-14 08:00"));
        QVERIFY(!history()->item(2)->toolTip().contains("秘密"));
        QVERIFY(history()->item(0)->toolTip().contains("公开"));

        int asked = 0;
        for (int row : {2, 1, 2}) {
            onModal([&asked](QWidget* dialog) {
                ++asked;
                QCOMPARE(dialog->windowTitle(), QString("这篇日记需要密码"));
                dialog->findChild<QLineEdit*>()->setText("abc");
                clickButton(dialog, "确定");
            });
            open(row);
            QTRY_COMPARE(window()->m_diaryEditKey.isEmpty(), false);
            QVERIFY(window()->m_diaryEditor->toPlainText().startsWith("秘密"));
            window()->resetDiaryEditor();
        }
        QCOMPARE(asked, 3);
        // Refused: nothing opens.
        Attempts seen;
        answerPassword(&seen, {});
        open(1);
        QCOMPARE(comment(), QString("这篇日记需要密码"));
        QVERIFY(window()->m_diaryEditKey.isEmpty());
    }

    void papers()
    {
        enter();
        const QList<QPushButton*> cards = window()->m_diarySkinPicker->findChildren<QPushButton*>();
        QCOMPARE(cards.size(), 6);
        QCOMPARE(cards.first()->text(), QString("✓ 经典米黄"));
        QVERIFY(!cards.first()->isEnabled());
        QVERIFY(window()->m_diarySkinPicker->isHidden());
        window()->m_diarySkinButton->click();
        QVERIFY(!window()->m_diarySkinPicker->isHidden());

        cards.last()->click();
        QCOMPARE(config()->currentDiaryBackground(), QString("bg_twilight"));
        QCOMPARE(window()->m_diaryEditor->background().id, QString("bg_twilight"));
        QTRY_COMPARE(window()->m_diarySkinPicker->findChildren<QPushButton*>().size(), 6);
        const QList<QPushButton*> rebuilt = window()->m_diarySkinPicker->findChildren<QPushButton*>();
        QCOMPARE(rebuilt.last()->text(), QString("✓ 暮色星纹"));
        QVERIFY(!rebuilt.last()->isEnabled());
        for (QPushButton* card : rebuilt)
            QVERIFY(!card->text().startsWith("🔒"));
        rebuilt.first()->click();
        QCOMPARE(config()->currentDiaryBackground(), QString());

        // An unknown stored paper paints the classic one.
        config()->setCurrentDiaryBackground("bg_gone");
        delete m_window;
        m_window = nullptr;
        QCOMPARE(window()->m_diaryEditor->background().id, QString("bg_classic"));

        // A priced paper the points do not cover.
        config()->adjustPoints(30 - config()->pointsBalance());
        DiaryBackground priced = findDiaryBackground("bg_kraft");
        priced.id = "bg_test";
        priced.price = 50;
        QString said;
        onModal([&said](QWidget* box) {
            said = static_cast<QMessageBox*>(box)->text();
            clickButton(box, "OK");
        });
        window()->chooseDiaryBackground(priced);
        QCOMPARE(said, QString("积分不足：还需 20 分才能解锁「牛皮纸」"));
        QCOMPARE(config()->pointsBalance(), 30);
    }

    void paperLooks()
    {
        LinePaperEdit editor;
        editor.resize(240, 160);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        for (const DiaryBackground& paper : diaryBackgrounds()) {
            editor.applyBackground(paper);
            const QImage shot = editor.viewport()->grab().toImage();
            // The margin line sits at x 30 except on squared paper.
            const QColor margin = shot.pixelColor(30, 3);
            QVERIFY2((margin == paper.accentColor) == !paper.grid, qPrintable(paper.id));
            const QImage swatch = makeDiarySkinSwatch(paper, 40, 30).toImage();
            QVERIFY2((swatch.pixelColor(3, 4) == paper.accentColor) == !paper.grid, qPrintable(paper.id));
            if (paper.grid)
                QVERIFY(swatch.pixelColor(6, 3) != swatch.pixelColor(8, 3));
        }
    }
};

MB_TEST_MAIN(DiaryPageTest)
#include "DiaryPageTest.moc"
