// Prints the standings and the pick matrix of the sample season into one PDF
// and reads it back with poppler's pdftotext and pdfinfo: every line of both
// layouts is on the page, on two Letter pages, and the file has its title
// and producer. Exits 77 (skipped) where
// poppler is not installed.
//
//   pdf_layouts [KEEP.pdf]    the PDF is kept there, to look at
#include "model/files/pool_folder.h"
#include "model/files/season_load.h"
#include "model/reports/pick_matrix.h"
#include "model/scoring/results_print.h"
#include "model/scoring/standings.h"
#include "model/text/pdf_surface.h"
#include "model/text/text_codec.h"
#include "support/SampleSeason.h"
#include "support/test_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace tailgate {
namespace {

std::string Collapsed(const std::string& line)
{
    std::istringstream words(line);
    std::string word;
    std::string out;
    while (words >> word) {
        if (!out.empty())
            out += ' ';
        out += word;
    }
    return out;
}

std::string Run(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// Every expected line, blanks collapsed, is a line of the text pdftotext
// reads from the page.
int MissingLines(const std::string& pageText, const std::vector<std::string>& expected)
{
    std::vector<std::string> lines;
    std::istringstream in(pageText);
    for (std::string line; std::getline(in, line);)
        lines.push_back(Collapsed(line));
    int missing = 0;
    for (const std::string& line : expected) {
        if (Collapsed(line).empty() || std::find(lines.begin(), lines.end(), Collapsed(line)) != lines.end())
            continue;
        std::cerr << "not on the page: \"" << line << "\"\n";
        ++missing;
    }
    return missing;
}

int Check(const std::filesystem::path& file)
{
    test::TempFolder temp;
    const PoolFolder folder(temp.path());
    test::WriteSampleSeason(folder);
    Season season;
    if (!LoadSeason(season, folder).ok()) {
        std::cerr << "cannot load the sample season\n";
        return 1;
    }
    season.Players[0].Name = FitToWidth("Zoé (cap)", NameLength);
    StandingsModel standings(season);
    const PickMatrix matrix(season, 3, true, false);

    PdfSurface pdf;
    pdf.setDocumentInfo("Week 3: Zoé's reports", "Tailgate");
    PrintStandings(pdf, standings, 1);
    matrix.print(pdf, 1);
    test::WriteBytes(file, pdf.document());

    std::vector<std::string> standingsLines = standings.headingLines();
    standingsLines.push_back(standings.header());
    for (const std::string& row : standings.listTexts())
        standingsLines.push_back(row);
    std::vector<std::string> matrixLines
        = {"Player Selections: Week 3", matrix.favouriteLine(), matrix.pointsLine(), matrix.underdogLine() + "  TB"};
    for (const PickMatrix::Line& line : matrix.lines())
        if (line.kind == PickMatrix::LineKind::Name)
            matrixLines.push_back(line.text);

    const std::string quoted = "'" + file.string().append("'");
    int failures = MissingLines(Run("pdftotext -layout -f 1 -l 1 " + quoted + " -"), standingsLines)
        + MissingLines(Run("pdftotext -layout -f 2 -l 2 " + quoted + " -"), matrixLines);
    const std::string info = Run("pdfinfo " + quoted);
    failures += MissingLines(
        info, {"Pages: 2", "Page size: 612 x 792 pts (letter)", "Title: Week 3: Zoé's reports", "Producer: Tailgate"});
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace tailgate

int main(int argc, char** argv)
{
    if (std::system("command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null") != 0) {
        std::cout << "pdftotext or pdfinfo is not installed\n";
        return 77;
    }
    if (argc > 1)
        return tailgate::Check(argv[1]);
    tailgate::test::TempFolder out;
    return tailgate::Check(out / "layouts.pdf");
}
