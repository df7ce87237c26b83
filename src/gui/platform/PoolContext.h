#pragma once

namespace tailgate {

struct Season;
struct HandOver;
class GradedSeason;
class PoolFolder;

namespace ui {
class Dialogs;
class Help;
}  // namespace ui

// What every window is opened with: the one season, its grades kept for the
// windows that read them, the values windows hand to each other, the pool
// folder, and the services of the platform layer.
struct PoolContext {
    Season& season;
    GradedSeason& grades;
    HandOver& handOver;
    const PoolFolder& folder;
    ui::Dialogs& dialogs;
    ui::Help& help;
};

}  // namespace tailgate
