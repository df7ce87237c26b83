/*
 * Matches each team code or school name of the imported games to a slot of the pool's team table,
 * and works out which slots need renaming. MapTeams tries four sources in turn: the organiser's
 * choice, the slot remembered in settings, the built-in code table, and a normalised school-name
 * match. Codes that none of these resolve go into unmapped. RenameOffers builds offers in three
 * passes: renames of moved clubs in their own slot, spare slots for clubs and kept schools without
 * one, and renames that free a name another offer wants. AcceptRenames applies offers to the
 * names, abbreviations, mapping and settings, and RenameClashes runs it on copies to find names
 * two slots would share.
 */
#include "model/entry/game_import.h"

#include "model/entry/entry_rules.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/season/settings_keys.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <cctype>

// Teams: the code or school name of each side matched to a slot of the pool,
// and the renames a club of today or a kept school needs.

namespace tailgate {
namespace {

// Codes of the professional league since the mid-nineties, by the city slot
// of the built-in table, with the club's name of today where the table's
// is older. HOU named the Oilers, now TEN; today it is a club the table does
// not have, as is CLE.
struct CodeSlot {
    // Compared ignoring ASCII case.
    std::string_view code;
    // A team of 0 marks a club with no slot in the built-in table. An empty name means the slot's
    // present name is kept.
    CurrentClub club;
};
// Several codes may share a slot. FindCode returns the first matching entry in this order, and
// AddSpareSlotOffers hands out spare slots in this same order.
constexpr CodeSlot kCodes[] = {
    {"ARI", {6, "", ""}},
    {"ATL", {10, "", ""}},
    {"BAL", {13, "", ""}},
    {"BUF", {17, "", ""}},
    {"CAR", {20, "", ""}},
    {"CHI", {22, "", ""}},
    {"CIN", {24, "", ""}},
    {"DAL", {28, "", ""}},
    {"DEN", {29, "", ""}},
    {"DET", {30, "", ""}},
    {"GB", {39, "", ""}},
    {"TEN", {42, "Tennessee[P]", "Tit"}},
    {"IND", {45, "", ""}},
    {"JAX", {48, "", ""}},
    {"JAC", {48, "", ""}},
    {"KC", {50, "", ""}},
    {"MIA", {61, "", ""}},
    {"MIN", {65, "", ""}},
    {"NE", {76, "", ""}},
    {"NO", {79, "", ""}},
    {"NYG", {82, "", ""}},
    {"NYJ", {83, "", ""}},
    {"OAK", {84, "", ""}},
    {"LV", {84, "Las Vegas[P]", ""}},
    {"PHI", {93, "", ""}},
    {"PIT", {95, "", ""}},
    {"SD", {101, "", ""}},
    {"LAC", {101, "LA Chargers[P]", ""}},
    {"SF", {103, "", ""}},
    {"SEA", {105, "", ""}},
    {"STL", {109, "", ""}},
    {"LA", {109, "LA Rams[P]", ""}},
    {"LAR", {109, "LA Rams[P]", ""}},
    {"TB", {112, "", ""}},
    {"WAS", {135, "", ""}},
    {"WSH", {135, "", ""}},
    {"HOU", {0, "Houston[P]", "Tex"}},
    {"CLE", {0, "Cleveland[P]", "Brn"}},
};

const CodeSlot* FindCode(std::string_view code)
{
    for (const CodeSlot& entry : kCodes) {
        if (SameCode(entry.code, code))
            return &entry;
    }
    return nullptr;
}

// Other common names of the table's schools, as published season files
// write them, each with the table's built-in name.
struct SchoolAlias {
    // Matched after both sides go through NormalisedSchoolName.
    std::string_view alias;
    std::string_view school;
};
// Only the first alias whose normalised form equals the wanted name is tried.
constexpr SchoolAlias kSchoolAliases[] = {
    {"USC", "Southern Cal"},
    {"Southern California", "Southern Cal"},
    {"Ole Miss", "Mississippi"},
    {"LSU", "Louisiana St"},
    {"BYU", "Byu"},
    {"Brigham Young", "Byu"},
    {"TCU", "Tcu"},
    {"Texas Christian", "Tcu"},
    {"SMU", "Smu"},
    {"Southern Methodist", "Smu"},
    {"UNLV", "Unlv"},
    {"Nevada-Las Vegas", "Unlv"},
    {"UTEP", "Utep"},
    {"Texas-El Paso", "Utep"},
    {"UCLA", "Ucla"},
    {"Miami", "Miami Fl"},
    {"Miami (FL)", "Miami Fl"},
    {"Miami (Florida)", "Miami Fl"},
    {"Miami (Ohio)", "Miami OH"},
    {"Louisiana Tech", "La Tech"},
    {"Louisiana-Monroe", "NE Louisiana"},
    {"UL Monroe", "NE Louisiana"},
    {"Louisiana", "SW Louisiana"},
    {"Louisiana-Lafayette", "SW Louisiana"},
    {"UL Lafayette", "SW Louisiana"},
    {"Southern Miss", "S Mississippi"},
    {"Pitt", "Pittsburgh"},
    {"Kent State", "Kent"},
    {"Ohio", "Ohio U"},
    {"NC State", "N Carolina St"},
    {"Army West Point", "Army"},
};

// Accented letters of Windows-1252 (0xC0..0xFF) without their accents.
constexpr std::string_view kUnaccented = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPsaaaaaaaceeeeiiiidnooooo/ouuuuypy";

std::string SchoolToken(std::string token)
{
    // Only whole tokens are replaced, after lower-casing. So "state" becomes "st" but "statesboro"
    // is unchanged, and "&" becomes "and"; this is why NormalisedSchoolName pads '&' with spaces.
    static constexpr std::pair<std::string_view, std::string_view> kShort[] = {
        {"state", "st"},  {"north", "n"}, {"northern", "n"}, {"south", "s"},   {"southern", "s"}, {"east", "e"},
        {"eastern", "e"}, {"west", "w"},  {"western", "w"},  {"central", "c"}, {"cent", "c"},     {"&", "and"},
    };
    for (const auto& [longForm, shortForm] : kShort) {
        if (token == longForm)
            return std::string(shortForm);
    }
    return token;
}

}  // namespace

std::optional<CurrentClub> CurrentClubForCode(std::string_view code)
{
    const CodeSlot* entry = FindCode(code);
    // A code whose entry has no name of today gives nothing, even when it has a slot.
    if (entry == nullptr || entry->club.name.empty())
        return std::nullopt;
    return entry->club;
}

std::string NormalisedSchoolName(std::string_view name)
{
    std::string folded;
    for (const char c : Utf8ToCp1252(name)) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0xC0 upward index the 64-character table; lower bytes pass through unchanged.
        const char plain = byte >= 0xC0 ? kUnaccented[byte - 0xC0] : c;
        // Dropping these characters instead of turning them into spaces keeps a word whole. For
        // example, "St. Mary's" becomes the tokens "st" and "marys".
        if (plain == '\'' || plain == '.' || byte == 0x92)  // apostrophes and dots join
            continue;
        if (plain == '&')
            folded += " & ";
        else if (std::isalnum(static_cast<unsigned char>(plain)) != 0 || plain == '[' || plain == ']')
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(plain)));
        else
            folded += ' ';
    }
    std::vector<std::string> tokens;
    std::size_t start = 0;
    while (start < folded.size()) {
        // Splits on spaces and skips the empty runs left by repeated spaces. The min turns npos
        // into the end of the string.
        const std::size_t end = std::min(folded.find(' ', start), folded.size());
        if (end > start)
            tokens.push_back(SchoolToken(folded.substr(start, end - start)));
        start = end + 1;
    }
    // A leading "university of" is dropped only when something follows it. So "University of
    // Miami" normalises to "miami", the same as "Miami".
    if (tokens.size() > 2 && tokens[0] == "university" && tokens[1] == "of")
        tokens.erase(tokens.begin(), tokens.begin() + 2);
    std::string joined;
    for (const std::string& token : tokens)
        joined += (joined.empty() ? "" : " ") + token;
    return joined;
}

