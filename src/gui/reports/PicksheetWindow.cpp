/*
 * One dialog serves four picksheet kinds. The kind picks the banner and note, whether Enter in the
 * comment types a blank, whether the destination group shows (the compact sheet always prints),
 * and whether a web-page button is added. The controls hold the week, whether names go on the
 * sheets, the grouping, the destination, the comment and the copies. run checks the choices,
 * stores the grouping and comment in the settings file, builds a PicksheetSetup and passes it to
 * output, which writes a text file, fills the clipboard or prints. Destination ids 0, 1 and 2 mean
 * text file, printer and clipboard in the button group, channelChosen, run and output alike.
 */
#include "gui/reports/PicksheetWindow.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/OutputChooser.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/Printing.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/files/file_io.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/files/text_export.h"
#include "model/reports/pick_form.h"
#include "model/season/pool_rules.h"
#include "model/season/settings_keys.h"
#include "model/text/output_channel.h"
#include "model/text/text_codec.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tailgate {
namespace {

constexpr int kHelpTopic = 2;
// Shared title of every message about a missing choice.
const QString kIncomplete = QStringLiteral("Incomplete Data");
const QString kWebPageTitle = QStringLiteral("Selection Sheet Web Page");

QString Banner(PicksheetKind kind)
{
    // Standard leaves the switch and takes the return below, as would any value outside the listed
    // cases.
    switch (kind) {
    case PicksheetKind::TopTen:
        return QStringLiteral("The Top Ten Picksheet");
    case PicksheetKind::Tearoff:
        return QStringLiteral("Tear-Off   Piksheet");
    case PicksheetKind::Compact:
        return QStringLiteral("Compact   Piksheet");
    case PicksheetKind::Standard:
        break;
    }
    return QStringLiteral("Standard   Piksheet");
}

QString Note(PicksheetKind kind)
{
    // The standard sheet gets no note; its label is hidden anyway.
    switch (kind) {
    case PicksheetKind::TopTen:
        return QStringLiteral("This Picksheet Includes the Top Ten Weekly and Season Leaders.");
    case PicksheetKind::Tearoff:
        return QStringLiteral("This Picksheet Contains a Tear-Off Section for Players to Take Home");
    case PicksheetKind::Compact:
        return QStringLiteral("THIS FORM PRINTS TWO PIKSHEETS PER PAGE");
    case PicksheetKind::Standard:
        break;
    }
    return {};
}

QRadioButton* Option(const QString& caption, const QString& name, QWidget* parent)
{
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    return option;
}

// The first `count` characters (code points) of a text.
QString FirstCharacters(const QString& text, qsizetype count)
{
    // Steps one UTF-16 unit per character, or two over a surrogate pair so a pair is never split:
    // "a", an emoji and "b" with count 2 give 3 units, "a" plus the emoji. A high surrogate at the
    // very end counts as one unit, and a count beyond the text stops at its end.
    qsizetype units = 0;
    for (qsizetype chars = 0; chars < count && units < text.size(); ++chars)
        units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
    return text.left(units);
}

qsizetype CharacterCount(const QString& text)
{
    // Counts code points, the same unit FirstCharacters uses, so an emoji counts as one character,
    // not two.
    return text.toUcs4().size();
}

// The comment box holds one paragraph of no more characters than the
// settings file keeps, whichever way the text comes in: Tab moves on to the
// next control; Enter is swallowed (`enterTypesBlank` false) or types a
// blank; a line break that is pasted, dropped or composed becomes a blank;
// of what is typed or pasted into a full box only what fits goes in.
class CommentBox final : public QPlainTextEdit {
public:
    CommentBox(bool enterTypesBlank, QWidget* parent) : QPlainTextEdit(parent), m_enterTypesBlank(enterTypesBlank)
    {
        // contentsChange reports every insertion, whether typed, pasted, dropped or composed, so
        // keepToTheRules sees them all.
        setTabChangesFocus(true);
        connect(document(), &QTextDocument::contentsChange, this, &CommentBox::keepToTheRules);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Return and Enter never reach the base class, so no key press starts a new paragraph.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (m_enterTypesBlank)
                insertPlainText(QStringLiteral(" "));
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    // Only the text form of pasted or dropped data is used; data without text inserts nothing.
    void insertFromMimeData(const QMimeData* source) override
    {
        // A pasted CR LF is one line break, so one blank.
        if (source->hasText())
            insertPlainText(ui::ToQString(LineBreaksToBlanks(ui::ToStdString(source->text()))));
    }

private:
    void keepToTheRules(int position, int /*removed*/, int added)
    {
        // m_adjusting stops the replacement below from being checked again when it raises
        // contentsChange itself; removals need no check.
        if (m_adjusting || added <= 0)
            return;
        // The rollback clears the flag on every exit from this function.
        const QScopedValueRollback adjusting(m_adjusting, true);
        QTextCursor inserted(document());
        // characterCount includes the document's closing paragraph separator, so the end is kept
        // one short of it.
        const int end = std::min(position + added, document()->characterCount() - 1);
        inserted.setPosition(std::min(position, end));
        inserted.setPosition(end, QTextCursor::KeepAnchor);
        const QString text = inserted.selectedText();  // line breaks read as U+2029
        // Room is the limit minus the characters outside the insertion, never below zero; with a
        // limit of 60 and 55 other characters, an 8-character paste keeps 5.
        const qsizetype others = CharacterCount(toPlainText()) - CharacterCount(text);
        const qsizetype room = std::max<qsizetype>(0, static_cast<qsizetype>(keys::CommentLength) - others);
        const QString kept = FirstCharacters(ui::ToQString(LineBreaksToBlanks(ui::ToStdString(text))), room);
        // The text is rewritten only when trimming or line-break conversion changed it, so an
        // insertion within the rules is left untouched.
        if (kept != text)
            inserted.insertText(kept);
    }

    bool m_enterTypesBlank;
    // Set while keepToTheRules edits the document itself.
    bool m_adjusting = false;
};

}  // namespace

PicksheetWindow::PicksheetWindow(PoolContext& context, PicksheetKind kind, QWidget* parent)
    : QDialog(parent), m_context(context), m_kind(kind)
{
    setWindowTitle(QStringLiteral("Picksheets"));
    const bool compact = kind == PicksheetKind::Compact;
    // Clamped into 1..NumWeeks before the week box shows it.
    m_week = std::clamp<int>(context.season.CurrentWeek, 1, NumWeeks);

    auto* banner = ui::Group(Banner(kind), this);
    banner->setObjectName(QStringLiteral("SSFrame1_0"));
    QFont bannerFont(QStringLiteral("Arial"));
    bannerFont.setPointSize(16);
    bannerFont.setBold(true);
    banner->setFont(bannerFont);
    // The banner's big type must not reach the controls inside it: every
    // attribute of their font is set, so none is inherited.
    QFont plain = font();
    plain.setFamily(plain.family());
    plain.setPointSizeF(plain.pointSizeF());
    plain.setBold(false);

    auto* weekCaption = new QLabel(QStringLiteral("Week"), banner);
    weekCaption->setObjectName(QStringLiteral("Label1"));
    m_weekBox = new QLineEdit(banner);
    m_weekBox->setObjectName(QStringLiteral("txtWeek"));
    m_weekBox->setReadOnly(true);
    m_weekBox->setFixedWidth(ui::Twips(600));
    m_weekBox->setAlignment(Qt::AlignCenter);
    auto* weekSpin = new ui::SpinButton(banner);
    weekSpin->setObjectName(QStringLiteral("SpinButton1"));
    weekSpin->setValueLabel(m_weekBox);
    auto* weekRow = new QHBoxLayout;
    weekRow->addWidget(weekCaption);
    weekRow->addWidget(m_weekBox);
    weekRow->addWidget(weekSpin);
    weekRow->addStretch();

    auto* names = ui::Group(QStringLiteral(" Show Player Name On Sheet "), banner);
    names->setObjectName(QStringLiteral("SSFrame1_1"));
    m_namesOnSheetsOption = Option(QStringLiteral("&YES"), QStringLiteral("OpName0"), names);
    auto* noNamesOption = Option(QStringLiteral("&NO"), QStringLiteral("OpName1"), names);
    // Names are off until YES is chosen.
    noNamesOption->setChecked(true);
    auto* nameChoice = new QButtonGroup(this);
    nameChoice->addButton(m_namesOnSheetsOption);
    nameChoice->addButton(noNamesOption);
    auto* namesLayout = new QHBoxLayout(names);
    namesLayout->addWidget(m_namesOnSheetsOption);
    namesLayout->addWidget(noNamesOption);

    auto* group = ui::Group(QStringLiteral(" GROUP  BY "), banner);
    group->setObjectName(QStringLiteral("SSFrame2"));
    m_groupByFavoriteOption = Option(QStringLiteral("&Fav/Und"), QStringLiteral("OpGroup0"), group);
    auto* groupByHomeOption = Option(QStringLiteral("Ho&me/Away"), QStringLiteral("OpGroup1"), group);
    (RulesOf(context.season.Options).grouping == PicksheetGrouping::FavUnd ? m_groupByFavoriteOption
                                                                           : groupByHomeOption)
        ->setChecked(true);
    auto* grouping = new QButtonGroup(this);
    grouping->addButton(m_groupByFavoriteOption);
    grouping->addButton(groupByHomeOption);
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(m_groupByFavoriteOption);
    groupLayout->addWidget(groupByHomeOption);

    m_destinationOptions = new QButtonGroup(this);
    auto* channels = ui::Group(QStringLiteral(" Send Output To: "), banner);
    channels->setObjectName(QStringLiteral("SSFrame3"));
    auto* channelsLayout = new QVBoxLayout(channels);
    const QString channelNames[]
        = {QStringLiteral("&Text File"), QStringLiteral("P&rinter"), QStringLiteral("C&lipboard")};
    for (int channel = 0; channel < 3; ++channel) {
        auto* option = Option(channelNames[channel], QStringLiteral("OpOutput%1").arg(channel), channels);
        // Option ids 0, 1 and 2 are text file, printer and clipboard; none is checked at first, so
        // checkedId stays -1 until one is chosen.
        m_destinationOptions->addButton(option, channel);
        channelsLayout->addWidget(option);
    }
    // The compact sheet hides the destinations; run always sends it to the printer.
    channels->setVisible(!compact);
    // Tab stops once in each group, on its chosen option.
    for (QButtonGroup* options : {nameChoice, grouping, m_destinationOptions})
        ui::TabToCheckedButton(*options);

    auto* commentFrame = ui::Group(QStringLiteral("PickSheet Comment"), banner);
    commentFrame->setObjectName(QStringLiteral("SSFrame5"));
    // One paragraph on the standard and top-ten sheets: Enter is swallowed.
    const bool enterTypesBlank = kind == PicksheetKind::Tearoff || kind == PicksheetKind::Compact;
    m_commentBox = new CommentBox(enterTypesBlank, commentFrame);
    m_commentBox->setPlainText(ui::ToQString(context.season.Options.PicksheetComment));
    m_commentBox->setObjectName(QStringLiteral("txtComment"));
    m_commentBox->setFixedHeight(ui::Twips(900));
    // The filter selects the whole comment whenever the box gains focus.
    m_commentBox->installEventFilter(this);
    auto* commentLayout = new QVBoxLayout(commentFrame);
    commentLayout->addWidget(m_commentBox);

    auto* copiesFrame = ui::Group(QStringLiteral("Copies"), banner);
    // The copies number starts at "0", which run and output treat as no copies chosen unless One
    // Per Player is checked.
    m_copies = new CopiesControls(copiesFrame,
                                  compact ? QStringLiteral("Select # of Picksheets to print")
                                          : QStringLiteral("Select # of Copies If Printing"),
                                  QStringLiteral("0"));
    auto* copiesLayout = new QVBoxLayout(copiesFrame);
    copiesLayout->addWidget(m_copies->copiesPrompt);
    copiesLayout->addLayout(m_copies->numberRow());
    copiesLayout->addWidget(m_copies->onePerPlayerCheck);
    // The copies belong to the printer: hidden, frame and all, until it is chosen.
    m_copies->setFrame(copiesFrame);
    // Only the compact sheet shows the copies at once; the others show them when the printer is
    // chosen.
    m_copies->setVisible(compact);

    auto* noteLabel = new QLabel(Note(kind), banner);
    noteLabel->setObjectName(QStringLiteral("Label2"));
    noteLabel->setWordWrap(true);
    noteLabel->setVisible(kind != PicksheetKind::Standard);

    auto* grid = new QGridLayout(banner);
    // The destination group spans the first three rows on the right; comment, copies and note span
    // both columns below.
    grid->addLayout(weekRow, 0, 0);
    grid->addWidget(names, 1, 0);
    grid->addWidget(group, 2, 0);
    grid->addWidget(channels, 0, 1, 3, 1);
    grid->addWidget(commentFrame, 3, 0, 1, 2);
    grid->addWidget(copiesFrame, 4, 0, 1, 2);
    grid->addWidget(noteLabel, 5, 0, 1, 2);
    for (QWidget* inner : std::initializer_list<QWidget*>{weekCaption, names, group, channels, commentFrame,
                                                          copiesFrame, noteLabel, m_weekBox})
        inner->setFont(plain);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    const auto [helpButton, okButton, cancelButton] = ui::AddHelpOkCancel(*layout, this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (kind == PicksheetKind::Standard) {
        // The standard sheet can also go out as a page members fill in.
        QPushButton* webButton
            = ui::MakeButton(QStringLiteral("Save as &Web Page"), QStringLiteral("cmdWebPage"), this);
        // The button row is taken as the last item of the layout, the one AddHelpOkCancel just
        // added; the web button goes right after Help, in tab order too.
        auto* buttonRow = qobject_cast<QBoxLayout*>(layout->itemAt(layout->count() - 1)->layout());
        buttonRow->insertWidget(1, webButton);
        QWidget::setTabOrder(helpButton, webButton);
        connect(webButton, &QPushButton::clicked, this, &PicksheetWindow::chooseWebPage);
    }

    connect(weekSpin, &ui::SpinButton::stepped, this, &PicksheetWindow::stepWeek);
    connect(m_namesOnSheetsOption, &QRadioButton::toggled, this, &PicksheetWindow::namesChosen);
    // idToggled also fires for the option losing its check; only the one gaining it is acted on.
    connect(m_destinationOptions, &QButtonGroup::idToggled, this, [this](int channel, bool checked) {
        if (checked)
            channelChosen(channel);
    });
    // A changed week means other sheets: one per member is chosen again.
    connect(m_weekBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Empty or non-numeric text reads as 0 and changes nothing. The setText at the end of the
        // constructor fires this too, so the window opens with One Per Player cleared.
        if (text.toInt() > 0) {
            m_context.handOver.OnePerPlayer = false;
            m_copies->onePerPlayerCheck->setChecked(false);
        }
    });
    connect(okButton, &QPushButton::clicked, this, &PicksheetWindow::run);
    connect(cancelButton, &QPushButton::clicked, this, &PicksheetWindow::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });

