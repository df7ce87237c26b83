#pragma once

#include <string>
#include <string_view>

namespace tailgate {

// Formats a number the way the program's patterns ("#0.0", "#0.00",
// "##0.0", "####0.0") say: at least as many whole digits as there are 0s
// before the point, exactly the pattern's decimals, rounded half away from
// zero on the number's shortest round-trip decimal text at its own
// precision. So 3 wins over 40 members (0.075) shows "0.08", and a
// percentage stored as the single 50.05 shows "50.1".
std::string FormatNumber(float value, std::string_view pattern);
std::string FormatNumber(double value, std::string_view pattern);

// Centres a heading in 66 columns by prefixing (66 - length) \ 2 blanks.
std::string CenterIn66(std::string_view text);

}  // namespace tailgate