namespace {

using NormalisedNames = std::array<std::string, NumTeams>;

NormalisedNames NormalisedTable(const std::array<std::string, NumTeams>& names)
{
    NormalisedNames normalised;
    // Slot 0 is skipped and left empty; slots run from 1 to NumTeams-1 throughout.
    for (std::size_t team = 1; team < NumTeams; ++team)
        normalised[team] = NormalisedSchoolName(names[team]);
    return normalised;
}

// The slot a normalised name stands for; none when two slots do (`any` says
// whether any slot does).
std::optional<int> SlotForName(const std::string& wanted, const NormalisedNames& table, bool& any)
{
    std::optional<int> found;
    int count = 0;
    for (int team = 1; team < NumTeams; ++team) {
        // count++ == 0 records only the first match while still counting every match.
        if (table[static_cast<std::size_t>(team)] == wanted && count++ == 0)
            found = team;
    }
    any = count > 0;
    return count == 1 ? found : std::nullopt;
}

std::optional<int> TeamForNormalisedName(const std::string& wanted, const NormalisedNames& table)
{
    // An empty name, for example one made only of punctuation, matches nothing.
    if (wanted.empty())
        return std::nullopt;
    bool any = false;
    // A direct match is final even when it is ambiguous. Two matching slots give none, and aliases
    // are not tried.
    if (auto team = SlotForName(wanted, table, any); team || any)
        return team;
    for (const SchoolAlias& alias : kSchoolAliases) {
        // The first alias equal to the wanted name decides, even when its school is missing from
        // the table or ambiguous there.
        if (NormalisedSchoolName(alias.alias) == wanted)
            return SlotForName(NormalisedSchoolName(alias.school), table, any);
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> TeamForSchoolName(std::string_view name, const std::array<std::string, NumTeams>& names)
{
    // Normalises the whole table on every call. The SchoolNames overload reuses a table from
    // NormalisedSchoolNames for repeated lookups.
    return TeamForNormalisedName(NormalisedSchoolName(name), NormalisedTable(names));
}

SchoolNames NormalisedSchoolNames(const std::array<std::string, NumTeams>& names)
{
    return {NormalisedTable(names)};
}

std::optional<int> TeamForSchoolName(std::string_view name, const SchoolNames& schools)
{
    return TeamForNormalisedName(NormalisedSchoolName(name), schools.normalised);
}

std::optional<int> TeamForChoice(std::string_view text, const std::array<std::string, NumTeams>& names)
{
    const std::string trimmed = Trimmed(text);
    int number = 0;
    // Text that parses as a number is taken as a slot and never as a name. For example, "0" or a
    // number past the table gives none.
    if (ParseWhole(trimmed, number))
        return number >= 1 && number < NumTeams ? std::optional<int>(number) : std::nullopt;
    std::optional<int> found;
    for (int team = 1; team < NumTeams; ++team) {
        if (!SameIgnoringAsciiCase(Trimmed(names[static_cast<std::size_t>(team)]), trimmed))
            continue;
        // A name that two slots share gives none.
        if (found)
            return std::nullopt;
        found = team;
    }
    return found;
}

bool CodeLess::operator()(std::string_view a, std::string_view b) const
{
    // Folds only ASCII upper case and compares as unsigned bytes, so non-ASCII letters compare by
    // byte value, case included.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&lower](char x, char y) {
        return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
    });
}

bool SameCode(std::string_view a, std::string_view b)
{
    // Two codes are equal when neither orders before the other, that is, when they are equal
    // ignoring ASCII case.
    return !CodeLess{}(a, b) && !CodeLess{}(b, a);
}

bool TeamMapping::places(const ImportedGame& game) const
{
    // A game is placed only when both of its sides have a slot.
    return teams.count(game.away) != 0 && teams.count(game.home) != 0;
}

std::optional<int> BuiltInTeamForCode(std::string_view code)
{
    const CodeSlot* entry = FindCode(code);
    // Entries with team 0 have no slot of the built-in table, so they give nothing here.
    if (entry == nullptr || entry->club.team == 0)
        return std::nullopt;
    return entry->club.team;
}

TeamMapping MapTeams(const ImportedGames& imported, const TeamChoices& chosen, const ProfileDocument& settings,
                     const std::array<std::string, NumTeams>& names)
{
    TeamMapping mapping;
    const NormalisedNames table = NormalisedTable(names);
    const auto valid = [](int team) { return team >= 1 && team < NumTeams; };
    // The sources are tried in order, and a step counts only if it yields a slot in 1..NumTeams-1.
    // An out-of-range choice or remembered value falls through to the next source.
    const auto find = [&](const std::string& code) -> std::optional<int> {
        if (const auto it = chosen.find(code); it != chosen.end() && valid(it->second))
            return it->second;
        if (const int remembered = NumberInText(settings.read(keys::ImportTeams, code, "", 8)); valid(remembered))
            return remembered;
        if (const auto builtIn = BuiltInTeamForCode(code))
            return builtIn;
        return TeamForNormalisedName(NormalisedSchoolName(code), table);
    };
    const auto listed = [&mapping](const std::string& code) {
        return std::any_of(mapping.unmapped.begin(), mapping.unmapped.end(),
                           [&code](const std::string& other) { return SameCode(code, other); });
    };
    for (const ImportedGame& game : imported.games) {
        for (const std::string& code : {game.away, game.home}) {
            // Each code is looked up only once. A code already mapped is skipped, and so is one
            // already listed as unmapped, ignoring ASCII case.
            if (mapping.teams.count(code) != 0 || listed(code))
                continue;
            if (const auto team = find(code))
                mapping.teams[code] = *team;
            else
                mapping.unmapped.push_back(code);
        }
    }
    return mapping;
}

void RememberTeams(const TeamMapping& mapping, ProfileDocument& settings)
{
    for (const auto& [code, team] : mapping.teams) {
        // Only codes IsTeamCode accepts are stored, so school names found by name matching are
        // matched again on the next import.
        if (IsTeamCode(code))
            settings.write(keys::ImportTeams, code, std::to_string(team));
    }
}

namespace {

// Slots no game of the season or of the file uses.
std::vector<int> SpareSlots(const TeamMapping& mapping, const GameTable& schedule)
{
    std::array<bool, NumTeams> used{};
    for (const auto& week : schedule) {
        for (const GameRec& game : week) {
            // A slot number outside the table is marked on slot 0, which the result never
            // contains.
            used[game.AwayTeam < NumTeams ? game.AwayTeam : 0] = true;
            used[game.HomeTeam < NumTeams ? game.HomeTeam : 0] = true;
        }
    }
    // Mapped slots count as used even when no game of the season uses them yet.
    for (const auto& [code, team] : mapping.teams)
        used[static_cast<std::size_t>(team)] = true;
    std::vector<int> spare;
    for (int team = 1; team < NumTeams; ++team) {
        if (!used[static_cast<std::size_t>(team)])
            spare.push_back(team);
    }
    return spare;
}

bool SameName(std::string_view a, std::string_view b)
{
    return SameIgnoringAsciiCase(Trimmed(a), Trimmed(b));
}

// The slot offered to the `at`-th club without one: its own, so that the
// slot an offer names is the slot it takes whichever others are taken.
std::vector<int> SpareSlotsFrom(const std::vector<int>& spare, std::size_t at)
{
    // Once more clubs need a slot than there are spare slots, later offers get an empty list, and
    // AcceptRenames skips them.
    if (at >= spare.size())
        return {};
    std::vector<int> slots = spare;
    // For example, spare {7,9,12} with at 1 gives {9,12,7}. The front is the offer's own slot, and
    // the rest follow in order.
    std::rotate(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(at), slots.end());
    return slots;
}

// A kept school's name as the team editor would take it, and a code of its
// first three letters or digits.
RenameOffer SchoolOffer(const std::string& code)
{
    // The name is trimmed and cut to EditedNameLength. The abbreviation is the leading letters and
    // digits of that cut name, up to EditedAbbrLength, with other characters skipped.
    RenameOffer offer{code, 0, TrimAndCut(code, EditedNameLength), {}, {}};
    for (const char c : offer.name) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 && offer.abbr.size() < EditedAbbrLength)
            offer.abbr += c;
    }
    return offer;
}

}  // namespace

