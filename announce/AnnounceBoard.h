#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace Core {
struct AnnounceItem;
}

namespace Ui {

// The single window "公告栏" listing every stored official announcement, newest first. Rows that
// were unread when it was filled carry a red dot; filling it marks everything read. It shows the
// store as of its last fill and does not follow later changes.
class AnnounceBoard : public QDialog
{
    Q_OBJECT
public:
    // Refills and raises the open board, or opens one (deleted when closed).
    static void showBoard(QWidget* parent = nullptr);
    static void closeBoard();
    static AnnounceBoard* openBoard() { return s_open; }

    explicit AnnounceBoard(QWidget* parent = nullptr);

    void reload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildUi();
    QWidget* makeRow(const Core::AnnounceItem& item, bool expired);

    static QPointer<AnnounceBoard> s_open;

    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_list = nullptr;
    QLabel* m_empty = nullptr;
};

} // namespace Ui
