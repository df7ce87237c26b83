#pragma once

#include <string>
#include <utility>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QDialog;
class QLabel;
class QGroupBox;
class QPushButton;
class QString;
class QLineEdit;
class QListWidget;
class QWidget;

namespace tailgate {
struct PoolContext;
}

namespace tailgate::ui {

// Twips (1/1440 inch) to pixels at the 96-dpi design resolution.
constexpr int Twips(int twips)
{
    return (twips + 7) / 15;
}

// Puts the window in the middle of its screen.
void CenterForm(QWidget& window);

// Moves the window back inside its screen's available area (above the task
// bar) when it has grown past an edge; its top-left corner stays visible.
void KeepOnScreen(QWidget& window);

// The growing-rectangle effect: a rectangle of the window's background
// colour grows in 200 steps (from the centre, or from the top-left corner)
// to the size and place the centred window will have.
void ExplodeEffect(QWidget& window, bool fromCentre);

// Opens a dialog with the growing-rectangle effect, then runs it modally.
// Returns the dialog's result.
int ExplodeForm(QDialog& dialog, bool fromCentre);

// Selects a text box's whole text whenever it takes the focus.
void SelectAllText(QLineEdit& box);

// Makes a row of option buttons one stop of the Tab key: Tab lands on the
// checked button (the first when none is), and the arrow keys select within
// the row.
void TabToCheckedButton(QButtonGroup& group);

// A button that never becomes the default button, so Enter in a box of the
// window cannot press it.
QPushButton* MakeButton(const QString& caption, const QString& name, QWidget* parent);

// A framed group named for screen readers by its own title (Qt would name a
// group inside another by the outer one's).
QGroupBox* Group(const QString& title, QWidget* parent);
// The same, added to a row of buttons.
QPushButton* AddButton(QBoxLayout& row, QWidget* parent, const QString& caption, const QString& name);

// A label in the bold variant of the window's font.
QLabel* BoldLabel(const QString& text, const QString& name, QWidget* parent);

// The big bold week number of the windows with a week selector.
QLabel* WeekNumberLabel(const QString& name, QWidget* parent);

// The closing row of a report window: Help on the left, then the action
// button (OK unless said) and Cancel on the right, added to `layout`.
struct HelpOkCancel {
    QPushButton* help;
    QPushButton* ok;
    QPushButton* cancel;
};
HelpOkCancel AddHelpOkCancel(QBoxLayout& layout, QWidget* parent);
HelpOkCancel AddHelpOkCancel(QBoxLayout& layout, QWidget* parent, const QString& okCaption, const QString& okName);

// A week selector's step: moves `week` (1..24) one step and makes it the
// program's current week; at either end it beeps and returns false.
bool StepShownWeek(PoolContext& context, int& week, int step);

// The closing row of a results window: Print, Help and OK on the right,
// added to `layout`.
struct PrintHelpOk {
    QPushButton* print;
    QPushButton* help;
    QPushButton* ok;
};
PrintHelpOk AddPrintHelpOk(QBoxLayout& layout, QWidget* parent);

// The list to choose a member from ("Combo1", captioned "Select a
// Player"), filled with the names, each item's data its member's index;
// added to `row` with its caption.
QComboBox* AddMemberChooser(QBoxLayout& row, QWidget* parent, const std::vector<QString>& names);

// Fills a drop-down list of members in one insertion (each item's data the
// number given with it), sized for a stored name so that thousands of names
// are not measured.
void FillMemberList(QComboBox& chooser, const std::vector<std::pair<QString, int>>& members);

// Replaces every row of a list of one-line rows in one insertion.
void SetRows(QListWidget& list, const std::vector<std::string>& rows);

// A sunken box that shows one figure (an average, a count).
QLabel* FigureLabel(const QString& name, QWidget* parent);

// Number of colours of the display: 2 to the power of its bit depth.
double ColorCount();

}  // namespace tailgate::ui
