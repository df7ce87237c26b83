#pragma once

#include "gui/platform/PoolContext.h"
#include "model/files/pool_folder.h"
#include "model/files/season_load.h"
#include "model/scoring/graded_season.h"
#include "model/season/season_data.h"
#include "support/SampleSeason.h"
#include "support/ScriptedDialogs.h"
#include "support/test_files.h"

namespace tailgate::test {

// A season in memory, a pool folder on disk and scripted services: what a
// window needs to be opened in a test.
struct WindowFixture {
    TempFolder temp;
    PoolFolder folder{temp.path()};
    Season season;
    GradedSeason grades;
    HandOver handOver;
    ScriptedDialogs dialogs;
    RecordingHelp help;
    PoolContext context{season, grades, handOver, folder, dialogs, help};

    WindowFixture() { season.IniFile = folder.settingsFile().string(); }
};

// The sample pool (SampleSeason.h) written to the fixture's folder and
// loaded as the program loads it.
inline void LoadSample(WindowFixture& fixture, const char* settings = "")
{
    WriteSampleSeason(fixture.folder, settings);
    if (!LoadSeason(fixture.season, fixture.folder).ok())
        qFatal("cannot load the sample season");
}

}  // namespace tailgate::test
