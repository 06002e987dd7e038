#include "ui/SaveImage.h"

#include "core/Clock.h"
#include "core/FileIo.h"
#include "ui/Toast.h"
#include "ui/UiTexts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
SaveFileChooser& chooser()
{
    static SaveFileChooser current;
    return current;
}
} // namespace

void setSaveFileChooser(SaveFileChooser c)
{
    chooser() = std::move(c);
}

void saveImageWithDialog(QWidget* parent, const QByteArray& bytes, const QString& suggestedName)
{
    if (bytes.isEmpty())
        return;
    const QString base = suggestedName.isEmpty() ? QString::fromUtf8(Texts::SaveImageDefaultName) : suggestedName;
    const QString proposed = QDir::homePath() + QLatin1Char('/') + base + QLatin1Char('_')
                             + Core::Clock::now().toString(QStringLiteral("yyyyMMdd_hhmmss")) + QStringLiteral(".png");
    const QString caption = QString::fromUtf8(Texts::SaveImageCaption);
    const QString filter = QString::fromUtf8(Texts::SaveImageFilter);
    const QString path = chooser() ? chooser()(parent, caption, proposed, filter)
                                   : QFileDialog::getSaveFileName(parent, caption, proposed, filter);
    if (path.isEmpty())
        return;
    QString error;
    if (Core::FileIo::writeFileAtomic(path, bytes, Core::FileIo::kNotReadBack, &error))
        showToast(parent, QString::fromUtf8(Texts::SaveImageDone).arg(QFileInfo(path).fileName()), true);
    else
        showToast(parent, QString::fromUtf8(Texts::SaveImageFailed).arg(error), false);
}
