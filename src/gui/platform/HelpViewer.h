#pragma once

class QWidget;

namespace tailgate::ui {

// The program's help, opened at its contents or at a window's topic.
class Help {
public:
    virtual ~Help() = default;
    virtual void showContents(QWidget* owner) = 0;
    virtual void showTopic(QWidget* owner, int topic) = 0;
};

// Our own help pages (compiled into the program) in a browser window. The
// window belongs to `owner`, so it can be used while that dialog is open.
class HelpViewer final : public Help {
public:
    void showContents(QWidget* owner) override;
    void showTopic(QWidget* owner, int topic) override;
};

}  // namespace tailgate::ui
