#pragma once

#include <QWidget>

class QHBoxLayout;

// The about page: the version, the update check with the installer download, the invite box and
// share button, the legal links and the maker's details.
class AboutPage : public QWidget
{
    Q_OBJECT
public:
    explicit AboutPage(QWidget* parent = nullptr);

    // One built-in legal text in a modal dialog; a text that cannot be read shows its path.
    static void showLegalText(QWidget* parent, const QString& resource, const QString& title);

private:
    static QHBoxLayout* versionRow();
    // The invite box and the legal links (AboutPageInviteBox.cpp).
    QWidget* buildInviteBox();
    QHBoxLayout* legalLinks();
    void showShareDialog();
};