    m_weekBox->setText(QString::number(m_week));
    ui::CenterForm(*this);
    // The compact window is moved left by 200 twips after centring.
    if (compact)
        move(x() - ui::Twips(200), y());
}

bool PicksheetWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_commentBox) {
        // The select-all is queued with a zero timer, so it runs after the focus event has been
        // handled rather than inside it.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, m_commentBox, &QPlainTextEdit::selectAll);
    }
    // The event is passed on, never consumed here.
    return QDialog::eventFilter(watched, event);
}

void PicksheetWindow::stepWeek(int step)
{
    // Writing the week box fires its textChanged handler, which clears One Per Player.
    if (ui::StepShownWeek(m_context, m_week, step))
        m_weekBox->setText(QString::number(m_week));
}

// Only the compact sheet, which always prints, answers the name choice:
// names on the sheets means one sheet per member. The other sheets look at
// it when the printer is chosen.
void PicksheetWindow::namesChosen(bool names)
{
    // Unchecking YES calls this with false, so the compact sheet's One Per Player follows both
    // ways.
    if (m_kind == PicksheetKind::Compact)
        m_copies->onePerPlayerCheck->setChecked(names);
}

void PicksheetWindow::channelChosen(int channel)
{
    // For the text file and the clipboard the copies are hidden and NO is checked, found by its
    // object name.
    if (channel != 1) {
        m_copies->setVisible(false);
        m_namesOnSheetsOption->setChecked(false);
        findChild<QRadioButton*>(QStringLiteral("OpName1"))->setChecked(true);  // text carries no names
        return;
    }
    // With names on the sheets, only "One Per Player" is offered.
    if (m_namesOnSheetsOption->isChecked())
        m_copies->showCheckBoxOnly();
    else
        m_copies->setVisible(true);
}

