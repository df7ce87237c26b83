#pragma once

#include <QDialog>

class QButtonGroup;
class QLabel;
class QRadioButton;

namespace tailgate {

struct PoolContext;
class CopiesControls;

// The all-picks report: which members, in which order, to a text file or
// the printer; its two choices are kept in the settings file.
class AllPicksWindow final : public QDialog {
    Q_OBJECT

public:
    explicit AllPicksWindow(PoolContext& context, QWidget* parent = nullptr);

private:
    void stepWeek(int step);
    void countPlayers();
    void run();

    PoolContext& m_context;
    QLabel* m_weekLabel = nullptr;
    QLabel* m_activeCount = nullptr;
    QRadioButton* m_activeOnlyOption = nullptr;
    QRadioButton* m_standingsOrderOption = nullptr;
    QButtonGroup* m_destinationOptions = nullptr;
    CopiesControls* m_copies = nullptr;
};

}  // namespace tailgate
