#include "model/reports/pick_matrix.h"

#include "model/reports/results_by_team.h"
#include "model/season/pool_rules.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <cmath>

namespace tailgate {
namespace {

constexpr std::size_t kSeparatorWidth = 83;

std::string Abbr(const Season& season, std::uint8_t team)
{
    return season.TeamAbbrs[team < NumTeams ? team : 0];
}

}  // namespace

std::string MatrixPoints(float points, bool scheduled)
{
    if (points == 0)
        return scheduled ? "Pk" : "";
    // A spread read from a file may be anything; only ordinary ones have a
    // whole part to write.
    if (!std::isfinite(points) || std::fabs(points) >= 1e9f)
        return PlainNumber(points);
    const float whole = std::floor(points);
    std::string text = std::to_string(static_cast<long>(whole));
    if (points != whole)
        text += "\xC2\xBD";  // ½
    return text;
}

PickMatrix::PickMatrix(const Season& season, int week, bool showAll, bool confidence)
    : m_season(season), m_week(week), m_spreads(RulesOf(season.Options).spreads()), m_confidence(confidence)
{
    buildHeader();
    const std::size_t w = static_cast<std::size_t>(week - 1);
    for (int p = 0; p < season.NumPlayers(); ++p) {
        const PlayerRec& player = season.Players[static_cast<std::size_t>(p)];
        std::string conf(NameLength, ' ');
        std::string name = FitToWidth(player.Name, NameLength);
        bool played = false;
        for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
            const std::uint8_t value = player.Conf[w][slot];
            conf += value > 0 ? PadLeft(std::to_string(value), 4) : std::string(4, ' ');
            const std::uint8_t pick = player.Picks[w][slot];
            name += pick != 0 ? PadLeft(Abbr(season, pick), 4) : std::string(4, ' ');
            played = played || pick != 0;
        }
        name += PadLeft(std::to_string(player.Tiebreak[w]), 4);
        m_played += played ? 1 : 0;
        if (!played && !showAll)
            continue;
        if (confidence)
            m_lines.push_back({LineKind::Confidence, p, std::move(conf)});
        m_lines.push_back({LineKind::Name, p, std::move(name)});
        m_lines.push_back({LineKind::Separator, p, std::string(kSeparatorWidth, '-')});
    }
}

void PickMatrix::buildHeader()
{
    const auto& games = m_season.Games[static_cast<std::size_t>(m_week - 1)];
    if (m_spreads) {
        m_underdog = "  UNDERDOG        ";
        m_favourite = "  FAVORITE        ";
        m_points = "      PTS.        ";
    } else {
        m_underdog = "      HOME        ";
        m_favourite = "      AWAY        ";
        m_points = "  ";
    }
    for (const GameRec& game : games) {
        if (!m_spreads) {
            m_underdog += PadLeft(Abbr(m_season, game.HomeTeam), 4);
            m_favourite += PadLeft(Abbr(m_season, game.AwayTeam), 4);
            continue;
        }
        const bool scheduled = game.HomeTeam != 0 && game.AwayTeam != 0;
        const bool homeUnderdog = game.AwaySpread < game.HomeSpread;
        const std::string home = CapitalName(Abbr(m_season, game.HomeTeam));
        const std::string away = Abbr(m_season, game.AwayTeam);
        m_underdog += PadLeft(homeUnderdog ? home : away, 4);
        m_favourite += PadLeft(homeUnderdog ? away : home, 4);
        m_points += PadLeft(MatrixPoints(homeUnderdog ? game.HomeSpread : game.AwaySpread, scheduled), 4);
    }
}

std::string PickMatrix::screenAwayLabel() const
{
    return m_spreads ? m_favourite : std::string();
}

std::string PickMatrix::screenPointsLabel() const
{
    return m_spreads ? m_points : m_favourite;
}

std::string PickMatrix::screenHomeLabel() const
{
    return (m_spreads ? m_underdog : CapitalName(m_underdog)) + "  TB";
}

std::array<PickOutcome, GamesPerWeek> PickMatrix::outcomes(int player) const
{
    std::array<PickOutcome, GamesPerWeek> result{};
    const std::size_t w = static_cast<std::size_t>(m_week - 1);
    const GradingMode mode = ModeForOptions(m_season.Options);
    for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
        result[slot]
            = GradePick(m_season.Games[w][slot], m_season.Players[static_cast<std::size_t>(player)].Picks[w][slot], mode);
    }
    return result;
}

std::string PickMatrix::title() const
{
    return "                        Player Selections For Week " + std::to_string(m_week);
}

std::string PickMatrix::textFileName() const
{
    return "Picks" + std::to_string(m_week) + ".txt";
}

std::string PickMatrix::textFile() const
{
    std::string text;
    const auto line = [&text](const std::string& content) { text.append(content).append("\r\n"); };
    line(title());
    line("");
    line(m_favourite);
    line(m_points);
    line(m_underdog + "  TB");
    for (const Line& entry : m_lines) {
        if (entry.kind == LineKind::Separator)
            continue;
        if (entry.kind == LineKind::Confidence || !m_confidence)
            line(std::string(kSeparatorWidth, '-'));
        line(entry.text);
    }
    return text;
}

std::string PickMatrix::clipboardText() const
{
    std::string text = title() + "\r\n";
    for (const std::string& header : {m_favourite, m_points, m_underdog + "  TB"})
        text.append(header).append("\r\n");
    for (const Line& entry : m_lines) {
        if (entry.kind == LineKind::Separator)
            continue;
        text.append(entry.text).append("\r\n");
        if (entry.kind == LineKind::Name && m_confidence)
            text.append("\r\n");
    }
    return text;
}

void PickMatrix::print(PrintSurface& surface, int copies) const
{
    const PrintFont courier{"Courier New", 8, 400, false, false};
    const auto headers = [&] {
        surface.print(m_favourite);
        surface.print(m_points);
        surface.print(m_underdog + "  TB");
    };
    for (int copy = 0; copy < copies && !surface.failed(); ++copy) {
        surface.print("");
        surface.setFont({"Sans Serif", 15, 400, false, true});
        surface.print("");
        surface.setCurrentY(0);
        PrintCentered(surface, surface.pageWidth() / 2, "Player Selections:  Week " + std::to_string(m_week));
        surface.print("");
        surface.setFont(courier);
        surface.print("");
        surface.setCurrentX(0);
        surface.print("");
        headers();
        for (const Line& entry : m_lines) {
            if (surface.failed())
                break;
            if (entry.kind == LineKind::Separator)
                continue;
            // Each member starts with a separator, on a new page when this
            // one is full.
            if (entry.kind == LineKind::Confidence || !m_confidence) {
                if (surface.currentY() > surface.pageHeight() - 720) {
                    surface.newPage();
                    surface.print("");
                    if (m_confidence) {
                        surface.setFont({"Courier New", 8, 500, false, false});
                        headers();
                    } else {
                        surface.setCurrentX(0);
                        surface.setCurrentY(0);
                        surface.setFont(courier);
                        surface.print("Page");
                    }
                }
                surface.setCurrentX(0);
                surface.print(std::string(kSeparatorWidth, '-'));
            }
            surface.setCurrentX(0);
            surface.print(entry.text);
        }
        surface.newPage();
    }
    surface.endDocument();
}

}  // namespace tailgate
