#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPoint;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

// One lap of the tools page's stopwatch, in whole seconds.
struct StopwatchLap
{
    int at = 0;      // elapsed when taken
    int split = 0;   // since the previous lap, or since the start
    QString label;   // "#1", "#2", ...
};

// The tools window's small tools: the tools bar with the built-in tools and the user's programs,
// over the stopwatch, the counter and the ruler launcher.
class ToolsPage : public QWidget
{
    Q_OBJECT
public:
    explicit ToolsPage(QWidget* parent = nullptr);

    // Rebuilds the bar's program buttons from the stored programs.
    void refreshToolsBar();

    // The tools bar's "add a tool" dialog, opened in `startDir`: the chosen file, or empty. Tests put
    // their own in place; an empty function restores the file dialog.
    using ToolFileChooser = std::function<QString(QWidget* parent, const QString& startDir)>;
    static void setToolFileChooser(ToolFileChooser chooser);

    // Seconds as "hh:mm:ss", the hours as wide as they need to be.
    static QString formatHms(int seconds);

private:
    QToolButton* makeCustomToolButton(const QString& name, const QString& path);
    void launchCustomTool(const QString& name, const QString& path);
    void addCustomTool();
    void showCustomToolMenu(const QString& name, const QPoint& pos);
    QWidget* buildStopwatchPage();
    QWidget* buildCounterPage();
    static QWidget* buildRulerLauncherPage();
    void toggleStopwatch();
    void onStopwatchTick();
    void resetStopwatch();
    void addLap();
    void updateLapInfo();
    void counterPlus();
    void counterMinus();
    void stepCounter(int step);
    void resetCounter();

    QFrame* m_toolsBar = nullptr;
    QHBoxLayout* m_toolsBarLayout = nullptr;
    QButtonGroup* m_builtinTools = nullptr;
    QToolButton* m_addToolButton = nullptr;
    QStackedWidget* m_toolPanels = nullptr;
    QList<QToolButton*> m_customToolButtons;
    QTimer* m_stopwatchTimer = nullptr;
    int m_stopwatchSeconds = 0;
    QList<StopwatchLap> m_laps;
    QLabel* m_stopwatchTime = nullptr;
    QLabel* m_lapInfo = nullptr;
    QPushButton* m_lapButton = nullptr;
    QPushButton* m_stopwatchStart = nullptr;
    QWidget* m_lapRows = nullptr;
    int m_counterValue = 0;
    QLabel* m_counterLabel = nullptr;
    QWidget* m_counterRows = nullptr;

    friend class FuncWindowToolsTest;
};
