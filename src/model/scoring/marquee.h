#pragma once

#include "model/season/season_data.h"
#include "model/text/report_table.h"

#include <string>
#include <vector>

namespace tailgate {

// One week of the pool marquee: the members in running order (the short
// chain, then the pool's primary key) and the message the sign runs for
// each, and how many played the week.
struct MarqueeWeek {
    std::vector<int> order;
    std::vector<std::string> messages;
    int played = 0;
};

// `week` is 1..24.
MarqueeWeek BuildMarquee(const Season& season, int week);

// The messages in running order, one column ("message"), each row with
// the member it is about.
ReportTable MarqueeTable(const MarqueeWeek& marquee);

// The messages one per line (CR LF), for the command-line export.
std::string MarqueeText(const MarqueeWeek& marquee);

}  // namespace tailgate