void PicksheetWindow::run()
{
    // The compact sheet always goes to the printer; the others use the checked option, or -1 when
    // none is checked.
    const int channel = m_kind == PicksheetKind::Compact ? 1 : m_destinationOptions->checkedId();
    const bool noCopies = !m_copies->onePerPlayerCheck->isChecked() && m_copies->copies() == 0;
    // Only the tear-off sheet stops here without a destination; the other kinds reach output's own
    // check after the grouping and comment are stored.
    if (m_kind == PicksheetKind::Tearoff && channel < 0) {
        m_context.dialogs.message(this, QStringLiteral("You need to specify where you want the output to go."),
                                  kIncomplete, ui::MsgCode::Exclamation);
        return;
    }
    // For the compact sheet, a zero copy count without One Per Player stops before anything is
    // stored.
    if (m_kind == PicksheetKind::Compact && noCopies) {
        m_context.dialogs.message(this, QStringLiteral("You need to specify the number\nof Picksheets to print"),
                                  kIncomplete, ui::MsgCode::Exclamation);
        return;
    }
    if (!commentCanBeStored())
        return;
    PicksheetSetup setup;
    setup.kind = m_kind;
    setup.week = m_week;
    setup.favUnd = m_groupByFavoriteOption->isChecked();
    // The tables live on this stack frame, and setup points at them only for the output call
    // below.
    TopTenTables tables;
    if (m_kind == PicksheetKind::TopTen) {
        tables = ComputeTopTen(m_context.season, m_week);
        setup.topTen = &tables;
    }
    // The grouping and the comment are kept whether or not the output works.
    PoolSettings& options = m_context.season.Options;
    options.GroupBy = setup.favUnd ? "FavUnd" : "HomeAway";
    options.PicksheetComment = ui::ToStdString(m_commentBox->toPlainText());
    // A failed save is reported but does not stop the output.
    const Status saved = SettingsFile(m_context.folder.settingsFile()).update([&options](ProfileDocument& settings) {
        WritePicksheetChoice(options, settings);
    });
    if (!saved.ok())
        m_context.dialogs.message(this, ui::ToQString(saved.message()), QStringLiteral("Save Failed"),
                                  ui::MsgCode::Critical);
    // The split works on the stored comment, with the compact flag passed on.
    setup.comment = SplitComment(options.PicksheetComment, m_kind == PicksheetKind::Compact);
    // accept closes the dialog only when the output succeeded; on failure the dialog stays open
    // for another try.
    if (output(setup, channel))
        accept();
}

