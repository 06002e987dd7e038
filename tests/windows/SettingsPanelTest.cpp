#include "windows/HotkeyPage.h"
#include "windows/SettingsDialogs.h"
#include "windows/SettingsPanel.h"
#include "windows/SettingsRules.h"
#include "windows/ShopWindow.h"

#include "animation/SoundServer.h"
#include "companion/WallpaperCatalog.h"
#include "content/GalleryStore.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/ResourceFolders.h"
#include "effects/EffectsTexts.h"
#include "effects/ReminderSound.h"
#include "effects/WavWriter.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/TestProfile.h"
#include "tools/ReminderManager.h"
#include "ui/PanelBackgroundPainter.h"
#include "windows/WindowsTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QAbstractButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Test::boxTextOf;

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString writePicture(const QString& path, QColor color, QSize size = QSize(64, 40))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    image.save(path);
    return path;
}

// Types text key by key, as keyClicks does for Latin-1 only.
void typeText(QWidget* widget, const QString& typed)
{
    for (const QChar ch : typed) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QPushButton* buttonNamed(QWidget* root, const QString& label)
{
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

} // namespace

class SettingsPanelTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    QPointer<SettingsPanel> m_panel;

    static Core::ConfigManager* config() { return Core::ConfigManager::instance(); }

    SettingsPanel* openPanel()
    {
        m_panel = new SettingsPanel;
        m_panel->show();
        return m_panel;
    }
    template<class T>
    T* child(const char* name)
    {
        T* found = m_panel->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qWarning("no child %s", name);
        return found;
    }
    static void answerFile(const QString& path)
    {
        SettingsDialogs::setOpenFile([path](QWidget*, const QString&, const QString&, const QString&) { return path; });
    }
    QString pictureFile(const char* name, QColor color, QSize size = QSize(64, 40))
    {
        return writePicture(m_profile->root() + QLatin1Char('/') + QLatin1String(name), color, size);
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        WallpaperCatalog::reload();
    }
    void cleanup()
    {
        delete m_panel;
        delete ShopWindow::current();
        SettingsDialogs::setOpenFile({});
        SettingsDialogs::setPickColor({});
        m_profile.reset();
        WallpaperCatalog::reload();
    }

    void roomPaddingRoundsHalvesUp()
    {
        const struct {
            int widest, width, space, spaces;
        } cases[] = {{100, 100, 5, 0}, {100, 88, 5, 2}, {100, 87, 5, 3}, {100, 90, 4, 3}, {80, 100, 5, 0}, {10, 0, 0, 10}};
        for (const auto& c : cases)
            QCOMPARE(SettingsRules::roomPaddingSpaces(c.widest, c.width, c.space), c.spaces);
    }

    void buildingAndClosingWriteNothing()
    {
        m_profile->writeIni(QStringLiteral("[Character]\nName=Pip\nHomeMode=1\n[Bubble]\nFontFamily=Gone Font\nTextColor=#123456\n"
                                           "[Skin]\nBackground=grey_nest\nWallpaper=rain_blue\nWallpaperVeil=150\n"
                                           "[Reminder]\nScenario=2\nSoundFile=gone.wav\n"
                                           "[System]\nAutoStart=true\n[AI]\nModel=m1\nEndpoint=\n[Hotkey]\n"
                                           "calc=\"3,75\"\nEnabled=false\n[Invite]\nMyCode=AB12CD\nPending=3\n"));
        config()->save();
        const QByteArray before = fileBytes(m_profile->iniPath());
        openPanel();
        // Nothing may be written in this spell, nor in the one after the close.
        QTest::qWait(50);
        QCOMPARE(fileBytes(m_profile->iniPath()), before);
        m_panel->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_panel);
        QTest::qWait(50);
        QCOMPARE(fileBytes(m_profile->iniPath()), before);
    }

    void navigationShowsThePageOfItsRow()
    {
        openPanel();
        auto* nav = child<QListWidget>("settingsNav");
        QVERIFY(nav);
        QStringList rows;
        for (int i = 0; i < nav->count(); ++i)
            rows << nav->item(i)->text();
        QCOMPARE(rows, (QStringList{u("角色设置"), u("系统设置"), u("天气设置"), u("提醒中心"), u("快捷键"), u("AI"),
                                    u("关于")}));
        auto* stack = m_panel->findChild<QStackedWidget*>();
        QCOMPARE(stack->currentIndex(), 0);
        nav->setCurrentRow(6);
        QCOMPARE(stack->currentIndex(), 6);
        nav->setCurrentRow(3);
        QVERIFY(stack->currentWidget()->findChild<QComboBox*>(QStringLiteral("reminderScenario")));
    }

    void navStyleAndVeilFollowTheSkin()
    {
        // A black picture under the veil shows the veil's own alpha as grey.
        config()->setWallpaperVeil(130);
        QString own;
        QVERIFY(WallpaperCatalog::addUserWallpaper(pictureFile("black.png", Qt::black, QSize(1600, 1000)), &own));
        SettingsPanel* first = openPanel();
        auto* second = new SettingsPanel;
        second->show();
        auto* nav = child<QListWidget>("settingsNav");
        QVERIFY(nav->styleSheet().contains(QStringLiteral("background: #f7f7f7")));
        QVERIFY(nav->styleSheet().contains(QStringLiteral("#efefef")));
        QVERIFY(QTest::qWaitForWindowExposed(first));
        nav->setCurrentRow(3);   // a page with empty room at the bottom

        const auto emptyPixel = [](QWidget* panel) { return panel->grab().toImage().pixelColor(300, 590); };
        QCOMPARE(emptyPixel(first), first->palette().color(QPalette::Window));

        QVERIFY(QTest::qWaitForWindowExposed(second));
        // The paints of the first show pass in this spell, so the counters see only the wallpaper's.
        QTest::qWait(20);
        PaintCounter firstPaints(first), secondPaints(second);
        config()->setWallpaper(own);
        QTRY_VERIFY(firstPaints.paints > 0 && secondPaints.paints > 0);
        for (SettingsPanel* panel : {first, second}) {
            const QString sheet = panel->findChild<QListWidget*>(QStringLiteral("settingsNav"))->styleSheet();
            QVERIFY(sheet.contains(QStringLiteral("rgba(255,255,255,186)")));
            QVERIFY(sheet.contains(QStringLiteral("rgba(239,239,239,220)")));
        }
        QVERIFY(qAbs(emptyPixel(first).red() - 150) <= 2);

        config()->setWallpaper(QStringLiteral("dusk_rose"));   // a plain gradient
        QImage plain(first->size(), QImage::Format_RGB32);
        QPainter painter(&plain);
        paintSkinBackground(painter, plain.rect(), currentPanelSkin());
        painter.fillRect(plain.rect(), QColor(255, 255, 255, 90));
        painter.end();
        const QColor expected = plain.pixelColor(300, 590);
        const QColor veiled = emptyPixel(first);
        QVERIFY2(qAbs(veiled.green() - expected.green()) <= 2 && qAbs(veiled.blue() - expected.blue()) <= 2,
                 qPrintable(veiled.name() + QLatin1Char(' ') + expected.name()));
        delete second;
    }

    void keyPressesGoToTheCaptureOnlyWhileCapturing()
    {
        openPanel();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(!m_panel->eventFilter(m_panel, &press));
        m_panel->m_hotkeyPage->m_capturing = true;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_K, Qt::NoModifier);
        QVERIFY(!m_panel->eventFilter(m_panel, &release));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QVERIFY(m_panel->eventFilter(m_panel, &escape));
        QVERIFY(!m_panel->m_hotkeyPage->m_capturing);
    }

    void nameIsStoredTrimmedOnEveryKeystroke()
    {
        openPanel();
        QSignalSpy named(config(), &Core::ConfigManager::petNameChanged);
        auto* name = child<QLineEdit>("petNameEdit");
        typeText(name, u("  小栗  "));
        QCOMPARE(named.count(), 6);
        QCOMPARE(named.at(1).at(0).toString(), QString());
        QCOMPARE(named.last().at(0).toString(), u("小栗"));
        QCOMPARE(config()->read(Core::Keys::petName), u("小栗"));
        QCOMPARE(name->text(), u("  小栗  "));
    }

    void fontListKeepsAMissingFamilyAndPreviewsWithoutWriting()
    {
        m_profile->plant().set(Core::Keys::bubbleFontFamily, QStringLiteral("Gone Font"));
        config()->save();
        openPanel();
        auto* fonts = child<QComboBox>("bubbleFontList");
        QCOMPARE(fonts->itemText(0), QStringLiteral("Microsoft YaHei"));
        QCOMPARE(fonts->findText(QStringLiteral("Microsoft YaHei")), 0);
        QCOMPARE(fonts->itemText(fonts->count() - 1), QStringLiteral("Gone Font"));
        QCOMPARE(fonts->findText(QStringLiteral("Gone Font")), fonts->count() - 1);
        QCOMPARE(fonts->currentText(), QStringLiteral("Gone Font"));

        const QByteArray before = fileBytes(m_profile->iniPath());
        auto* preview = child<QLabel>("bubbleFontPreview");
        QVERIFY(!preview->isVisible());
        emit fonts->activated(fonts->currentIndex());
        QVERIFY(preview->isVisible());
        QVERIFY(preview->styleSheet().contains(QStringLiteral("Gone Font")));
        // The preview may write nothing in this spell.
        QTest::qWait(20);
        QCOMPARE(fileBytes(m_profile->iniPath()), before);

        fonts->setCurrentIndex(0);
        QCOMPARE(config()->read(Core::Keys::bubbleFontFamily), QStringLiteral("Microsoft YaHei"));
    }

    void bubblePictureAndStrength()
    {
        openPanel();
        auto* thumbnail = child<QLabel>("bubbleThumbnail");
        auto* strength = child<QSlider>("bubbleStrength");
        auto* percent = child<QLabel>("bubbleStrengthPercent");
        QPushButton* restore = buttonNamed(m_panel, u("恢复默认"));
        QCOMPARE(thumbnail->text(), u("—"));
        QVERIFY(!restore->isEnabled() && !strength->isEnabled() && !percent->isEnabled());
        QCOMPARE(percent->text(), QStringLiteral("70%"));

        QPushButton* import = buttonNamed(m_panel, u("导入图片…"));
        const QString garbage = m_profile->root() + QStringLiteral("/bad.png");
        QFile bad(garbage);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
        bad.close();
        answerFile(garbage);
        QCOMPARE(boxTextOf([import] { import->click(); }), u("这张图读不出来，换一张试试"));
        QVERIFY(!config()->bubbleBgImage());
        QCOMPARE(thumbnail->text(), u("—"));

        answerFile(pictureFile("bubble.png", QColor(200, 120, 60)));
        import->click();
        QVERIFY(config()->bubbleBgImage());
        QVERIFY(!thumbnail->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(restore->isEnabled() && strength->isEnabled() && percent->isEnabled());

        strength->setFocus();
        QTest::keyClick(strength, Qt::Key_Left);
        QCOMPARE(config()->read(Core::Keys::bubbleBgDensity), 65);
        QTest::keyClick(strength, Qt::Key_Right);
        QCOMPARE(config()->read(Core::Keys::bubbleBgDensity), 70);

        QSignalSpy moved(strength, &QSlider::valueChanged);
        strength->setSliderDown(true);
        for (int value : {60, 45, 30})
            strength->setSliderPosition(value);
        QCOMPARE(moved.count(), 3);
        QCOMPARE(percent->text(), QStringLiteral("30%"));
        QCOMPARE(config()->read(Core::Keys::bubbleBgDensity), 70);
        strength->setSliderDown(false);
        QCOMPARE(config()->read(Core::Keys::bubbleBgDensity), 30);

        restore->click();
        QVERIFY(!config()->bubbleBgImage());
        QCOMPARE(thumbnail->text(), u("—"));
        QVERIFY(!strength->isEnabled());
    }

    void textColourButton()
    {
        openPanel();
        auto* button = child<QPushButton>("bubbleTextColor");
        QPushButton* automatic = buttonNamed(m_panel, u("恢复自动"));
        QCOMPARE(button->text(), u("默认"));
        QVERIFY(!automatic->isEnabled());

        QColor offered;
        const struct {
            QColor chosen;
            const char* textColour;
        } cases[] = {{QColor(255, 255, 0), "#222222"}, {QColor(0, 0, 128), "#ffffff"}};
        for (const auto& c : cases) {
            SettingsDialogs::setPickColor([&offered, c](const QColor& initial, const QString&) {
                offered = initial;
                return c.chosen;
            });
            button->click();
            QCOMPARE(config()->read(Core::Keys::bubbleTextColor), c.chosen.name());
            QCOMPARE(button->text(), c.chosen.name());
            QVERIFY2(button->styleSheet().contains(QStringLiteral("color: ") + QLatin1String(c.textColour)),
                     qPrintable(button->styleSheet()));
        }
        QCOMPARE(offered, QColor(255, 255, 0));   // the second pick starts at the stored colour
        QVERIFY(automatic->isEnabled());

        SettingsDialogs::setPickColor([](const QColor&, const QString&) { return QColor(); });
        button->click();
        QCOMPARE(config()->read(Core::Keys::bubbleTextColor), QStringLiteral("#000080"));

        automatic->click();
        config()->save();
        QVERIFY(!fileBytes(m_profile->iniPath()).contains("TextColor"));
        QCOMPARE(button->text(), u("默认"));
        QVERIFY(!automatic->isEnabled());
    }

    void lockedRoomLeadsToTheShopAndUnlockedPicturesAreListed()
    {
        Core::GalleryItem spring;
        spring.id = QStringLiteral("g_spring");
        spring.name = QStringLiteral("<b>春</b>");
        Core::GalleryItem locked;
        locked.id = QStringLiteral("g_locked");
        Core::GalleryItem unnamed;
        unnamed.id = QStringLiteral("g_unnamed");
        Core::GalleryStore::instance()->setCatalog({spring, locked, unnamed});
        config()->setStored(Core::Keys::unlockedGalleryIds,
                            QStringList{QStringLiteral("g_unnamed"), QStringLiteral("g_spring")});
        config()->setSkinBackground(QStringLiteral("grey_nest"));
        openPanel();
        auto* rooms = child<QComboBox>("roomList");
        QVERIFY(child<QPushButton>("roomShopButton"));

        QStringList texts;
        for (int i = 0; i < rooms->count(); ++i)
            texts << rooms->itemText(i);
        QCOMPARE(texts.first(), u("无背景（透明）"));
        QCOMPARE(texts.mid(texts.size() - 3),
                 (QStringList{u("—— 已解锁插画 ——"), QStringLiteral("<b>春</b>"), QStringLiteral("g_unnamed")}));
        QCOMPARE(rooms->currentData().toString(), QStringLiteral("grey_nest"));
        const int bedroom = rooms->findData(QStringLiteral("warm_bedroom"));
        QVERIFY(rooms->itemText(bedroom).endsWith(u("——未解锁，去商城购买")));
        QVERIFY(rooms->itemText(rooms->currentIndex()).endsWith(u("——已经解锁")));

        rooms->setCurrentIndex(bedroom);
        QVERIFY(ShopWindow::current());
        QCOMPARE(ShopWindow::current()->requestedProduct(), QStringLiteral("room_skin_wool"));
        QCOMPARE(rooms->currentData().toString(), QStringLiteral("grey_nest"));
        QCOMPARE(config()->read(Core::Keys::skinBackground), QStringLiteral("grey_nest"));

        QSignalSpy changed(config(), &Core::ConfigManager::skinBackgroundChanged);
        rooms->setCurrentIndex(rooms->findData(QStringLiteral("gallery:g_spring")));
        QCOMPARE(config()->read(Core::Keys::skinBackground), QStringLiteral("gallery:g_spring"));
        QCOMPARE(changed.count(), 1);

        config()->addOwnedSkin(QStringLiteral("warm_bedroom"));
        config()->addOwnedSkin(QStringLiteral("hillside_cottage_1"));
        delete m_panel;
        openPanel();
        QVERIFY(!child<QPushButton>("roomShopButton"));
        QCOMPARE(child<QComboBox>("roomList")->currentData().toString(), QStringLiteral("gallery:g_spring"));
    }

    void wallpaperListImportsAndDeletesOwnPictures()
    {
        const QString manifest =
            Core::ResourceFolders::downloadedRoot() + QStringLiteral("/wallpapers/manifest.json");
        QDir().mkpath(QFileInfo(manifest).absolutePath());
        QFile file(manifest);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"wallpapers":[{"id":"paid_sea","name":"Sea","points":50}]})");
        file.close();
        Test::FakeClock clock;
        QString first;
        QVERIFY(WallpaperCatalog::addUserWallpaper(pictureFile("mine.png", Qt::darkGreen), &first));
        config()->setWallpaper(first);
        openPanel();
        auto* list = child<QComboBox>("wallpaperList");
        auto* remove = child<QPushButton>("wallpaperDelete");
        QCOMPARE(list->currentData().toString(), first);
        QVERIFY(remove->isEnabled());
        const int paid = list->findData(QStringLiteral("paid_sea"));
        QCOMPARE(list->itemText(paid), u("Sea（去商城解锁）"));
        QVERIFY(!(list->model()->flags(list->model()->index(paid, 0)) & Qt::ItemIsEnabled));

        list->setCurrentIndex(list->findData(QStringLiteral("ink_paper")));
        QCOMPARE(config()->read(Core::Keys::wallpaper), QStringLiteral("ink_paper"));
        QVERIFY(!remove->isEnabled());

        QPushButton* import = buttonNamed(m_panel, u("导入本地图片…"));
        answerFile(pictureFile("more.png", Qt::darkBlue));
        for (int i = 1; i < WallpaperCatalog::maxUserWallpapers(); ++i)
            import->click();
        const QString newest = config()->read(Core::Keys::wallpaper);
        QCOMPARE(list->currentData().toString(), newest);
        QVERIFY(WallpaperCatalog::find(newest)->user);
        QVERIFY(remove->isEnabled());
        const int entries = list->count();
        QCOMPARE(boxTextOf([import] { import->click(); }), u("自定义背景最多 8 张。请先删掉一张再导入。"));
        QCOMPARE(list->count(), entries);
        QCOMPARE(config()->read(Core::Keys::wallpaper), newest);

        QSignalSpy changed(config(), &Core::ConfigManager::wallpaperChanged);
        QCOMPARE(boxTextOf([remove] { remove->click(); }, QMessageBox::No).left(4), u("删掉背景"));
        QVERIFY(WallpaperCatalog::find(newest));
        boxTextOf([remove] { remove->click(); }, QMessageBox::Yes);
        QCOMPARE(config()->read(Core::Keys::wallpaper), QString());
        QCOMPARE(changed.count(), 1);
        QVERIFY(!WallpaperCatalog::find(newest));
        QCOMPARE(list->count(), entries - 1);
        QCOMPARE(list->currentText(), u("无壁纸"));
        QVERIFY(!remove->isEnabled());
    }

    void veilSliderWritesThroughAndShowsPercent()
    {
        openPanel();
        auto* veil = child<QSlider>("veilSlider");
        auto* percent = child<QLabel>("veilPercent");
        QCOMPARE(percent->text(), QStringLiteral("51%"));
        QSignalSpy changed(config(), &Core::ConfigManager::wallpaperChanged);
        veil->setSliderDown(true);
        const QList<QPair<int, QString>> cases{{102, "40%"}, {191, "75%"}, {130, "51%"}};
        for (const auto& [value, shown] : cases) {
            veil->setSliderPosition(value);
            QCOMPARE(config()->read(Core::Keys::wallpaperVeil), value);
            QCOMPARE(percent->text(), shown);
        }
        QCOMPARE(changed.count(), 3);
    }

    void reminderSectionsAndScenarios()
    {
        openPanel();
        const QList<QToolButton*> sections = m_panel->findChildren<QToolButton*>(QStringLiteral("reminderSection"));
        QCOMPARE(sections.size(), 4);
        for (QToolButton* section : sections)
            QVERIFY(!section->isChecked());
        QCOMPARE(sections.at(2)->text(), u(" 日期提醒"));
        auto* birthday = child<QDateEdit>("reminderDate_Birthday");
        QVERIFY(!birthday->isVisible());
        m_panel->findChild<QListWidget*>(QStringLiteral("settingsNav"))->setCurrentRow(3);
        sections.at(2)->click();
        QVERIFY(birthday->isVisible());
        QCOMPARE(sections.at(2)->arrowType(), Qt::DownArrow);
        QCOMPARE(birthday->date(), Core::Clock::today());

        auto* scenario = child<QComboBox>("reminderScenario");
        scenario->setCurrentIndex(4);
        QVERIFY(!config()->has(Core::Keys::reminderScenario));
        scenario->setCurrentIndex(3);
        QCOMPARE(config()->read(Core::Keys::reminderScenario), 3);
        for (const QString& kind : SettingsRules::scenarioKinds()) {
            const bool on = kind == QLatin1String("Sleep");
            QCOMPARE(config()->read(Core::Keys::reminderItemEnabled.at(kind, !on)), on);
            QCOMPARE(child<QCheckBox>(qPrintable(QStringLiteral("reminderEnabled_") + kind))->isChecked(), on);
        }
        QVERIFY(!config()->has(Core::Keys::reminderItemEnabled.at(QStringLiteral("EyeCare"))));
        QVERIFY(!config()->has(Core::Keys::reminderDate.at(QStringLiteral("Birthday"))));

        child<QCheckBox>("reminderEnabled_EyeCare")->click();
        QCOMPARE(config()->read(Core::Keys::reminderItemEnabled.at(QStringLiteral("EyeCare"), false)), true);
        QCOMPARE(config()->read(Core::Keys::reminderScenario), 4);
        QCOMPARE(scenario->currentIndex(), 3);
    }

    void treatmentSection()
    {
        config()->write(Core::Keys::sickCareEnabled, true);
        openPanel();
        auto* times = child<QLineEdit>("sickCareTimes");
        typeText(times, u("08:00，12:30 18:00, 25:00"));
        QCOMPARE(config()->read(Core::Keys::sickCareTimes),
                 (QStringList{QStringLiteral("08:00"), QStringLiteral("12:30"), QStringLiteral("18:00")}));
        QCOMPARE(times->text(), u("08:00，12:30 18:00, 25:00"));
        times->selectAll();
        QTest::keyClick(times, Qt::Key_Delete);
        QCOMPARE(config()->read(Core::Keys::sickCareTimes), QStringList());

        auto* action = child<QLineEdit>("sickCareAction");
        action->selectAll();
        typeText(action, u(" 热敷 "));
        QCOMPARE(config()->read(Core::Keys::sickCareAction), u("热敷"));

        QSignalSpy said(Core::ReminderManager::instance(), &Core::ReminderManager::reminderReady);
        auto* careOn = child<QCheckBox>("sickCareEnabled");
        careOn->setChecked(false);
        QCOMPARE(said.count(), 1);
        QVERIFY(!config()->read(Core::Keys::sickCareEnabled));
        careOn->setChecked(true);
        QCOMPARE(said.count(), 1);
    }

    void reminderSoundRow()
    {
        config()->write(Core::Keys::audioEnabled, false);
        const QString stored = Desktop::ReminderSound::storedFilePath(QStringLiteral("kept.wav"));
        QFile kept(stored);
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.close();
        // The stored copy goes by the name of the file the user picked, where one is known.
        const struct {
            const char* name;
            QString picked;
            QString shown;
        } labels[] = {{"", QString(), u("内置提示音")},
                      {"", u("铃声.mp3"), u("内置提示音")},
                      {"kept.wav", QString(), QStringLiteral("kept.wav")},
                      {"kept.wav", u("铃声.mp3"), u("铃声.mp3")},
                      {"gone.wav", QString(), u("gone.wav（文件缺失，将用内置）")},
                      {"gone.wav", u("铃声.mp3"), u("铃声.mp3（文件缺失，将用内置）")}};
        for (const auto& c : labels) {
            config()->write(Core::Keys::reminderSoundFile, QString::fromLatin1(c.name));
            config()->write(Core::Keys::reminderSoundName, c.picked);
            openPanel();
            QCOMPARE(child<QLabel>("reminderSoundName")->text(), c.shown);
            delete m_panel;
        }

        openPanel();
        auto* enabled = child<QCheckBox>("reminderSoundEnabled");
        auto* choose = child<QPushButton>("reminderSoundChoose");
        auto* listen = child<QPushButton>("reminderSoundPreview");
        QVERIFY(!choose->isEnabled() && !listen->isEnabled());
        enabled->click();
        QVERIFY(config()->read(Core::Keys::reminderSoundEnabled));
        QVERIFY(choose->isEnabled() && listen->isEnabled());

        answerFile(m_profile->root() + QStringLiteral("/missing.wav"));
        const QString failed = boxTextOf([choose] { choose->click(); });
        QVERIFY2(failed.startsWith(u("无法导入这个文件：")) && failed.size() > 10, qPrintable(failed));
        QCOMPARE(config()->read(Core::Keys::reminderSoundFile), QStringLiteral("gone.wav"));

        // Only a file that is sound and has loaded once takes the stored sound's place.
        const QString keptName = QStringLiteral("reminder_sound.wav");
        const QByteArray keptBytes = Desktop::wavHeader(2) + QByteArray(2, '\1');
        Core::FileIo::writeFileAtomic(Desktop::ReminderSound::storedFilePath(keptName), keptBytes);
        config()->write(Core::Keys::reminderSoundFile, keptName);
        const auto keptAsItWas = [&] {
            return config()->read(Core::Keys::reminderSoundFile) == keptName
                   && Core::FileIo::readFile(Desktop::ReminderSound::storedFilePath(keptName)).data == keptBytes;
        };
        const QString notes = m_profile->root() + QStringLiteral("/notes.mp3");
        Core::FileIo::writeFileAtomic(notes, u("周五交报告").toUtf8());
        answerFile(notes);
        QCOMPARE(boxTextOf([choose] { choose->click(); }),
                 u("无法导入这个文件：") + u(Texts::ReminderImportNotAudio));
        QVERIFY(keptAsItWas());

        // A loaded machine may take seconds to ready the player; the watchdog's own time is tested
        // beside the sound.
        Desktop::ReminderSound::instance()->setTimeoutsForTests(10000, 10000);
        const auto watchdogAsItWas = qScopeGuard([] { Desktop::ReminderSound::instance()->setTimeoutsForTests(10000, 3000); });
        const QString broken = m_profile->root() + QStringLiteral("/broken.wav");
        Core::FileIo::writeFileAtomic(broken, QByteArray("RIFF\x24\0\0\0WAVE", 12).leftJustified(400, 'x'));
        answerFile(broken);
        {
            const Test::BoxWatch boxes;
            choose->click();
            QTRY_VERIFY_WITH_TIMEOUT(!boxes.texts().isEmpty(), 15000);
            QCOMPARE(boxes.texts(), QStringList{u(Texts::SettingsSoundCandidateFailed)});
        }
        QVERIFY(keptAsItWas());

        const QString source = m_profile->root() + QStringLiteral("/ding.wav");
        const std::vector<double> tone(4410, 0.2);
        QVERIFY(Desktop::writeWavSamples(source, tone.data(), qint64(tone.size())));
        answerFile(source);
        {
            const Test::BoxWatch boxes;
            choose->click();
            QTRY_VERIFY_WITH_TIMEOUT(!boxes.texts().isEmpty()
                                         || Core::FileIo::readFile(Desktop::ReminderSound::storedFilePath(keptName)).data
                                                == Core::FileIo::readFile(source).data,
                                     15000);
            QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
        }
        QCOMPARE(config()->read(Core::Keys::reminderSoundFile), keptName);
        QVERIFY(enabled->isChecked());
        QCOMPARE(child<QLabel>("reminderSoundName")->text(), QStringLiteral("ding.wav"));
        delete m_panel;
        openPanel();
        QCOMPARE(child<QLabel>("reminderSoundName")->text(), QStringLiteral("ding.wav"));

        const QString shown = boxTextOf([] { emit Desktop::ReminderSound::instance()->playbackError(QStringLiteral("no codec")); });
        QCOMPARE(shown, u("自定义提醒音放不出来，已改用内置提示音。"));
    }

    // Without a sound server a real sound file cannot load, yet it is what the user chose: it is
    // stored on its checks alone, in place of the sound before, and one line says when it sounds.
    void aSoundChosenWithoutASoundServerIsStored()
    {
        Desktop::SoundServer::setProbe([] { return false; });
        const auto serverAsItWas = qScopeGuard([] { Desktop::SoundServer::setProbe({}); });
        config()->write(Core::Keys::reminderSoundEnabled, true);
        const QString keptName = QStringLiteral("reminder_sound.wav");
        const QString keptPath = Desktop::ReminderSound::storedFilePath(keptName);
        Core::FileIo::writeFileAtomic(keptPath, Desktop::wavHeader(2) + QByteArray(2, '\1'));
        config()->write(Core::Keys::reminderSoundFile, keptName);
        openPanel();
        auto* choose = child<QPushButton>("reminderSoundChoose");

        const QString notes = m_profile->root() + QStringLiteral("/notes.wav");
        Core::FileIo::writeFileAtomic(notes, u("周五交报告").toUtf8());
        answerFile(notes);
        QCOMPARE(boxTextOf([choose] { choose->click(); }), u("无法导入这个文件：") + u(Texts::ReminderImportNotAudio));

        const QString source = m_profile->root() + QStringLiteral("/ding.wav");
        const std::vector<double> tone(4410, 0.2);
        QVERIFY(Desktop::writeWavSamples(source, tone.data(), qint64(tone.size())));
        answerFile(source);
        QCOMPARE(boxTextOf([choose] { choose->click(); }), u(Texts::SettingsSoundTaken) + u(Texts::SettingsSoundNoServer));
        QCOMPARE(Core::FileIo::readFile(keptPath).data, Core::FileIo::readFile(source).data);
        QCOMPARE(config()->read(Core::Keys::reminderSoundFile), keptName);
        QCOMPARE(child<QLabel>("reminderSoundName")->text(), QStringLiteral("ding.wav"));

        // Listening to it says the same, instead of nothing at all.
        auto* listen = child<QPushButton>("reminderSoundPreview");
        QCOMPARE(boxTextOf([listen] { listen->click(); }), u(Texts::SettingsSoundNoServer));
    }
};

MB_TEST_MAIN(SettingsPanelTest)
#include "SettingsPanelTest.moc"
