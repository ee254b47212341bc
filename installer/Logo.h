// The wizard window: what was found, where it goes, the keep-or-fresh choice, Yes and No.
#pragma once

#include "installer/Wizard.h"
#include "platform/ui/Controls.h"

#include <functional>

namespace installer {

class Logo : public platform::ui::Form {
public:
    explicit Logo(Wizard& wizard);

    // Mode 0 start, 1 continue, 2 abort; the outcome tells the owner what follows.
    Wizard::Outcome DatOpen(int mode);
    // Fills the information lines from the wizard's state and shows the window.
    void showPlan();
    // While files are copied and backed up: the step in words and a bar of done out of total
    // (the window shows even when the run had not shown it yet); the buttons wait.
    void showProgress(const QString& what, qint64 done, qint64 total);

    void onYesButClick();
    void onNoButClick(int index);
    void onOKButClick();
    void onPrintLabClick();

    // What the owner does after a button ended a mode (show the help, end the program).
    std::function<void(Wizard::Outcome)> onOutcome;
    // Asks through the installer's message box.
    Ask ask;

    using Label = platform::ui::Label;
    Label Label1{*this};
    platform::ui::Frame Frame1{*this};
    platform::ui::ControlArray<Label> DLab{Frame1};
    platform::ui::CommandButton YesBut{Frame1};
    platform::ui::ControlArray<platform::ui::CommandButton> NoBut{Frame1};
    Label PrintLab{Frame1};
    Label DateLab{Frame1};
    platform::ui::Frame MFrame{static_cast<platform::ui::Container&>(Frame1)};
    Label DLab8{MFrame};
    platform::ui::ControlArray<platform::ui::OptionButton> MOpt{MFrame};
    Label DLab10{MFrame};
    platform::ui::CommandButton OKBut{MFrame};
    platform::ui::Shape ProgBar{Frame1};
    platform::ui::Shape ProgFill{Frame1};

private:
    Wizard& wizard_;
};

// The troubleshooting window: the installation report beside the troubleshooting text.
class WizardHelp : public platform::ui::Form {
public:
    WizardHelp();
    void onCopyButClick();
    void onEndButClick();

    Ask ask;
    std::function<void()> onEnd;

    platform::ui::Frame ErrFrame{*this};
    platform::ui::Label ErrTitle{ErrFrame};
    platform::ui::Label WarnLab{ErrFrame};
    platform::ui::TextBox EText{ErrFrame, true};
    platform::ui::Label HTitle{*this};
    platform::ui::TextBox HText{*this, true};
    platform::ui::CommandButton CopyBut{*this};
    platform::ui::Shape EndShape{*this};
    platform::ui::CommandButton EndBut{*this};

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The troubleshooting text of the window.
QString troubleshootingText();

}  // namespace installer
