#pragma once

class QWidget;

namespace tailgate {

struct PoolContext;

// "Publish Week...": the current week's pages for members, written into a
// folder the organiser chooses (the settings file remembers it for next
// week), then opened in the browser.
void PublishWeekInteractively(PoolContext& context, QWidget* parent);

}  // namespace tailgate
