#pragma once

#include "model/reports/picksheets.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace tailgate {

struct PoolContext;
class CopiesControls;

// What the four picksheet windows share: the week, the member-name and
// grouping choices, the comment, the channel and the copies.
class PicksheetWindow : public QDialog {
    Q_OBJECT

public:
    [[nodiscard]] int shownWeek() const { return m_week; }
    // Writes the shown week as a fillable web page to `path`; says how it went.
    bool saveWebPage(const QString& path);

protected:
    PicksheetWindow(PoolContext& context, PicksheetKind kind, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stepWeek(int step);
    void namesChosen(bool names);
    void channelChosen(int channel);
    void run();
    // Warns and keeps the window open when the settings file could not hold
    // the comment as shown.
    bool commentCanBeStored();
    bool output(const PicksheetSetup& setup, int channel);
    void chooseWebPage();

    PoolContext& m_context;
    PicksheetKind m_kind;
    int m_week = 1;
    QLineEdit* m_weekBox = nullptr;
    QPlainTextEdit* m_commentBox = nullptr;
    QRadioButton* m_namesOnSheetsOption = nullptr;
    QRadioButton* m_groupByFavoriteOption = nullptr;
    QButtonGroup* m_destinationOptions = nullptr;
    CopiesControls* m_copies = nullptr;
};

class StandardPicksheet final : public PicksheetWindow {
    Q_OBJECT
public:
    explicit StandardPicksheet(PoolContext& context, QWidget* parent = nullptr);
};

class TopTenPicksheet final : public PicksheetWindow {
    Q_OBJECT
public:
    explicit TopTenPicksheet(PoolContext& context, QWidget* parent = nullptr);
};

class TearoffPicksheet final : public PicksheetWindow {
    Q_OBJECT
public:
    explicit TearoffPicksheet(PoolContext& context, QWidget* parent = nullptr);
};

class CompactPicksheet final : public PicksheetWindow {
    Q_OBJECT
public:
    explicit CompactPicksheet(PoolContext& context, QWidget* parent = nullptr);
};

}  // namespace tailgate
