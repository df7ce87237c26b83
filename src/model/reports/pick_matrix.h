#pragma once

#include "model/season/season_data.h"
#include "model/text/print_surface.h"
#include "model/scoring/scoring.h"

#include <array>
#include <string>
#include <vector>

namespace tailgate {

// The on-screen pick matrix of a week: three header lines, then for each
// member listed an optional confidence line, the name line (picks and the
// tiebreak guess, 4 characters a game) and a separator.
class PickMatrix {
public:
    enum class LineKind { Confidence, Name, Separator };
    struct Line {
        LineKind kind;
        int player;  // index in Players
        std::string text;
    };

    // `week` is 1..24. Spreads are graded first when the pool uses them.
    PickMatrix(const Season& season, int week, bool showAll, bool confidence);

    // The header as the window shows it: favourite (or nothing), points (or
    // away), underdog (or home, in capitals) + "  TB".
    [[nodiscard]] const std::string& favouriteLine() const { return m_favourite; }
    [[nodiscard]] const std::string& pointsLine() const { return m_points; }
    [[nodiscard]] const std::string& underdogLine() const { return m_underdog; }
    [[nodiscard]] std::string screenAwayLabel() const;
    [[nodiscard]] std::string screenPointsLabel() const;
    [[nodiscard]] std::string screenHomeLabel() const;

    [[nodiscard]] const std::vector<Line>& lines() const { return m_lines; }
    [[nodiscard]] int playedCount() const { return m_played; }
    // How each pick of a name line fared (slot by slot), for colouring.
    [[nodiscard]] std::array<PickOutcome, GamesPerWeek> outcomes(int player) const;

    // "Picks" + week + ".txt", the clipboard text and the printout.
    [[nodiscard]] std::string textFileName() const;
    [[nodiscard]] std::string textFile() const;
    [[nodiscard]] std::string clipboardText() const;
    void print(PrintSurface& surface, int copies) const;

private:
    void buildHeader();
    [[nodiscard]] std::string title() const;

    const Season& m_season;
    int m_week;
    bool m_spreads;
    bool m_confidence;
    std::string m_favourite;
    std::string m_points;
    std::string m_underdog;
    std::vector<Line> m_lines;
    int m_played = 0;
};

// Points as the matrix header writes them: "3", "3½", "Pk" for 0.
std::string MatrixPoints(float points, bool scheduled);

}  // namespace tailgate
