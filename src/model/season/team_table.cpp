/*
 * Keeps the program's fixed table of built-in team names and codes, one entry per team slot, and
 * turns it into the string arrays a Season holds. BuiltInTeams owns the table as a function-local
 * constexpr array, so every caller reads the same storage and no start-up order matters.
 * BuiltInTeamNames and BuiltInTeamAbbrs walk that table slot by slot, so index i of each result is
 * team index i as the game and pick records store it.
 */
#include "model/season/team_table.h"

#include <string>

namespace tailgate {

// Both copy functions call this on every loop turn; the static table is constant-initialized, so
// each call costs no more than returning the reference.
const std::array<BuiltInTeam, NumTeams>& BuiltInTeams()
{
    // Entries must stay in slot order: the trailing number on each line is its team index, and the
    // games and member grids store those indexes, so inserting or removing a line in the middle
    // would move every later team onto a different index in existing data. The array holds exactly
    // NumTeams entries; a list with more would not compile, and one with fewer would leave the
    // last slots as empty views. Slot 0 holds a single blank in both fields, not an empty text.
    static constexpr std::array<BuiltInTeam, NumTeams> kTeams = {{
        {" ", " "},
        {"Air Force", "Af"},          // 1
        {"Akron", "Ak"},              // 2
        {"Alabama", "Ala"},           // 3
        {"Arizona", "Ari"},           // 4
        {"Arizona St", "Azs"},        // 5
        {"Arizona[P]", "Car"},        // 6
        {"Arkansas", "Ak"},           // 7
        {"Arkansas St", "Aks"},       // 8
        {"Army", "Arm"},              // 9
        {"Atlanta[P]", "Fal"},        // 10
        {"Auburn", "Aub"},            // 11
        {"Ball St", "Bas"},           // 12
        {"Baltimore[P]", "Rav"},      // 13
        {"Baylor", "Bay"},            // 14
        {"Boston College", "Bc"},     // 15
        {"Bowling Green", "Bg"},      // 16
        {"Buffalo[P]", "Bil"},        // 17
        {"Byu", "Byu"},               // 18
        {"California", "Cal"},        // 19
        {"Carolina[P]", "Pan"},       // 20
        {"Cent Michigan", "Cmi"},     // 21
        {"Chicago[P]", "Bea"},        // 22
        {"Cincinnati", "Cin"},        // 23
        {"Cincinnati[P]", "Ben"},     // 24
        {"Clemson", "Cls"},           // 25
        {"Colorado", "Col"},          // 26
        {"Colorado St", "CoS"},       // 27
        {"Dallas[P]", "Cow"},         // 28
        {"Denver[P]", "Bro"},         // 29
        {"Detroit[P]", "Lio"},        // 30
        {"Duke", "Duk"},              // 31
        {"East Carolina", "Ecr"},     // 32
        {"E Michigan", "Emi"},        // 33
        {"Florida", "Fl"},            // 34
        {"Florida St", "Fsu"},        // 35
        {"Fresno St", "Fre"},         // 36
        {"Georgia", "Geo"},           // 37
        {"Georgia Tech", "Gt"},       // 38
        {"Green Bay[P]", "Pac"},      // 39
        {"Hawaii", "Haw"},            // 40
        {"Houston", "Hou"},           // 41
        {"Houston[P]", "Oil"},        // 42
        {"Illinois", "Ill"},          // 43
        {"Indiana", "Ind"},           // 44
        {"Indianapolis[P]", "Col"},   // 45
        {"Iowa", "Iow"},              // 46
        {"Iowa St", "Ios"},           // 47
        {"Jacksonville[P]", "Jak"},   // 48
        {"Kansas", "Kan"},            // 49
        {"Kansas City[P]", "Chi"},    // 50
        {"Kansas St", "Kns"},         // 51
        {"Kent", "Knt"},              // 52
        {"Kentucky", "Ken"},          // 53
        {"La Tech", "Lat"},           // 54
        {"Louisiana St", "Las"},      // 55
        {"Louisville", "Lou"},        // 56
        {"Maryland", "Mar"},          // 57
        {"Memphis", "Mem"},           // 58
        {"Miami Fl", "Mif"},          // 59
        {"Miami OH", "Mio"},          // 60
        {"Miami[P]", "Dol"},          // 61
        {"Michigan", "Mic"},          // 62
        {"Michigan St", "Mis"},       // 63
        {"Minnesota", "Min"},         // 64
        {"Minnesota[P]", "Vik"},      // 65
        {"Mississippi", "Ms"},        // 66
        {"Mississippi St", "Mss"},    // 67
        {"Missouri", "Mi"},           // 68
        {"N Carolina", "Nc"},         // 69
        {"N Carolina St", "Ncs"},     // 70
        {"N Illinois", "Nil"},        // 71
        {"Navy", "Nav"},              // 72
        {"NE Louisiana", "Nel"},      // 73
        {"Nebraska", "Neb"},          // 74
        {"Nevada", "Nev"},            // 75
        {"New England[P]", "Pat"},    // 76
        {"New Mexico", "Nmx"},        // 77
        {"New Mexico St", "Nms"},     // 78
        {"New Orleans[P]", "Sai"},    // 79
        {"NorthWestern", "Nw"},       // 80
        {"Notre Dame", "Nd"},         // 81
        {"NY Giants[P]", "NyG"},      // 82
        {"NY Jets[P]", "NyJ"},        // 83
        {"Oakland[P]", "Rai"},        // 84
        {"Ohio St", "Ohs"},           // 85
        {"Ohio U", "Ohu"},            // 86
        {"Oklahoma", "Ok"},           // 87
        {"Oklahoma St", "Oks"},       // 88
        {"Oregon", "Ore"},            // 89
        {"Oregon St", "Ors"},         // 90
        {"Pacific", "Paf"},           // 91
        {"Penn St", "Pen"},           // 92
        {"Philadelphia[P]", "Eag"},   // 93
        {"Pittsburgh", "Pit"},        // 94
        {"Pittsburgh[P]", "Ste"},     // 95
        {"Purdue", "Pur"},            // 96
        {"Rice", "Ric"},              // 97
        {"Rutgers", "Rut"},           // 98
        {"S Carolina", "Sca"},        // 99
        {"S Mississippi", "Smu"},     // 100
        {"San Diego[P]", "Cha"},      // 101
        {"San Diego St", "Sds"},      // 102
        {"San Francisco[P]", "49s"},  // 103
        {"San Jose St", "Sjs"},       // 104
        {"Seattle[P]", "Sea"},        // 105
        {"Smu", "Smu"},               // 106
        {"Southern Cal", "Sc"},       // 107
        {"Stanford", "Snf"},          // 108
        {"St.Louis[P]", "Ram"},       // 109
        {"SW Louisiana", "Swl"},      // 110
        {"Syracuse", "Syr"},          // 111
        {"Tampa Bay[P]", "Buc"},      // 112
        {"Tcu", "Tcu"},               // 113
        {"Temple", "Tem"},            // 114
        {"Tennessee", "Ten"},         // 115
        {"Texas", "Tex"},             // 116
        {"Texas A&M", "Tam"},         // 117
        {"Texas Tech", "Txt"},        // 118
        {"Toledo", "Tol"},            // 119
        {"Tulane", "Tul"},            // 120
        {"Tulsa", "Tls"},             // 121
        {"Ucla", "Ucl"},              // 122
        {"Unlv", "Unl"},              // 123
        {"Utah", "Uta"},              // 124
        {"Utah St", "Uts"},           // 125
        {"Utep", "Utp"},              // 126
        {"Vanderbilt", "Van"},        // 127
        {"Virginia", "Va"},           // 128
        {"Virginia Tech", "Vat"},     // 129
        {"W Michigan", "Wmi"},        // 130
        {"W Virginia", "Wva"},        // 131
        {"Wake Forest", "Wkf"},       // 132
        {"Washington", "Waf"},        // 133
        {"Washington St", "Was"},     // 134
        {"Washington[P]", "Red"},     // 135
        {"Wisconsin", "Wis"},         // 136
        {"Wyoming", "Wyo"},           // 137
    }};
    // The reference stays valid after return because kTeams has static storage, and its
    // string_views refer to string literals that last for the whole run.
    return kTeams;
}

std::array<std::string, NumTeams> BuiltInTeamNames()
{
    // Each view becomes its own std::string, so a season's table can be renamed or cut to length
    // later while the constexpr built-in entries stay as they are.
    std::array<std::string, NumTeams> names;
    // Counting from 0 up to NumTeams covers slot 0 too, so the blank entry is copied like any
    // team.
    for (std::size_t team = 0; team < NumTeams; ++team)
        names[team] = std::string(BuiltInTeams()[team].name);
    return names;
}

std::array<std::string, NumTeams> BuiltInTeamAbbrs()
{
    // The same slot-by-slot copy as BuiltInTeamNames, taken from the abbr field; codes are copied
    // as they stand, and no check for uniqueness is made here.
    std::array<std::string, NumTeams> abbrs;
    for (std::size_t team = 0; team < NumTeams; ++team)
        abbrs[team] = std::string(BuiltInTeams()[team].abbr);
    return abbrs;
}

}  // namespace tailgate
