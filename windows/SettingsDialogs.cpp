#include "windows/SettingsDialogs.h"

#include <QColorDialog>
#include <QFileDialog>

namespace SettingsDialogs {

namespace {
OpenFile& openFileAnswer()
{
    static OpenFile answer;
    return answer;
}
PickColor& pickColorAnswer()
{
    static PickColor answer;
    return answer;
}
} // namespace

QString openFile(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    if (openFileAnswer())
        return openFileAnswer()(parent, caption, folder, filter);
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QColor pickColor(const QColor& initial, const QString& title)
{
    if (pickColorAnswer())
        return pickColorAnswer()(initial, title);
    return QColorDialog::getColor(initial, nullptr, title);
}

void setOpenFile(OpenFile answer) { openFileAnswer() = std::move(answer); }
void setPickColor(PickColor answer) { pickColorAnswer() = std::move(answer); }

} // namespace SettingsDialogs
