#pragma once

namespace tailgate {

struct Season;
struct HandOver;
class PoolFolder;

namespace ui {
class Dialogs;
class Help;
}  // namespace ui

// What every window is opened with: the one season, the values windows hand
// to each other, the pool folder, and the services of the platform layer.
struct PoolContext {
    Season& season;
    HandOver& handOver;
    const PoolFolder& folder;
    ui::Dialogs& dialogs;
    ui::Help& help;
};

}  // namespace tailgate
