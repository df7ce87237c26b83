#pragma once

#include <QDialog>

#include <filesystem>

class QLineEdit;
class QSpinBox;

namespace tailgate {

struct PoolContext;

// "Publish Week...": the pages of a week the organiser chooses (at first
// the last week with a score) for members, written into a folder typed or
// chosen (the settings file remembers it for next week), then opened in the
// browser.
class PublishWeekWindow final : public QDialog {
    Q_OBJECT

public:
    explicit PublishWeekWindow(PoolContext& context, QWidget* parent = nullptr);

private:
    void browse();
    void publish();
    // The folder typed, made absolute (a bare name is taken in the
    // documents folder) and created when missing; false after saying why
    // it cannot be used.
    bool takeFolder(std::filesystem::path& folder);
    void showError(const QString& text);

    PoolContext& m_context;
    QSpinBox* m_week = nullptr;
    QLineEdit* m_folder = nullptr;
};

void PublishWeekInteractively(PoolContext& context, QWidget* parent);

}  // namespace tailgate
