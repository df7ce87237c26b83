#pragma once

#include "model/scoring/scoring.h"
#include "model/season/season_data.h"

#include <array>
#include <string>

namespace tailgate {

// Graded picks of one week: a member's, or all members' added up.
struct GraphWeek {
    int wins = 0;
    int losses = 0;
    int ties = 0;
    float points = 0;
    float pct = 0;
};

// The whole pool's weeks, with how many members made a pick in each.
struct PoolGraphRecord {
    std::array<GraphWeek, NumWeeks> weeks{};
    std::array<int, NumWeeks> played{};
};

// Every pick of the season graded into the pool's weekly totals, straight up
// or against the spread.
PoolGraphRecord GetTotalPoolRecord(const Season& season, GradingMode mode);
// The same from grades of every week of the season.
PoolGraphRecord GetTotalPoolRecord(const SeasonGrades& grades);
PoolGraphRecord GetTotalPoolRegRecord(const Season& season);
PoolGraphRecord GetTotalPoolPsRecord(const Season& season);

// One member's weeks, and in how many of them a pick was graded.
struct PlayerGraphRecord {
    std::array<GraphWeek, NumWeeks> weeks{};
    int gradedWeeks = 0;
};
PlayerGraphRecord GetPlayerGraphRecord(const Season& season, int player, GradingMode mode);
// The same from grades of every week of the season.
PlayerGraphRecord GetPlayerGraphRecord(const SeasonGrades& grades, int player);

enum class GraphMethod { Wins, ConfidencePoints, WinPct };

// What the chart draws for a method: the Y axis, the two series over the
// 24 weeks, and the four text boxes ("##0.00"; the totals are empty for
// the winning percentage).
struct GraphPlot {
    double axisMaximum = 0;
    int axisTicks = 0;
    std::array<double, NumWeeks> player{};
    std::array<double, NumWeeks> pool{};
    // How many weeks from week 1 a line chart draws: the player's line ends
    // at his last week with a graded pick, the pool's at the last week
    // anybody played, so weeks still to come do not read as a fall to 0.
    // Bars show all 24 weeks.
    int playerLineWeeks = 0;
    int poolLineWeeks = 0;
    std::string playerTotal;
    std::string playerAverage;
    std::string poolTotal;
    std::string poolAverage;
};
GraphPlot PlotGraph(GraphMethod method, const PlayerGraphRecord& player, const PoolGraphRecord& pool);

// The bitmap's file name: the member's name, without surrounding blanks and
// with every character a file name cannot hold (or a leading dot) replaced
// by "_", + ".bmp"; "Player.bmp" for a blank name.
std::string GraphBitmapName(const PlayerRec& player);

}  // namespace tailgate
