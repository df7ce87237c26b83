#pragma once

#include <QDialog>

namespace tailgate {

// Who made the program, with its picture.
class frmAbout final : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);
};

}  // namespace tailgate
