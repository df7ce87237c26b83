#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace tailgate {

struct PoolContext;
class PicksServer;

// Starts and stops the picks server that answers members' private links,
// shows where it listens, and who has yet to pick the current week (neither
// picks in the pool nor a submission waiting), refreshed while it is open.
// The server keeps serving when the window closes; the main window owns it.
class PicksOnlineWindow final : public QDialog {
public:
    PicksOnlineWindow(PoolContext& context, std::unique_ptr<PicksServer>& server, QWidget* parent = nullptr);

    void startOrStop();
    void showWhoHasPicked();
    void copyReminder();

private:
    void showServing();
    [[nodiscard]] QString linkBase() const;

    PoolContext& m_context;
    std::unique_ptr<PicksServer>& m_server;
    QLineEdit* m_listenBox = nullptr;
    QPushButton* m_startButton = nullptr;
    QLabel* m_servingLabel = nullptr;
    QLabel* m_countLabel = nullptr;
    QListWidget* m_missingList = nullptr;
    QStringList m_shownNames;  // as the list shows them, so a refresh that changes nothing keeps its place
    QTimer* m_refresh = nullptr;
};

}  // namespace tailgate
