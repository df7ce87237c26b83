/*
 * Keeps one graded copy of the season for each grading mode and hands out shared pointers to it.
 * Each call first asks takeChanges whether anything grading reads differs from the copy taken last
 * time; if so, both modes are dropped and each is graded again only when next asked for.
 */
#include "model/scoring/graded_season.h"

namespace tailgate {

std::shared_ptr<const SeasonGrades> GradedSeason::of(const Season& season)
{
    return of(season, ModeForOptions(season.Options));
}

std::shared_ptr<const SeasonGrades> GradedSeason::of(const Season& season, GradingMode mode)
{
    if (takeChanges(season))
        m_grades = {};
    // Against the spread uses slot 1; every other mode uses slot 0.
    auto& graded = m_grades[mode == GradingMode::AgainstSpread ? 1 : 0];
    if (!graded)
        graded = std::make_shared<const SeasonGrades>(season, mode);
    return graded;
}

bool GradedSeason::takeChanges(const Season& season)
{
    // The first call always counts as a change, and so does a different member count, whose
    // entries the loop below then fills.
    bool changed = !m_taken || season.Games != m_games || season.Options.MondayPts != m_gameOfWeekScore
        || season.Players.size() != m_members.size();
    m_taken = true;
    m_games = season.Games;
    m_gameOfWeekScore = season.Options.MondayPts;
    m_members.resize(season.Players.size());
    // Only a member whose inputs differ is copied again.
    for (std::size_t p = 0; p < m_members.size(); ++p) {
        const PlayerRec& player = season.Players[p];
        MemberInputs& taken = m_members[p];
        if (player.Picks == taken.picks && player.Conf == taken.points && player.Tiebreak == taken.tiebreak)
            continue;
        taken = {player.Picks, player.Conf, player.Tiebreak};
        changed = true;
    }
    return changed;
}

}  // namespace tailgate
