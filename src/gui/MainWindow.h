#pragma once

#include "model/season/main_commands.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QMenu;

namespace tailgate {

struct PoolContext;
class MainFace;
class PicksServer;
namespace ui {
class LedSign;
}

// The main window: the football picture, the titles and the menu from which
// every other window is opened.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(PoolContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The one place where the menu's windows are opened (modally). A window
    // that needs members shows its "Insufficient # of Players" message
    // instead when the pool has none.
    void openWindow(PoolWindow window);

    // Shows the look chosen in the appearance dialog; at start-up the
    // window's own background colour is kept.
    void applyBackgroundStyle(bool changeBackgroundColour);

    void runQuickTour();

Q_SIGNALS:
    // Emitted each time a window is about to be opened.
    void windowOpening(tailgate::PoolWindow window);
    // The main window has closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildFace();
    void buildMenus();
    QAction* addItem(QMenu* menu, const QString& arrayName, int index, const QString& caption);
    void addSeparator(QMenu* menu, const QString& arrayName, int index);
    void addWindowItem(QMenu* menu, const QString& arrayName, int index, const QString& caption, PoolWindow window);
    // Runs the window's dialog (windows still to be built open nothing).
    void showWindow(PoolWindow window);
    void runTool(Tool tool);
    void printerSetup();
    // Shows, at the menu bar's end, how many members' submissions wait in
    // the inbox (nothing when none); it opens Import Picks.
    void showWaitingSubmissions();

    PoolContext& m_context;
    MainFace* m_face = nullptr;
    // The picks server, while the Picks Online window has it serving.
    std::unique_ptr<PicksServer> m_picksServer;
    QLabel* m_waitingLabel = nullptr;
};

}  // namespace tailgate
