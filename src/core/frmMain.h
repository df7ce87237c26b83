#pragma once

#include <QMainWindow>

namespace tailgate {

struct Season;
class PoolFolder;

// The main window the program opens on its season.
class frmMain final : public QMainWindow {
    Q_OBJECT

public:
    frmMain(Season& season, const PoolFolder& folder, QWidget* parent = nullptr);

private:
    Season& m_season;
};

}  // namespace tailgate
