#pragma once

#include "model/scoring/scoring.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tailgate {

// The season's grades, kept between the windows and reports that read them
// and graded again only when something grading reads has changed: the
// games, how the game of the week is scored, or any member's picks,
// confidence points or tiebreak guess (the grading mode is asked for).
//
// Whether anything changed is found by comparing those with a copy taken at
// the last grading, not by the editors saying so: the comparison reads a
// few bytes per pick (a fraction of grading), and no editor, import or
// restore can forget to tell it.
class GradedSeason {
public:
    // Every week of the season graded under `mode`, as SeasonGrades grades it.
    std::shared_ptr<const SeasonGrades> of(const Season& season, GradingMode mode);
    // The same under the pool's own mode.
    std::shared_ptr<const SeasonGrades> of(const Season& season);

private:
    // What grading reads of one member.
    struct MemberInputs {
        PickGrid picks{};
        PickGrid points{};
        std::array<std::uint8_t, PickWeeks> tiebreak{};
    };

    // Compares what grading reads with the copy and brings the copy up to
    // date; true when anything differed.
    bool takeChanges(const Season& season);

    bool m_taken = false;
    GameTable m_games{};
    std::string m_gameOfWeekScore;
    std::vector<MemberInputs> m_members;
    std::array<std::shared_ptr<const SeasonGrades>, 2> m_grades;  // by grading mode
};

}  // namespace tailgate
