// The update walk: the about page's check, installer download and downloaded state against the
// server the developer names, photographed, with only the walk's own download removed afterwards.
#include "selftest/EarlyWalks.h"
#include "selftest/SpikeSteps.h"

#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"
#include "core/ServerAddress.h"
#include "core/Texts.h"
#include "windows/InstallerUpdate.h"
#include "windows/SettingsPanel.h"
#include "windows/WindowsTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

using Texts::text;

namespace {

constexpr int AboutRow = 6;
constexpr int FirstStepMs = 600;
constexpr int CheckDeadlineMs = 8000;
constexpr int DownloadDeadlineMs = 20000;
constexpr int RecheckMs = 2500;
constexpr int QuitMs = 200;
// Offered only when the page shows no newer version.
constexpr char OwnVersion[] = "1.5.2";

void log(const QString& line)
{
    logInfo(LogCategory::SpikeUpdate, line);
}

struct Walk
{
    QPointer<QWidget> page;
    QPointer<SettingsPanel> window;
    QString expected = text(Texts::AboutReady);
    // Installers already in the download folder when the walk began: never the walk's to delete.
    QSet<QString> presentAtStart;
    QString installer;
};

QPushButton* firstVisibleButton(QWidget* root, const char* label)
{
    if (!root)
        return nullptr;
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (button->isVisible() && button->text() == text(label))
            return button;
    }
    return nullptr;
}

QString statusText(QWidget* page, const QString& needle)
{
    if (!page)
        return QString();
    // The check's own outcomes count too, so a run that never gets an offer says why.
    const QStringList states{text(Texts::AboutDownloading), text(Texts::AboutDownloadFailed),
                             text(Texts::AboutUpToDate), text(Texts::AboutNotConfigured),
                             text(Texts::AboutCheckFailed)};
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->text().contains(needle) || states.contains(label->text()))
            return label->text();
    }
    return QString();
}

// The version in the page's "latest version" title; empty when it shows none.
QString offeredVersion(QWidget* page)
{
    const QString prefix = text(Texts::AboutLatest).section(QStringLiteral("%1"), 0, 0);
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->text().startsWith(prefix) && label->text().size() > prefix.size())
            return label->text().mid(prefix.size());
    }
    return QString();
}

QString installerName(const QString& path)
{
    return QFileInfo(path).fileName();
}

QSet<QString> installersPresent()
{
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    const QStringList names = folder.entryList({QStringLiteral("MossBellSetup_*.exe")}, QDir::Files);
    return QSet<QString>(names.begin(), names.end());
}

int flag(bool on)
{
    return on ? 1 : 0;
}

void savePicture(QWidget* window, const char* name)
{
    if (window)
        window->grab().save(SelfTest::outputPath(QString::fromLatin1(name)), "PNG");
}

void recheck(const std::shared_ptr<Walk>& walk)
{
    savePicture(walk->window, "update_recheck.png");
    log(QStringLiteral("step3 recheck status=[%1] installBtn=%2 folderBtn=%3")
            .arg(statusText(walk->page, walk->expected))
            .arg(flag(firstVisibleButton(walk->page, Texts::AboutInstall)))
            .arg(flag(firstVisibleButton(walk->page, Texts::AboutOpenFolder))));
    const QString path = walk->installer;
    if (!path.isEmpty() && QFileInfo::exists(path) && !walk->presentAtStart.contains(installerName(path))) {
        const bool removed = QFile::remove(path);
        log(QStringLiteral("cleanup removed=%1 %2").arg(flag(removed)).arg(path));
    }
    QTimer::singleShot(QuitMs, QCoreApplication::instance(), &QCoreApplication::quit);
}

void downloaded(const std::shared_ptr<Walk>& walk, bool done)
{
    QString version = walk->page ? offeredVersion(walk->page) : QString();
    if (version.isEmpty())
        version = QString::fromLatin1(OwnVersion);
    walk->installer = InstallerUpdate::setupFilePath(version);
    savePicture(walk->window, "update_downloaded.png");
    const QFileInfo file(walk->installer);
    log(QStringLiteral("step2 done=%1 status=[%2] path=%3 exists=%4 size=%5 folderBtn=%6")
            .arg(flag(done))
            .arg(statusText(walk->page, walk->expected), walk->installer)
            .arg(flag(file.exists()))
            .arg(file.exists() ? file.size() : qint64(0))
            .arg(flag(firstVisibleButton(walk->page, Texts::AboutOpenFolder))));
    spikeFindButtonByText(walk->page, text(Texts::AboutCheck));
    QTimer::singleShot(RecheckMs, [walk] { recheck(walk); });
}

void checked(const std::shared_ptr<Walk>& walk, bool held)
{
    log(QStringLiteral("step1 checked=%1 status=%2 btnUpdate=%3")
            .arg(flag(held))
            .arg(statusText(walk->page, walk->expected),
                 firstVisibleButton(walk->page, Texts::AboutUpdateNow) ? text(Texts::AboutUpdateNow)
                                                                       : QStringLiteral("<none>")));
    const int hits = spikeFindButtonByText(walk->page, text(Texts::AboutUpdateNow));
    log(QStringLiteral("step2 click %1 hits=%2").arg(text(Texts::AboutUpdateNow)).arg(hits));
    spikePollUntil(
        QCoreApplication::instance(), [walk] { return firstVisibleButton(walk->page, Texts::AboutInstall) != nullptr; },
        DownloadDeadlineMs, [walk](bool done) { downloaded(walk, done); });
}

void check(const std::shared_ptr<Walk>& walk)
{
    const int hits = spikeFindButtonByText(walk->page, text(Texts::AboutCheck));
    log(QStringLiteral("step1 click %1 hits=%2").arg(text(Texts::AboutCheck)).arg(hits));
    spikePollUntil(
        QCoreApplication::instance(), [walk] { return !statusText(walk->page, walk->expected).isEmpty(); },
        CheckDeadlineMs, [walk](bool held) { checked(walk, held); });
}

} // namespace

void spikeUpdate()
{
    const QString api = Env::text(Env::UpdateSpikeApi);
    ServerAddress::instance().setServerBaseUrl(api);
    log(QStringLiteral("api=%1").arg(api));

    auto walk = std::make_shared<Walk>();
    walk->presentAtStart = installersPresent();
    auto* window = new SettingsPanel(nullptr);
    window->show();
    walk->window = window;
    if (auto* nav = window->findChild<QListWidget*>(QStringLiteral("settingsNav")))
        nav->setCurrentRow(AboutRow);
    auto* pages = window->findChild<QStackedWidget*>();
    walk->page = pages ? pages->widget(AboutRow) : nullptr;
    if (!walk->page) {
        log(QStringLiteral("about page not found"));
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        return;
    }
    QTimer::singleShot(FirstStepMs, [walk] { check(walk); });
}