namespace {

bool Offered(const std::vector<RenameOffer>& offers, std::string_view code)
{
    return std::any_of(offers.begin(), offers.end(),
                       [&code](const RenameOffer& offer) { return SameCode(offer.code, code); });
}

// Clubs that moved: their slot renamed to the club's name of today. Only the
// club's own slot is renamed, never a slot the organiser chose for it.
void AddClubRenames(const TeamMapping& mapping, const std::vector<std::string>& codesInUse,
                    const std::array<std::string, NumTeams>& names, std::vector<RenameOffer>& offers)
{
    for (const std::string& code : codesInUse) {
        const auto club = CurrentClubForCode(code);
        const auto mapped = mapping.teams.find(code);
        // Skips codes with no club of today, codes that are unmapped, codes mapped to a slot other
        // than the club's, codes already offered, and slots that already bear the name.
        if (!club || mapped == mapping.teams.end() || mapped->second != club->team || Offered(offers, code)
            || SameName(names[static_cast<std::size_t>(club->team)], club->name))
            continue;
        offers.push_back({code, club->team, std::string(club->name), std::string(club->abbr), {}});
    }
}

// Clubs without a slot take the spare slots in the order of the built-in
// list, then the schools the organiser kept.
void AddSpareSlotOffers(const TeamMapping& mapping, const std::vector<std::string>& codesInUse,
                        const std::vector<std::string>& keptWithoutSlot, const std::vector<int>& spare,
                        std::vector<RenameOffer>& offers)
{
    std::size_t nextSpare = 0;
    for (const CodeSlot& entry : kCodes) {
        const auto code = std::find_if(codesInUse.begin(), codesInUse.end(),
                                       [&entry](const std::string& other) { return SameCode(entry.code, other); });
        // Only entries with team 0 pass, that is, clubs with no slot in the table, and only when
        // the file uses them and the mapping has no slot for them.
        if (entry.club.team != 0 || code == codesInUse.end() || mapping.teams.count(entry.code) != 0)
            continue;
        // Each offer takes the next rotation, so offers get distinct front slots for as long as
        // spares last.
        offers.push_back(
            {*code, 0, std::string(entry.club.name), std::string(entry.club.abbr), SpareSlotsFrom(spare, nextSpare++)});
    }
    for (const std::string& code : keptWithoutSlot) {
        // Skips kept schools that have a slot, are already offered, or are refused by IsTeamCode.
        if (mapping.teams.count(code) != 0 || Offered(offers, code) || !IsTeamCode(code))
            continue;
        RenameOffer offer = SchoolOffer(code);
        offer.spareSlots = SpareSlotsFrom(spare, nextSpare++);
        offers.push_back(std::move(offer));
    }
}

// A club that takes a name a slot still has (HOU's "Houston[P]", the slot
// TEN plays in) needs that slot renamed too.
void AddRenamesFreeingNames(const std::array<std::string, NumTeams>& names, std::vector<RenameOffer>& offers)
{
    // An indexed loop, because push_back below can reallocate. Appended offers carry a team, so
    // the loop passes over them when it reaches them.
    for (std::size_t at = 0; at < offers.size(); ++at) {
        if (offers[at].team != 0)
            continue;
        for (const CodeSlot& entry : kCodes) {
            const int team = entry.club.team;
            // For an offer needing a spare slot, finds a table slot whose present name equals the
            // wanted name and adds that slot's own rename, unless some offer already renames that
            // slot.
            if (team == 0 || entry.club.name.empty()
                || !SameName(names[static_cast<std::size_t>(team)], offers[at].name)
                || std::any_of(offers.begin(), offers.end(),
                               [team](const RenameOffer& other) { return other.team == team; }))
                continue;
            offers.push_back(
                {std::string(entry.code), team, std::string(entry.club.name), std::string(entry.club.abbr), {}});
        }
    }
}

}  // namespace

