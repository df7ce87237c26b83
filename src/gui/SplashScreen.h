#pragma once

#include <QDialog>
#include <QTimer>

namespace tailgate {

// Shown while the season loads; `timerFired` tells the program to open the
// main window, which then closes this one.
class SplashScreen final : public QDialog {
    Q_OBJECT

public:
    // `delay` is the time the splash stays up (4000 ms unless started for
    // automation).
    explicit SplashScreen(int delay, QWidget* parent = nullptr);

    // The splash cannot be dismissed; it goes when the main window opens.
    void reject() override { }

Q_SIGNALS:
    void timerFired();

protected:
    // The wait starts once the splash is up.
    void showEvent(QShowEvent* event) override;

private:
    QTimer m_openingTimer;
};

}  // namespace tailgate
