#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/Singleton.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"
#include "tools/DiaryBackground.h"
#include "tools/DiaryManager.h"
#include "tools/DiaryPage.h"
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
    DiaryPage* page() { return window()->findChild<DiaryPage*>(); }
    // The side bar's diary entry, clicked as a user would.
    void enter()
    {
        window()->findChild<QWidget*>(QStringLiteral("funcSideBar"))->findChildren<QPushButton*>().at(5)->click();
    }
    QString comment() { return page()->m_diaryCommentLabel->text(); }
    QListWidget* history() { return page()->m_diaryHistory; }
    void open(int row)
    {
        emit history()->itemClicked(history()->item(row));
    }
    void write(const QString& text)
    {
        if (!page()->m_diaryEditMode)
            page()->m_diaryEditButton->click();
        page()->m_diaryEditor->setPlainText(text);
    }
    void useAi(const QString& answerContent)
    {
        config()->write(Core::Keys::aiEndpoint, m_server->baseUrl() + "/v1/chat/completions");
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
        DiaryPage::setDiaryImageChooser({});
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
        page()->m_diarySaveButton->click();
        QCOMPARE(comment(), QString("记好啦~"));
        // The saved line must still stand after this spell.
        QTest::qWait(600);
        QCOMPARE(comment(), QString("记好啦~"));
        QTRY_COMPARE_WITH_TIMEOUT(comment(), QString("正在写点评…"), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(comment(), QString("😊 开心：真好"), 15000);
        QVERIFY(history()->item(0)->text().startsWith("第一篇\n😊 03-14 21:30"));

        // Editing: "已更新~", then the comment of that very entry.
        open(0);
        QVERIFY(!page()->m_diaryDeleteButton->isHidden());
        write("改过的");
        QVERIFY(!page()->m_diaryEditLabel->isHidden());
        QCOMPARE(page()->m_diaryEditLabel->text(), QString("正在编辑 03-14 21:30 · 保存将更新这条"));
        useAi("{\"comment\":\"更好了\",\"emotion\":\"calm\"}");
        page()->m_diarySaveButton->click();
        QCOMPARE(comment(), QString("已更新~"));
        QVERIFY(page()->m_diaryEditKey.isEmpty());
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
        QCOMPARE(page()->m_diaryEditor->plainTextWithoutImages(), QString("second"));
        write("second edited");
        page()->m_diarySaveButton->click();
        QCOMPARE(fileArray().at(0).toObject().value("text").toString(), QString("first"));
        QCOMPARE(fileArray().at(1).toObject().value("text").toString(), QString("second edited"));

        open(0);
        onModal([](QWidget* box) { clickButton(box, "Yes"); });
        page()->m_diaryDeleteButton->click();
        QCOMPARE(comment(), QString("已删除~"));
        QCOMPARE(fileArray().size(), 1);
        QCOMPARE(fileArray().at(0).toObject().value("text").toString(), QString("first"));
    }

    void emptySavesTitlesAndNoKey()
    {
        enter();
        QCOMPARE(page()->m_diaryHistoryHeader->text(), QString("历史 · 0 篇"));
        QCOMPARE(history()->count(), 1);
        QCOMPARE(history()->item(0)->text(), QString("还没有日记，写一篇吧"));
        QVERIFY(!(history()->item(0)->flags() & Qt::ItemIsEnabled));
        QCOMPARE(comment(), QString("未配置 AI，点评不可用，日记仍可正常记录"));
        onModal([](QWidget* box) {
            QCOMPARE(static_cast<QMessageBox*>(box)->text(), QString("未配置 AI，点评不可用，日记仍可正常记录"));
            clickButton(box, "OK");
        });
        page()->m_diaryReviewButton->click();

        write("   ");
        page()->m_diarySaveButton->click();
        QCOMPARE(comment(), QString("写点什么再保存吧"));
        QTRY_COMPARE_WITH_TIMEOUT(comment(), QString("未配置 AI，点评不可用，日记仍可正常记录"), 3000);

        writeDiary({entry("08:00", "\n今天"), entry("09:00", "今天\n下雨"), entry("10:00", "x", "  标题  ")});
        enter();
        QCOMPARE(page()->m_diaryHistoryHeader->text(), QString("历史 · 3 篇"));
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
        page()->m_diarySaveButton->click();
        QCOMPARE(asked, QString("内容已清空，删除这条日记吗？\n正文和图片会一起删掉，删除后无法恢复。"));
        QCOMPARE(comment(), QString("已取消，原日记没有改动"));
        QCOMPARE(page()->m_diaryEditor->plainTextWithoutImages(), QString("今天\n下雨"));
        QCOMPARE(fileArray().size(), 3);
    }

    void picturesFromTheDialog()
    {
        const QString photo = m_profile->root() + "/photo.png";
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(photo));
        DiaryPage::setDiaryImageChooser([photo](QWidget*) { return QStringList{photo}; });
        enter();
        page()->m_diaryEditButton->click();
        page()->m_diaryImageButton->click();
        QCOMPARE(page()->m_diaryEditor->imageNames().size(), 1);
        page()->m_diarySaveButton->click();
        QCOMPARE(fileArray().at(0).toObject().value("images").toArray().size(), 1);
        QVERIFY(!history()->item(0)->icon().isNull());
        QCOMPARE(history()->item(0)->text().section('\n', 0, 0), QString("（无标题）"));
    }

    void passwordDialogs()
    {
        // The older digest opens once and is replaced by the new form.
        config()->write(Core::Keys::diaryPassHash, kLegacyAbc.toLatin1());
        config()->write(Core::Keys::diaryPassHint, "猫的名字");
        config()->write(Core::Keys::diaryLockOn, true);
        Attempts seen;
        answerPassword(&seen, {"wrong", "", "abc"});
        enter();
        QCOMPARE(seen.title, QString("日记已加密"));
        QCOMPARE(seen.hint, QString("密码提示：猫的名字"));
        QCOMPARE(seen.errors, (QStringList{"密码错误，请重试", "密码不能为空"}));
        QCOMPARE(seen.fieldsAfter, (QStringList{"", ""}));
        QVERIFY(!page()->diaryShowsLocked());
        QVERIFY(config()->read(Core::Keys::diaryPassHash).startsWith("$argon2id$"));
        QVERIFY(DiaryPage::diaryPasswordMatches("abc", config()->read(Core::Keys::diaryPassHash)));
        QVERIFY(!DiaryPage::diaryPasswordMatches("abd", config()->read(Core::Keys::diaryPassHash)));

        // A new password: the repeat is checked and emptied alone; the hint is trimmed, the password not.
        config()->write(Core::Keys::diaryPassHash, {});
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
        page()->m_diaryLockButton->click();
        QCOMPARE(errors, (QStringList{"密码不能为空", "两次输入的密码不一致"}));
        QCOMPARE(firstAfter, QString(" p w |"));
        QCOMPARE(config()->read(Core::Keys::diaryPassHint), QString("提示"));
        QVERIFY(DiaryPage::diaryPasswordMatches(" p w ", config()->read(Core::Keys::diaryPassHash)));
        QVERIFY(!DiaryPage::diaryPasswordMatches("p w", config()->read(Core::Keys::diaryPassHash)));
        QVERIFY(page()->diaryShowsLocked());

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
        const QByteArray hash = DiaryPage::diaryPasswordHash("abc");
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
            config()->write(Core::Keys::diaryPassHash, c.hash);
            config()->write(Core::Keys::diaryLockOn, c.lockOn);
            page()->m_diaryLocked = c.pageLocked;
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
            page()->m_diaryLockButton->click();
            QVERIFY2(title == c.dialogTitle, c.what);
            QVERIFY2(asked == (c.question ? QString("关闭密码锁需要验证当前密码，确定继续？") : QString()), c.what);
            QVERIFY2(config()->read(Core::Keys::diaryLockOn) == c.lockOnAfter, c.what);
            QVERIFY2(page()->diaryShowsLocked() == c.lockedAfter, c.what);
            QCOMPARE(page()->m_diaryLockButton->toolTip(),
                     QString(c.lockOnAfter ? "🔒 已上锁" : "🔓 未上锁（点击上锁）"));
        }

        // Turning the lock off and answering No keeps it on.
        config()->write(Core::Keys::diaryLockOn, true);
        page()->m_diaryLocked = false;
        onModal([](QWidget* box) { clickButton(box, "No"); });
        page()->m_diaryLockButton->click();
        QVERIFY(config()->read(Core::Keys::diaryLockOn));
    }

    void lockOnWithoutPasswordAndGarbledHash()
    {
        config()->write(Core::Keys::diaryLockOn, true);
        writeDiary({entry("09:00", "open")});
        enter();
        QVERIFY(!page()->diaryShowsLocked());
        QCOMPARE(history()->count(), 1);
        QCOMPARE(page()->m_diaryLockButton->toolTip(), QString("🔒 已上锁"));
        QString title;
        onModal([&title](QWidget* dialog) {
            title = dialog->windowTitle();
            clickButton(dialog, "取消");
        });
        page()->m_diaryLockButton->click();
        QCOMPARE(title, QString("设置日记密码"));

        // A stored value of neither form is a password nobody can give.
        for (const QByteArray& garbled : {QByteArray("garbage"), QByteArray("$argon2id$v=19$broken")}) {
            for (const QString& typed : {QString("garbage"), QString(), QString("abc")})
                QVERIFY(!DiaryPage::diaryPasswordMatches(typed, garbled));
        }
        config()->write(Core::Keys::diaryPassHash, "garbage");
        delete m_window;
        m_window = nullptr;
        Attempts seen;
        answerPassword(&seen, {"garbage"});
        enter();
        QCOMPARE(seen.errors, QStringList{"密码错误，请重试"});
        QVERIFY(page()->diaryShowsLocked());
    }

    void lockedPageShowsNothing()
    {
        const QString marker = "MARKER-91c2";
        writeDiary({entry("09:00", marker + " text", marker + " title")});
        config()->write(Core::Keys::diaryPassHash, DiaryPage::diaryPasswordHash("abc"));
        config()->write(Core::Keys::diaryLockOn, true);
        Attempts seen;
        answerPassword(&seen, {});
        enter();
        QVERIFY(page()->diaryShowsLocked());
        QCOMPARE(history()->count(), 1);
        QCOMPARE(page()->m_diaryHistoryHeader->text(), QString("历史"));
        QCOMPARE(history()->item(0)->text(), QString("🔒 日记已加密，点上方「🔒 密码」输入密码解锁"));
        QVERIFY(!(history()->item(0)->flags() & Qt::ItemIsEnabled));
        QVERIFY(!page()->m_diaryEditButton->isEnabled());
        QVERIFY(!page()->m_diaryReviewButton->isEnabled());
        QVERIFY(page()->m_diaryEditor->isReadOnly());
        emit DiaryManager::instance()->commentReady("happy", marker);
        QCOMPARE(comment(), QString("🔒 日记已加密，点上方「🔒 密码」输入密码解锁"));
        page()->refreshDiaryHistory();
        QCOMPARE(history()->count(), 1);

        // Given: the page opens; hidden and shown again on the diary, it is locked once more.
        answerPassword(&seen, {"abc"});
        page()->m_diaryLockButton->click();
        QVERIFY(!page()->diaryShowsLocked());
        open(0);
        QVERIFY(page()->m_diaryEditor->toPlainText().contains(marker));
        window()->hide();
        window()->show();
        QVERIFY(page()->isVisible());
        QVERIFY(page()->diaryShowsLocked());
        QVERIFY(page()->m_diaryEditor->toPlainText().isEmpty());
        QCOMPARE(history()->count(), 1);
        QVERIFY(!m_profile->logText().contains(marker));
    }

    // A save that fails leaves the text in the editor, says so, lists nothing and rewards nothing.
    void aFailedSaveKeepsTheText()
    {
        enter();
        write("写了一半");
        QVERIFY(QDir().mkpath(DiaryManager::filePath()));
        page()->m_diarySaveButton->click();
        QCOMPARE(comment(), QString("没保存上，请检查磁盘空间或文件权限~"));
        QCOMPARE(page()->m_diaryEditor->toPlainText(), QString("写了一半"));
        QCOMPARE(history()->count(), 1);
        QVERIFY(!(history()->item(0)->flags() & Qt::ItemIsEnabled));
        QCOMPARE(config()->pointsBalance(), 0);

        QVERIFY(QDir(DiaryManager::filePath()).removeRecursively());
        page()->m_diarySaveButton->click();
        QCOMPARE(comment(), QString("记好啦~"));
        QCOMPARE(fileArray().size(), 1);
        QCOMPARE(config()->pointsBalance(), 4);
    }

    // Closing the window locks the diary; the entry being written waits behind the lock, new or an
    // open one, and comes back with the password.
    void aDraftWaitsBehindTheLock()
    {
        writeDiary({entry("09:00", "旧的")});
        config()->write(Core::Keys::diaryPassHash, DiaryPage::diaryPasswordHash("abc"));
        config()->write(Core::Keys::diaryLockOn, true);
        Attempts seen;
        answerPassword(&seen, {"abc"});
        enter();
        QVERIFY(!page()->diaryShowsLocked());
        write("写了一半");
        QImage picture(QSize(8, 8), QImage::Format_RGB32);
        picture.fill(Qt::blue);
        page()->m_diaryEditor->insertImage(picture);
        page()->m_diaryTitle->setText("半篇");
        page()->m_diaryPrivateButton->click();
        const QString rich = page()->m_diaryEditor->toHtml();
        const QStringList pictures = page()->m_diaryEditor->imageNames();
        QCOMPARE(pictures.size(), 1);

        for (const bool byEscape : {false, true}) {
            if (byEscape)
                QTest::keyClick(window(), Qt::Key_Escape);
            else
                window()->close();
            QVERIFY(window()->isHidden());
            window()->show();
            QVERIFY(page()->diaryShowsLocked());
            QVERIFY(page()->m_diaryEditor->toPlainText().isEmpty());
            QVERIFY(page()->m_diaryTitle->text().isEmpty());
            answerPassword(&seen, {"abc"});
            page()->m_diaryLockButton->click();
            QVERIFY(!page()->diaryShowsLocked());
            QCOMPARE(page()->m_diaryEditor->plainTextWithoutImages().trimmed(), QString("写了一半"));
            QCOMPARE(page()->m_diaryEditor->imageNames(), pictures);
            QCOMPARE(page()->m_diaryTitle->text(), QString("半篇"));
            QVERIFY(page()->m_diaryPrivate && page()->m_diaryPrivateButton->isChecked());
            QVERIFY(!page()->m_diaryEditor->isReadOnly());
        }
        page()->m_diarySaveButton->click();
        QCOMPARE(comment(), QString("记好啦~"));
        QCOMPARE(fileArray().size(), 2);
        QCOMPARE(fileArray().at(1).toObject().value("title").toString(), QString("半篇"));
        QVERIFY(fileArray().at(1).toObject().value("private").toBool());

        // An old entry open for editing comes back as that entry, with the changes.
        open(1);
        write("旧的，改了");
        const QString key = page()->m_diaryEditKey;
        QVERIFY(!key.isEmpty());
        window()->close();
        window()->show();
        QVERIFY(page()->m_diaryEditKey.isEmpty());
        answerPassword(&seen, {"abc"});
        page()->m_diaryLockButton->click();
        QCOMPARE(page()->m_diaryEditKey, key);
        QCOMPARE(page()->m_diaryEditor->toPlainText(), QString("旧的，改了"));
        page()->m_diarySaveButton->click();
        QCOMPARE(comment(), QString("已更新~"));
        QCOMPARE(fileArray().at(0).toObject().value("text").toString(), QString("旧的，改了"));
    }

    void privateEntriesAskEveryTime()
    {
        writeDiary({entry("08:00", "秘密一", "", true), entry("09:00", "秘密二", "", true), entry("10:00", "公开")});
        config()->write(Core::Keys::diaryPassHash, DiaryPage::diaryPasswordHash("abc"));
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
            QTRY_COMPARE(page()->m_diaryEditKey.isEmpty(), false);
            QVERIFY(page()->m_diaryEditor->toPlainText().startsWith("秘密"));
            page()->resetDiaryEditor();
        }
        QCOMPARE(asked, 3);
        // Refused: nothing opens.
        Attempts seen;
        answerPassword(&seen, {});
        open(1);
        QCOMPARE(comment(), QString("这篇日记需要密码"));
        QVERIFY(page()->m_diaryEditKey.isEmpty());
    }

    void papers()
    {
        enter();
        const QList<QPushButton*> cards = page()->m_diarySkinPicker->findChildren<QPushButton*>();
        QCOMPARE(cards.size(), 6);
        QCOMPARE(cards.first()->text(), QString("✓ 经典米黄"));
        QVERIFY(!cards.first()->isEnabled());
        QVERIFY(page()->m_diarySkinPicker->isHidden());
        page()->m_diarySkinButton->click();
        QVERIFY(!page()->m_diarySkinPicker->isHidden());

        cards.last()->click();
        QCOMPARE(config()->read(Core::Keys::currentDiaryBackground), QString("bg_twilight"));
        QCOMPARE(page()->m_diaryEditor->background().id, QString("bg_twilight"));
        QTRY_COMPARE(page()->m_diarySkinPicker->findChildren<QPushButton*>().size(), 6);
        const QList<QPushButton*> rebuilt = page()->m_diarySkinPicker->findChildren<QPushButton*>();
        QCOMPARE(rebuilt.last()->text(), QString("✓ 暮色星纹"));
        QVERIFY(!rebuilt.last()->isEnabled());
        for (QPushButton* card : rebuilt)
            QVERIFY(!card->text().startsWith("🔒"));
        rebuilt.first()->click();
        QCOMPARE(config()->read(Core::Keys::currentDiaryBackground), QString());

        // An unknown stored paper paints the classic one.
        config()->write(Core::Keys::currentDiaryBackground, "bg_gone");
        delete m_window;
        m_window = nullptr;
        QCOMPARE(page()->m_diaryEditor->background().id, QString("bg_classic"));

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
        page()->chooseDiaryBackground(priced);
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

    void commentsFollowTheLock()
    {
        FuncWindow window;
        auto* label = window.findChild<QLabel*>(QStringLiteral("diaryComment"));
        QVERIFY(label);
        DiaryPage* diaryPage = window.findChild<DiaryPage*>();
        Core::DiaryManager* diary = Core::DiaryManager::instance();
        emit diary->commentReady(QStringLiteral("happy"), QStringLiteral("真不错"));
        QCOMPARE(label->text(), QStringLiteral("😊 开心：真不错"));
        emit diary->commentReady(QStringLiteral("unknown"), QString());
        QCOMPARE(label->text(), QStringLiteral("AI 这次没回上话，过会儿再点一次「编辑 → 保存」试试"));

        // A locked diary, opened yet or not, shows no comment; unlocked it does.
        config()->write(Core::Keys::diaryPassHash, DiaryPage::diaryPasswordHash(QStringLiteral("pw")));
        config()->write(Core::Keys::diaryLockOn, true);
        emit diary->commentReady(QStringLiteral("calm"), QStringLiteral("秘密"));
        diaryPage->m_diaryUnlocked = true;
        diaryPage->m_diaryLocked = true;
        emit diary->commentReady(QStringLiteral("calm"), QStringLiteral("秘密"));
        QCOMPARE(label->text(), QStringLiteral("AI 这次没回上话，过会儿再点一次「编辑 → 保存」试试"));
        diaryPage->m_diaryLocked = false;
        emit diary->commentReady(QStringLiteral("calm"), QStringLiteral("好"));
        QCOMPARE(label->text(), QStringLiteral("😌 平静：好"));
    }

    // Hiding the window forgets the diary unlock and locks it while the lock is on.
    void hidingTheWindowLocks()
    {
        config()->write(Core::Keys::diaryPassHash, DiaryPage::diaryPasswordHash(QStringLiteral("pw")));
        config()->write(Core::Keys::diaryLockOn, true);
        page()->m_diaryUnlocked = true;
        window()->hide();
        QVERIFY(!page()->m_diaryUnlocked && page()->m_diaryLocked);
    }
};

MB_TEST_MAIN(DiaryPageTest)
#include "DiaryPageTest.moc"