std::vector<RenameOffer> RenameOffers(const TeamMapping& mapping, const std::vector<std::string>& codesInUse,
                                      const GameTable& schedule, const std::array<std::string, NumTeams>& names,
                                      const std::vector<std::string>& keptWithoutSlot)
{
    std::vector<RenameOffer> offers;
    // The order matters: club renames come first so Offered skips their codes later, and freeing
    // renames come last so they see every spare-slot offer.
    AddClubRenames(mapping, codesInUse, names, offers);
    AddSpareSlotOffers(mapping, codesInUse, keptWithoutSlot, SpareSlots(mapping, schedule), offers);
    AddRenamesFreeingNames(names, offers);
    return offers;
}

std::vector<std::size_t> TiedOffers(const std::vector<RenameOffer>& offers, std::size_t offer,
                                    const std::array<std::string, NumTeams>& names)
{
    std::vector<std::size_t> tied;
    for (std::size_t other = 0; other < offers.size(); ++other) {
        if (other == offer)
            continue;
        const RenameOffer& a = offers[offer];
        const RenameOffer& b = offers[other];
        // Two offers are tied when one's new name is the present name of the other's fixed slot,
        // so accepting one without the other leaves two slots with one name.
        const bool aNeedsB = b.team != 0 && SameName(names[static_cast<std::size_t>(b.team)], a.name);
        const bool bNeedsA = a.team != 0 && SameName(names[static_cast<std::size_t>(a.team)], b.name);
        if (aNeedsB || bNeedsA)
            tied.push_back(other);
    }
    return tied;
}

