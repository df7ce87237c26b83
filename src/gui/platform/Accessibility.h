#pragma once

class QComboBox;
class QString;

namespace tailgate::ui {

// The program's own accessible interfaces, registered with Qt once: spin
// buttons read as spin boxes, and choosers named by NameChooser.
void RegisterAccessibleInterfaces();

// Names a drop-down list for screen readers. Qt names one by its current
// text on Linux, whatever name it is given; this one keeps its name and
// tells its choice as its value.
void NameChooser(QComboBox& chooser, const QString& name);

}  // namespace tailgate::ui
