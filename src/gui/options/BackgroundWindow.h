#pragma once

#include <QDialog>

class QButtonGroup;

namespace tailgate {

struct PoolContext;

// The main window's look: picture with a shadow, in a sunken frame, or none.
class BackgroundWindow final : public QDialog {
    Q_OBJECT

public:
    BackgroundWindow(PoolContext& context, double colorCount, QWidget* parent = nullptr);

private:
    void onSave();

    PoolContext& m_context;
    QButtonGroup* m_graphicOptions = nullptr;
};

}  // namespace tailgate