std::vector<std::string> RenameClashes(const std::vector<RenameOffer>& accepted,
                                       const std::array<std::string, NumTeams>& names)
{
    TeamMapping scratchMapping;
    ProfileDocument scratch;
    std::array<std::string, NumTeams> after = names;
    std::array<std::string, NumTeams> abbrs{};
    // Applies the offers to a copy of the names, with a throwaway mapping and settings, so nothing
    // real changes.
    AcceptRenames(accepted, scratchMapping, scratch, after, abbrs);
    std::vector<std::string> clashes;
    for (const RenameOffer& offer : accepted) {
        // The slot the offer itself ends up naming: its fixed team, or else the front spare slot.
        const int mine = offer.team != 0 ? offer.team : (offer.spareSlots.empty() ? 0 : offer.spareSlots.front());
        for (int team = 1; team < NumTeams; ++team) {
            // Reports at most one message per offer, for the first other slot that ends up with
            // the same name.
            if (team == mine || !SameName(after[static_cast<std::size_t>(team)], offer.name))
                continue;
            clashes.push_back(QuotedExcerpt(offer.code) + " would be named " + QuotedExcerpt(offer.name)
                              + ", the name team " + std::to_string(team)
                              + " keeps: two teams cannot share a name. Rename team " + std::to_string(team)
                              + " as well, or give " + QuotedExcerpt(offer.code) + " a team.");
            break;
        }
    }
    return clashes;
}