bool PicksheetWindow::commentCanBeStored()
{
    if (ui::CanBeStored(m_context.dialogs, this, m_commentBox->toPlainText(), QStringLiteral("The settings file"),
                        QStringLiteral("comment"), windowTitle()))
        return true;
    // When the comment cannot be stored, focus returns to it so it can be edited.
    m_commentBox->setFocus();
    return false;
}

bool PicksheetWindow::output(const PicksheetSetup& setup, int channel)
{
    const bool tearoff = m_kind == PicksheetKind::Tearoff;
    if (channel < 0) {
        m_context.dialogs.message(this, QStringLiteral("You need to specify where\nyou want the output to go to."),
                                  kIncomplete, ui::MsgCode::Exclamation);
        return false;
    }
    const Season& season = m_context.season;
    if (channel == 0) {
        const std::string name = PicksheetFileName(setup.week);
        // The text file gets a CR LF after the sheet text; the clipboard text does not.
        const Status status
            = WriteTextExport(m_context.folder.path(), name, BuildPicksheetText(season, setup) + "\r\n");
        const QString title
            = tearoff ? QStringLiteral("Tear-Off Sheet Text File") : QStringLiteral("Selection Sheet Text File");
        m_context.dialogs.message(this, ui::ToQString(status.ok() ? TextFileCreatedMessage(name) : status.message()),
                                  title, status.ok() ? ui::MsgCode::Information : ui::MsgCode::Critical);
        // The success message or the error is shown either way; the result decides whether run
        // closes the dialog.
        return status.ok();
    }
    // The clipboard path always reports success and closes the dialog.
    if (channel == 2) {
        ui::PutOnClipboard(ui::ToQString(BuildPicksheetText(season, setup)));
        m_context.dialogs.message(this,
                                  QStringLiteral("Week %1 Picksheet has been sent to the Clipboard").arg(setup.week),
                                  QStringLiteral("Clipboard"), ui::MsgCode::Information);
        return true;
    }
    // The compact sheet's copy count was checked in run; the other kinds check it only here, when
    // printing.
    if (m_kind != PicksheetKind::Compact && !m_copies->onePerPlayerCheck->isChecked() && m_copies->copies() == 0) {
        m_context.dialogs.message(this,
                                  tearoff ? QStringLiteral("You need to specify the number\nof copies to print")
                                          : QStringLiteral("You need to specify the number\nof copies to print."),
                                  kIncomplete, ui::MsgCode::Exclamation);
        return false;
    }
    // One sheet per member of an empty pool would print nothing at all.
    if (m_copies->onePerPlayerCheck->isChecked() && season.NumPlayers() == 0) {
        m_context.dialogs.message(this,
                                  QStringLiteral("The pool has no players yet,\nso there are no sheets to print "
                                                 "One Per Player."),
                                  kIncomplete, ui::MsgCode::Exclamation);
        return false;
    }
    // CopyCount turns One Per Player, the copies number and the member count into one number, and
    // SheetOwners works from that count, the names choice and the compact flag.
    const int copies = CopyCount(m_copies->onePerPlayerCheck->isChecked(), m_copies->copies(), season.NumPlayers());
    const auto owners
        = SheetOwners(season, copies, m_namesOnSheetsOption->isChecked(), m_kind == PicksheetKind::Compact);
    return ui::RunPrintout(m_context, this, PicksheetPrintStem(m_kind, setup.week),
                           QStringLiteral("Unable to Print, Please check your Printer"),
                           [&](PrintSurface& surface) { PrintPicksheets(surface, season, setup, owners); });
}

