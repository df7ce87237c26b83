#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QScrollBar;

namespace tailgate {

struct PoolContext;

// The copies controls shared by the output and copies dialogs: "One Per
// Player", the copies scroll bar, its number and its prompt.
class CopiesControls final : public QObject {
    Q_OBJECT

public:
    CopiesControls(QWidget* parent, const QString& prompt, const QString& initialNumber);

    QCheckBox* onePerPlayerCheck;
    QScrollBar* copiesBar;
    QLabel* copiesNumber;
    QLabel* copiesPrompt;

    [[nodiscard]] int copies() const;
    // The scroll bar with the number beside it, for the dialog's layout.
    [[nodiscard]] QHBoxLayout* numberRow() const;
    // The frame around the controls, shown and hidden with them.
    void setFrame(QWidget* destinationFrame);
    // Shows the controls for printing (the number only while "One Per
    // Player" is unchecked) or hides them all; while hidden, unchecking
    // "One Per Player" brings nothing back.
    void setVisible(bool visible);
    // Printing with names on the sheets: only "One Per Player" is offered.
    void showCheckBoxOnly();

Q_SIGNALS:
    void onePerPlayerChanged(bool checked);
    void copiesChanged(int copies);

private:
    void showNumber(bool shown);

    QWidget* m_copiesFrame = nullptr;
    bool m_shown = true;
};

// Where a report goes: text file, printer (with copies) or clipboard.
class OutputChooser final : public QDialog {
    Q_OBJECT

public:
    explicit OutputChooser(PoolContext& context, QWidget* parent = nullptr);

public Q_SLOTS:
    void reject() override;

private:
    void onOK();

    PoolContext& m_context;
    QButtonGroup* m_destinationOptions = nullptr;
    CopiesControls* m_copies = nullptr;
};

// How many copies of the sports box to print.
struct CopiesChoice {
    int copies = 0;
    bool goToPrinter = false;
};

class CopiesDialog final : public QDialog {
    Q_OBJECT

public:
    CopiesDialog(PoolContext& context, CopiesChoice& choice, QWidget* parent = nullptr);

public Q_SLOTS:
    void reject() override;

private:
    PoolContext& m_context;
    CopiesChoice& m_choice;
    CopiesControls* m_copies = nullptr;
};

}  // namespace tailgate
