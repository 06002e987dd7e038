#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

class QLabel;
class QPushButton;

// The window every share ends in: previews a poster or photo card and copies the picture or the
// download link to the clipboard. It sends nothing anywhere.
class ShareDialog : public QDialog
{
    Q_OBJECT
public:
    ShareDialog(const QImage& picture, const QString& title, const QString& link, QWidget* parent = nullptr);
    // The default form: shares the app itself with the download poster of the default link.
    explicit ShareDialog(QWidget* parent = nullptr);
    ~ShareDialog() override;

    // The server base address + "/download", with "?ref=" and the user's invite code when there
    // is one; empty without a server address.
    static QString defaultShareLink();
    // A new non-modal dialog over `parent`, deleted when closed; shown, raised and activated.
    static ShareDialog* showNew(const QImage& picture, const QString& title, const QString& link, QWidget* parent);

private:
    void setUpWindow(const QString& title);
    void buildUi();
    void showPicture(const QImage& picture);
    void setDefaultPoster(const QString& link);
    void copyPoster();
    void copyLink();
    // Shows `feedback` on the clicked button and puts `text` back 1500 ms later.
    void flashButton(const QString& feedback, const QString& text);

    QString link;
    QImage poster;
    QLabel* titleLabel = nullptr;
    QLabel* posterLabel = nullptr;
};
