#pragma once

#include <QDialog>

namespace tailgate {

struct PoolContext;

// Starting a new season, after two confirmations.
class frmNew final : public QDialog {
    Q_OBJECT

public:
    explicit frmNew(PoolContext& context, QWidget* parent = nullptr);

private:
    void onProceed();

    PoolContext& m_context;
};

}  // namespace tailgate
