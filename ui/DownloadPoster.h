#pragma once

#include <QImage>
#include <QString>

// The poster that shares the app itself: logo, name, description and a large QR code to the
// download page (or the no-link notice), on a canvas twice the logical size.
QImage paintDownloadPoster(const QString& link, int width, int height);
