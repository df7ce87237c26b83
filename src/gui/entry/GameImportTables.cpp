/*
 * Fills the slate tree, the week chooser, the renames list and the team table of the games import
 * window, and handles edits made in them. Each slate row keeps its game's index under kGameRole,
 * and shownSlate finds the WeekSlate whose week the chooser holds. Edits change the slate's sorted
 * `chosen` list and its game of the week, mark the week as edited, then call refresh, which runs
 * fillRenames, fillTeams and markSlateRows again. fillRenames and fillTeams rebuild their rows
 * only when the texts or the codes differ; otherwise they just bring the checks and the drop-downs
 * into line. Both work behind signal blockers, so their own changes never reach the edit handlers.
 */
#include "gui/entry/GameImportWindow.h"

#include "gui/platform/Accessibility.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/files/profile_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

// The window's tables: the week's slate, the renames offered and the team of
// each code.

namespace tailgate {
namespace {

// The most games a week may have chosen. slateItemChanged and makeGameOfWeek both refuse to go
// past it, and the chosen label reports it as "n of kMostChosen".
constexpr std::size_t kMostChosen = GamesPerWeek;
constexpr int kGameRole = Qt::UserRole;  // the game's index in the file
// fillSlate widens the Game column by this mark's width in bold, so marking a game later never
// truncates its text.
const QString kGameOfWeekMark = QStringLiteral(" (game of the week)");

// A kick-off as the locale writes a date and time: an instant with its zone
// ("2021-08-28T17:20:00.000Z") in local time, a day and time without one as
// given. Anything else is shown as the file has it.
QString KickoffText(const std::string& kickoff)
{
    const QString text = ui::ToQString(kickoff);
    // A day alone is no midnight kick-off: QDateTime would read it as one.
    if (const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); day.isValid())
        return QLocale().toString(day, QLocale::ShortFormat);
    // An instant that carries a zone or offset is moved into local time; a time without one is
    // read as local and left as it is.
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (when.isValid() && when.timeSpec() != Qt::LocalTime)
        when = when.toLocalTime();
    // Each fallback format is tried only while nothing has parsed yet, so the first format that
    // fits wins. These formats carry no zone, so the time is shown as written.
    for (const QString& format : {QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd HH:mm:ss")}) {
        if (!when.isValid())
            when = QDateTime::fromString(text, format);
    }
    // Text no format accepts is shown escaped, just as the file spells it.
    return when.isValid() ? QLocale().toString(when, QLocale::ShortFormat) : ui::EscapedText(kickoff);
}

QString TeamName(const std::array<std::string, NumTeams>& names, int team)
{
    // The team number indexes the names array directly; the name is trimmed of surrounding spaces.
    return ui::ToQString(names[static_cast<std::size_t>(team)]).trimmed();
}

// The spread as words: the side favoured and by how much.
QString SpreadText(const ImportedGame& game)
{
    // A game without a spread gets an empty cell.
    if (!game.spread)
        return {};
    if (*game.spread == 0)
        return QStringLiteral("even");
    // The sign picks the side: a spread of 3 gives "home by 3", and -7 gives "away by 7".
    return QStringLiteral("%1 by %2")
        .arg(*game.spread > 0 ? QStringLiteral("home") : QStringLiteral("away"))
        .arg(QString::number(std::abs(*game.spread)));
}

QString ScoreText(const ImportedGame& game)
{
    // A score is shown only when both sides have one, away first, e.g. "17-24".
    if (!game.awayScore || !game.homeScore)
        return {};
    return QStringLiteral("%1-%2").arg(*game.awayScore).arg(*game.homeScore);
}

QString PoolTeamText(const std::string& code, const TeamMapping& mapping,
                     const std::array<std::string, NumTeams>& names)
{
    // A mapped code shows its slot number and then the slot's name; an unmapped code shows "no
    // slot".
    const auto it = mapping.teams.find(code);
    if (it == mapping.teams.end())
        return QStringLiteral("no slot");
    return QStringLiteral("%1 %2").arg(it->second).arg(TeamName(names, it->second));
}

QString OfferText(const RenameOffer& offer, const std::array<std::string, NumTeams>& names)
{
    const QString code = ui::EscapedText(offer.code);
    const QString name = ui::ToQString(offer.name);
    // A nonzero team means the code already uses that slot, so the offer renames the slot.
    if (offer.team != 0)
        return QStringLiteral("%1 uses %2: rename to %3").arg(code, TeamName(names, offer.team), name);
    if (offer.spareSlots.empty())
        return QStringLiteral("%1 has no slot, and no spare slot is free for %2").arg(code, name);
    // The text names only the first spare slot; fillRenames lists every slot in the tooltip when
    // there is more than one.
    const int slot = offer.spareSlots.front();
    return QStringLiteral("%1 has no slot: spare slot %2 (%3) becomes %4 (%5)")
        .arg(code)
        .arg(slot)
        .arg(TeamName(names, slot), name, ui::ToQString(offer.abbr));
}

}  // namespace

WeekSlate* GameImportWindow::shownSlate()
{
    // Returns null when no slate has the chooser's week, for example when the chooser is empty.
    const int week = m_slateWeek->currentData().toInt();
    const auto it
        = std::find_if(m_slates.begin(), m_slates.end(), [week](const WeekSlate& slate) { return slate.week == week; });
    return it == m_slates.end() ? nullptr : &*it;
}

std::vector<std::string> GameImportWindow::codesInChosenGames() const
{
    // Codes come only from the games each slate has chosen. codesInWeeks draws on all of a slate's
    // games instead.
    return CodesOfGames(m_slates, m_games, &WeekSlate::chosen);
}

std::vector<RenameOffer> GameImportWindow::checkedOffers() const
{
    std::vector<RenameOffer> offers;
    for (const RenameOffer& offer : m_offers) {
        // An accepted offer counts only if it can be carried out: either it renames a slot in use
        // or a spare slot is free. This matches the rule that makes a row checkable in
        // fillRenames.
        if (m_acceptedOffers.count(offer.code) != 0 && (offer.team != 0 || !offer.spareSlots.empty()))
            offers.push_back(offer);
    }
    return offers;
}

void GameImportWindow::fillWeekChooser()
{
    // The shown week is remembered across the rebuild. If it is gone, findData returns -1 and the
    // clamp picks the first week.
    const QVariant shown = m_slateWeek->currentData();
    {
        // The blocker stops the index-changed handler from running fillSlate for every item added;
        // fillSlate runs once, after the blocker is released.
        const QSignalBlocker block(m_slateWeek);
        m_slateWeek->clear();
        for (const WeekSlate& slate : m_slates)
            m_slateWeek->addItem(QStringLiteral("Week %1 (%2 games)").arg(slate.week).arg(slate.games.size()),
                                 slate.week);
        m_slateWeek->setCurrentIndex(std::max(0, m_slateWeek->findData(shown)));
    }
    fillSlate();
}

void GameImportWindow::fillSlate()
{
    // Only the shown week has rows: a season's file has thousands of games.
    {
        // Without the blocker, setting the rows would raise itemChanged and reach
        // slateItemChanged.
        const QSignalBlocker block(m_slate);
        m_slate->clear();
        const WeekSlate* slate = shownSlate();
        if (slate != nullptr) {
            QList<QTreeWidgetItem*> rows;
            rows.reserve(static_cast<qsizetype>(slate->games.size()));
            for (const std::size_t index : slate->games) {
                const ImportedGame& game = m_games.games[index];
                auto* row = new QTreeWidgetItem;
                row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                // The game's index is stored on the row; markSlateRows and both edit handlers read
                // it back to reach m_games.
                row->setData(KickoffColumn, kGameRole, QVariant::fromValue<qulonglong>(index));
                // The check, the Game text and the pool teams are left to markSlateRows, because
                // they change with every edit.
                row->setText(KickoffColumn, KickoffText(game.kickoff));
                row->setText(SpreadColumn, SpreadText(game));
                row->setText(ScoreColumn, ScoreText(game));
                rows.append(row);
            }
            m_slate->addTopLevelItems(rows);
            if (!rows.empty())
                m_slate->setCurrentItem(rows.front(), KickoffColumn, QItemSelectionModel::NoUpdate);
        }
    }
    // effective() supplies the mapping and names with the checked renames applied, without
    // changing the season.
    markSlateRows(effective());
    for (const int column : {KickoffColumn, GameColumn, SpreadColumn, ScoreColumn})
        m_slate->resizeColumnToContents(column);
    // Room for the mark of whichever game becomes the game of the week.
    QFont bold = m_slate->font();
    bold.setBold(true);
    m_slate->setColumnWidth(GameColumn,
                            m_slate->columnWidth(GameColumn) + QFontMetrics(bold).horizontalAdvance(kGameOfWeekMark));
}

void GameImportWindow::markSlateRows(const Effective& effective)
{
    // Blocked because setCheckState would otherwise raise itemChanged and re-enter
    // slateItemChanged.
    const QSignalBlocker block(m_slate);
    const WeekSlate* slate = shownSlate();
    const bool markGameOfWeek = m_gameOfWeekCheck->isChecked();
    // With no slate the loop never runs; the label below is cleared and the button disabled.
    for (int at = 0; slate != nullptr && at < m_slate->topLevelItemCount(); ++at) {
        QTreeWidgetItem* row = m_slate->topLevelItem(at);
        const auto index = static_cast<std::size_t>(row->data(KickoffColumn, kGameRole).toULongLong());
        const ImportedGame& game = m_games.games[index];
        row->setCheckState(KickoffColumn, slate->isChosen(index) ? Qt::Checked : Qt::Unchecked);
        // A game is marked only while the game-of-the-week option is checked.
        const bool gameOfWeek = markGameOfWeek && slate->gameOfWeek == index;
        row->setText(GameColumn,
                     ui::EscapedText(game.away) + QStringLiteral(" @ ") + ui::EscapedText(game.home)
                         + (gameOfWeek ? kGameOfWeekMark : QString()));
        QFont font = row->font(GameColumn);
        font.setBold(gameOfWeek);
        row->setFont(GameColumn, font);
        row->setText(PoolTeamsColumn,
                     PoolTeamText(game.away, effective.mapping, effective.names) + QStringLiteral(" @ ")
                         + PoolTeamText(game.home, effective.mapping, effective.names));
    }
    m_chosenLabel->setText(
        slate == nullptr ? QString() : QStringLiteral("%1 of %2 chosen").arg(slate->chosen.size()).arg(kMostChosen));
    m_gameOfWeekButton->setEnabled(slate != nullptr && markGameOfWeek);
}

void GameImportWindow::slateItemChanged(QTreeWidgetItem* row)
{
    WeekSlate* slate = shownSlate();
    if (slate == nullptr || row == nullptr)
        return;
    const auto index = static_cast<std::size_t>(row->data(KickoffColumn, kGameRole).toULongLong());
    // Changes to rows that leave the check as it was, such as text set elsewhere, end at the next
    // comparison.
    const bool wanted = row->checkState(KickoffColumn) == Qt::Checked;
    if (wanted == slate->isChosen(index))
        return;
    // Past the cap, the check is undone behind a blocker, so this handler does not run again; the
    // organiser then hears a beep and reads why.
    if (wanted && slate->chosen.size() >= kMostChosen) {
        const QSignalBlocker block(m_slate);
        row->setCheckState(KickoffColumn, Qt::Unchecked);
        m_context.dialogs.beep();
        say(QStringLiteral("A week holds at most %1 games: uncheck one first.").arg(kMostChosen));
        return;
    }
    say({});
    if (wanted) {
        // `chosen` stays sorted, so back() is the highest game index. For example, inserting 10
        // into {3, 8, 15} gives {3, 8, 10, 15}.
        slate->chosen.insert(std::lower_bound(slate->chosen.begin(), slate->chosen.end(), index), index);
    } else {
        std::erase(slate->chosen, index);
        // The game of the week is always one of the chosen games.
        if (slate->gameOfWeek == index) {
            // Unchecking the game of the week hands the title to the last chosen game: with {3, 8,
            // 15} and 15 unchecked, 8 becomes the game of the week. If none are left, there is
            // none.
            slate->gameOfWeek.reset();
            if (!slate->chosen.empty()) {
                slate->gameOfWeek = slate->chosen.back();
                const ImportedGame& game = m_games.games[slate->chosen.back()];
                say(QStringLiteral("The game of the week is now %1 @ %2.")
                        .arg(ui::EscapedText(game.away), ui::EscapedText(game.home)));
            }
        }
    }
    // The first game checked in a week that has no game of the week becomes it: checking 5 with
    // nothing chosen makes 5 the game of the week.
    if (!slate->gameOfWeek && !slate->chosen.empty())
        slate->gameOfWeek = slate->chosen.back();
    // chooseSlates keeps the slate of an edited week instead of choosing that week afresh.
    m_editedWeeks.insert(slate->week);
    refresh();
}

void GameImportWindow::makeGameOfWeek()
{
    WeekSlate* slate = shownSlate();
    QTreeWidgetItem* row = m_slate->currentItem();
    // A current row, a shown slate and the checked option are all needed; without them there is
    // only a beep.
    if (slate == nullptr || row == nullptr || !m_gameOfWeekCheck->isChecked()) {
        m_context.dialogs.beep();
        return;
    }
    const auto index = static_cast<std::size_t>(row->data(KickoffColumn, kGameRole).toULongLong());
    // A game not yet chosen is chosen first, unless the week is already full.
    if (!slate->isChosen(index)) {
        if (slate->chosen.size() >= kMostChosen) {
            m_context.dialogs.beep();
            say(QStringLiteral("The game of the week must be a chosen game: uncheck another game first."));
            return;
        }
        slate->chosen.insert(std::lower_bound(slate->chosen.begin(), slate->chosen.end(), index), index);
    }
    slate->gameOfWeek = index;
    m_editedWeeks.insert(slate->week);
    say({});
    refresh();
    // Focus goes back to the slate after the button is clicked, so the arrow keys and Space keep
    // working there.
    m_slate->setFocus();
}

void GameImportWindow::offerChecked(int row, bool checked)
{
    // A row outside the offers, such as -1 from row() for an item not in the list, is ignored.
    if (row < 0 || static_cast<std::size_t>(row) >= m_offers.size())
        return;
    const auto take = [this, checked](const std::string& code) {
        if (checked)
            m_acceptedOffers.insert(code);
        else
            m_acceptedOffers.erase(code);
    };
    // Offers tied by a name go together: two teams never share one.
    const auto at = static_cast<std::size_t>(row);
    QStringList followed;
    // Every offer tied to this one takes the same check. Only those whose state actually changed
    // are named in the message. Their list rows are updated later, when refresh runs fillRenames.
    for (const std::size_t other : TiedOffers(m_offers, at, m_context.season.TeamNames)) {
        if ((m_acceptedOffers.count(m_offers[other].code) != 0) != checked)
            followed.append(ui::EscapedText(m_offers[other].code));
        take(m_offers[other].code);
    }
    take(m_offers[at].code);
    if (followed.isEmpty())
        say({});
    else
        say(QStringLiteral("The offer for %1 was %2 too: two teams cannot share a name.")
                .arg(followed.join(QStringLiteral(", ")),
                     checked ? QStringLiteral("checked") : QStringLiteral("unchecked")));
}

std::vector<std::string> GameImportWindow::codesInWeeks() const
{
    // Codes come from every game of every slate, chosen or not.
    return CodesOfGames(m_slates, m_games, &WeekSlate::games);
}

void GameImportWindow::fillRenames()
{
    // Clubs of any game in the weeks; schools only once a game of theirs is
    // checked, as the organiser keeps them on purpose.
    const std::vector<std::string> kept = KeptWithoutSlot(m_games, m_mapping, m_slates);
    // The offers are worked out again on each call, from the current mapping and the week's codes.
    m_offers = RenameOffers(m_mapping, codesInWeeks(), m_context.season.Games, m_context.season.TeamNames, kept);
    QStringList texts;
    for (const RenameOffer& offer : m_offers)
        texts.append(OfferText(offer, m_context.season.TeamNames));
    // When every row's text is unchanged, the rows are kept and only their checks follow
    // m_acceptedOffers, for example an offer checked through a tie.
    bool same = m_renames->count() == texts.size();
    for (int row = 0; same && row < m_renames->count(); ++row)
        same = m_renames->item(row)->text() == texts[row];
    // The blocker keeps setCheckState from raising itemChanged and running offerChecked again.
    const QSignalBlocker block(m_renames);
    if (same) {
        for (int row = 0; row < m_renames->count(); ++row) {
            QListWidgetItem* item = m_renames->item(row);
            const bool accepted = m_acceptedOffers.count(m_offers[static_cast<std::size_t>(row)].code) != 0;
            if ((item->flags() & Qt::ItemIsUserCheckable) && (item->checkState() == Qt::Checked) != accepted)
                item->setCheckState(accepted ? Qt::Checked : Qt::Unchecked);
        }
        return;
    }
    // Nothing is renamed unless the organiser checks the offer.
    m_renames->clear();
    for (std::size_t at = 0; at < m_offers.size(); ++at) {
        const RenameOffer& offer = m_offers[at];
        auto* item = new QListWidgetItem(texts[static_cast<qsizetype>(at)], m_renames);
        item->setToolTip(item->text());
        item->setData(Qt::UserRole, QByteArray::fromStdString(offer.code));  // the bytes, UTF-8 or not
        // An offer that can't be carried out is still listed, but it is neither enabled nor
        // checkable, and it stays unchecked.
        const bool possible = offer.team != 0 || !offer.spareSlots.empty();
        item->setFlags(possible ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                                : Qt::ItemIsSelectable);
        item->setCheckState(possible && m_acceptedOffers.count(offer.code) != 0 ? Qt::Checked : Qt::Unchecked);
        if (offer.spareSlots.size() > 1) {
            QStringList slots;
            for (const int slot : offer.spareSlots)
                slots.append(QString::number(slot));
            item->setToolTip(item->text() + QStringLiteral("\nSpare slots: ") + slots.join(QStringLiteral(", ")));
        }
    }
}

QComboBox* GameImportWindow::teamChooser(const std::string& code, int team)
{
    // Each drop-down shares m_teamChoices. Row 0 is "(choose the team)" with data 0, and row k
    // holds team k, so the index equals the team number.
    auto* choice = new QComboBox(m_teams);
    choice->setObjectName(QStringLiteral("team_") + ui::ToQString(code));
    ui::NameChooser(*choice, QStringLiteral("Team for ") + ui::EscapedText(code));
    choice->setModel(m_teamChoices);
    // The index is set before the connection below, so building the drop-down does not call remap.
    choice->setCurrentIndex(team);
    connect(choice, &QComboBox::currentIndexChanged, this, [this, code, choice] {
        // The organiser's choice for the code goes into m_chosen. remap then builds the mapping
        // again, unedited weeks are chosen again, and every view is refreshed.
        m_chosen[code] = choice->currentData().toInt();
        remap();
        chooseSlates();
        refresh();
    });
    return choice;
}

void GameImportWindow::fillTeams(const Effective& effective)
{
    // Only the teams of chosen games need a slot. The code is spelt as the
    // mapping first met it.
    const auto spelt = [&effective](const std::string& code) {
        if (const auto it = effective.mapping.teams.find(code); it != effective.mapping.teams.end())
            return it->first;
        const CodeLess less;
        for (const std::string& other : effective.mapping.unmapped) {
            if (!less(code, other) && !less(other, code))
                return other;
        }
        return code;
    };
    std::vector<std::string> unmapped;
    std::vector<std::string> mapped;
    for (const std::string& code : codesInChosenGames())
        (effective.mapping.teams.count(code) != 0 ? mapped : unmapped).push_back(spelt(code));
    std::sort(unmapped.begin(), unmapped.end());
    std::sort(mapped.begin(), mapped.end());
    const auto teamOf = [&effective](const std::string& code) {
        const auto it = effective.mapping.teams.find(code);
        return it == effective.mapping.teams.end() ? 0 : it->second;
    };

    // Unmapped codes are listed first and mapped codes after them, each group sorted.
    std::vector<std::string> shown = unmapped;
    shown.insert(shown.end(), mapped.begin(), mapped.end());
    std::vector<std::string> sortedShown = shown;
    std::sort(sortedShown.begin(), sortedShown.end());
    // Codes are compared as a sorted list, so a code moving from unmapped to mapped alone does not
    // rebuild the table.
    if (sortedShown == m_teamCodesShown) {
        // The same codes: the rows stay where they are (a drop-down may be
        // the one that asked for this), only their teams follow.
        for (int row = 0; row < m_teams->rowCount(); ++row) {
            auto* choice = qobject_cast<QComboBox*>(m_teams->cellWidget(row, 1));
            const std::string code = m_teams->item(row, 0)->data(Qt::UserRole).toByteArray().toStdString();
            if (choice != nullptr && choice->currentIndex() != teamOf(code)) {
                // Blocked so the drop-down's handler does not remap and refresh again from inside
                // a refresh.
                const QSignalBlocker block(choice);
                choice->setCurrentIndex(teamOf(code));
            }
        }
        return;
    }
    // The sorted list is kept for the next call's comparison.
    m_teamCodesShown = std::move(sortedShown);
    // Codes still without a team come first: they need the organiser.
    m_teams->setRowCount(static_cast<int>(shown.size()));
    for (int row = 0; row < static_cast<int>(shown.size()); ++row) {
        const std::string& code = shown[static_cast<std::size_t>(row)];
        auto* item = new QTableWidgetItem(ui::EscapedText(code));
        item->setData(Qt::UserRole, QByteArray::fromStdString(code));  // the bytes, UTF-8 or not
        item->setFlags(Qt::ItemIsEnabled);
        m_teams->setItem(row, 0, item);
        // Each row gets a new drop-down showing the code's current team, or 0 when the code is
        // unmapped.
        m_teams->setCellWidget(row, 1, teamChooser(code, teamOf(code)));
    }
}

}  // namespace tailgate
