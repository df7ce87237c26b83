#pragma once

#include "model/files/file_io.h"
#include "model/season/season_data.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tailgate {

// The week published for members to read: a folder of plain pages (one
// stylesheet, no script needed to read them, nothing fetched from outside)
// and a PDF of the printed reports.
//
//   index.html          the week at a glance: standings, first and last,
//                       results, links
//   standings.html      the week and the season
//   matrix.html         every member's picks, each marked won, lost, push or
//                       not yet played by colour and by a symbol
//   results.html        the week's games
//   poolroom.html       the pool room's lists
//   members/<id>.html   a member's season table and chart
//   picksheet.html      next week's fillable picksheet, when it has games
//   week<W>.pdf         standings, matrix, results and pool room as printed
//
// Every figure comes from the models the windows and the text exports use;
// the pages add markup, never different numbers.

struct PublishedFile {
    std::string name;  // relative to the folder: "index.html", "members/12.html"
    std::string bytes;
};

// The week a publish shows unless told: the last week with a score (the
// current week while none has one). Imports of scores do not move the
// current week, so it is not that.
int DefaultPublishWeek(const Season& season);

// The pages of `week` (1..24), each text from the pool escaped.
std::vector<PublishedFile> PublishedPages(const Season& season, int week);

// Whether the week has pages to publish: a week without games has none.
Status PublishableWeek(const Season& season, int week);

// Writes the pages and the PDF into `folder`, which must exist: every file
// goes to a temporary file first, and only when all are written are they
// renamed into place, so a member reading meanwhile never sees half a week.
// Nothing outside the folder is written; a "members" that is a link is
// refused. Only a folder published into before (see PublishFolder) or an
// empty one is taken; pages an earlier publish wrote and this one does not
// (a member who left, last week's picksheet) are removed. `written` gets
// the files' names. A week without games is refused.
Status PublishWeek(const Season& season, int week, const std::filesystem::path& folder,
                   std::vector<std::string>& written);

}  // namespace tailgate