void AcceptRenames(const std::vector<RenameOffer>& offers, TeamMapping& mapping, ProfileDocument& settings,
                   std::array<std::string, NumTeams>& names, std::array<std::string, NumTeams>& abbrs)
{
    std::vector<int> taken;
    for (const RenameOffer& offer : offers) {
        int team = offer.team;
        if (team == 0) {
            // The slot the offer names, never another one.
            if (offer.spareSlots.empty()
                || std::find(taken.begin(), taken.end(), offer.spareSlots.front()) != taken.end())
                continue;
            team = offer.spareSlots.front();
            taken.push_back(team);
            mapping.teams[offer.code] = team;
            // The code leaves unmapped, matched ignoring ASCII case.
            std::erase_if(mapping.unmapped, [&offer](const std::string& code) { return SameCode(code, offer.code); });
        }
        names[static_cast<std::size_t>(team)] = offer.name;
        settings.write(keys::SchoolName, std::to_string(team), offer.name);
        // An empty abbreviation leaves the slot's abbreviation as it was.
        if (!offer.abbr.empty()) {
            abbrs[static_cast<std::size_t>(team)] = offer.abbr;
            settings.write(keys::SchoolAbbr, std::to_string(team), offer.abbr);
        }
    }
}

}  // namespace tailgate
