#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class QTimer;

namespace Ui {

// The floating card of an urgent official announcement beside the pet: title, a label for its
// type, an optional picture to preview or save, and the text (plain text). Hides itself after the
// auto-hide time unless the mouse rests on it; hiding keeps it for the next announcement.
class AnnounceCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr int PictureWidth = 260;

    AnnounceCard();

    // The card is sized to its content; a text taller than `maxTextHeight` is cut at its end with "…".
    void setAnnouncement(const QString& title, const QString& type, const QString& text, const QByteArray& imageBytes,
                         int maxTextHeight = QWIDGETSIZE_MAX);
    // Below 1: no auto-hide.
    void setAutoHide(int ms);

    // The label text of a type ("节日", "紧急", "公告" or "活动").
    static QString typeLabel(const QString& type);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void rebuild();

    QString m_title;
    QString m_type;
    QString m_text;
    QByteArray m_imageBytes;
    int m_maxTextHeight = QWIDGETSIZE_MAX;
    int m_autoHideMs = 0;
    QTimer* m_hideTimer = nullptr;
    QWidget* m_root = nullptr;
};

} // namespace Ui
