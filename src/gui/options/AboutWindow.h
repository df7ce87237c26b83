#pragma once

#include <QDialog>

namespace tailgate {

// Who made the program, with its picture.
class AboutWindow final : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);
};

}  // namespace tailgate
