#pragma once

#include "gui/platform/PoolContext.h"
#include "model/files/pool_folder.h"
#include "model/scoring/graded_season.h"
#include "model/season/season_data.h"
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

}  // namespace tailgate::test