void PicksheetWindow::chooseWebPage()
{
    // The suggested name sits in the pool folder, e.g. week 3 gives Picks-week3.html.
    const QString suggested
        = ui::PathToQString(m_context.folder.path() / ("Picks-week" + std::to_string(m_week) + ".html"));
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save as Web Page"), suggested,
                                                      QStringLiteral("Web pages (*.html *.htm)"));
    // A cancelled file dialog returns an empty path and saves nothing.
    if (!path.isEmpty())
        saveWebPage(path);
}

bool PicksheetWindow::saveWebPage(const QString& path)
{
    // The page takes the comment as it stands in the box, not the value stored in the settings.
    const std::string page = PickFormPage(m_context.season, m_week, ui::ToStdString(m_commentBox->toPlainText()));
    const Status status = WriteFileAtomically(ui::ToStdString(path), page);
    // On success the message names only the file, not its folder.
    const QString text = status.ok()
        ? QStringLiteral("A web page named %1 was created.").arg(QFileInfo(path).fileName())
        : ui::ToQString(status.message());
    m_context.dialogs.message(this, text, kWebPageTitle,
                              status.ok() ? ui::MsgCode::Information : ui::MsgCode::Critical);
    return status.ok();
}

// Each subclass fixes the kind and sets its own object name; nothing else differs.
StandardPicksheet::StandardPicksheet(PoolContext& context, QWidget* parent)
    : PicksheetWindow(context, PicksheetKind::Standard, parent)
{
    setObjectName(QStringLiteral("frmStandard"));
}

TopTenPicksheet::TopTenPicksheet(PoolContext& context, QWidget* parent)
    : PicksheetWindow(context, PicksheetKind::TopTen, parent)
{
    setObjectName(QStringLiteral("frmTopTen"));
}

TearoffPicksheet::TearoffPicksheet(PoolContext& context, QWidget* parent)
    : PicksheetWindow(context, PicksheetKind::Tearoff, parent)
{
    setObjectName(QStringLiteral("frmTearoff"));
}

CompactPicksheet::CompactPicksheet(PoolContext& context, QWidget* parent)
    : PicksheetWindow(context, PicksheetKind::Compact, parent)
{
    setObjectName(QStringLiteral("frmCompact"));
}

}  // namespace tailgate
