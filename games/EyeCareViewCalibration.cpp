#include "games/EyeCareView.h"

#include "command/ScreenScale.h"
#include "core/ConfigManager.h"
#include "games/CalibDialog.h"
#include "games/GamesTexts.h"

#include <QMessageBox>
#include <QPushButton>

#include <cmath>

void EyeCareView::onCalibClicked()
{
    double start = m_pxPerMm;
    if (computeOptotypeSizes(start, distanceCm(), chartHeight()).isEmpty())
        start = estimatePxPerMm();

    CalibDialog dialog(int(std::floor(start * CalibDialog::CardWidthMm + 0.5)), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const double p = dialog.pxPerMm();
    if (computeOptotypeSizes(p, distanceCm(), chartHeight()).isEmpty()) {
        QMessageBox::information(this, QString::fromUtf8(Texts::EyeCalibFirst), QString::fromUtf8(Texts::CalibTooCoarse),
                                 QMessageBox::Ok);
        return;
    }
    // An accepted calibration is the user's measurement, kept even in the eye-care self-test.
    m_pxPerMm = p;
    Core::ConfigManager::instance()->write(Core::Keys::eyeCarePxPerMm, p);
    m_calibButton->setText(QString::fromUtf8(Texts::EyeCalibAgain));
    refreshIntro();
}
