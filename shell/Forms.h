// The one owner of all windows of the main program. A window is created on first use and lives
// until the program ends (or, in tests, until reset()). Windows reach each other only through it.
#pragma once

#include "engine/DisplayName.h"
#include "floor/FloorComposition.h"
#include "floor/ProgramWindows.h"

#include <memory>

class Logo;
class MainFrame;
class Messenger;
class HelpFrame;
class QuickStart;
class Display;
class HexDisp;
class PrintFrame;
class ExFrame;
class CallEditor;
class HexCall;
class RevFrame;
class Tutor;
class Touch;
class Player;
class FormEditor;
class HexForm;
class FormView;
class HexFormView;
class SearchFrame;
struct FloorParts;

namespace engine {
class FloorHost;
}
namespace floorparts {
class ShellWiring;
}
namespace shell {
class ProgramStart;
}

class Forms : public floorparts::ProgramWindows {
public:
    Forms();
    ~Forms() override;

    Logo& logo() override;
    MainFrame& mainFrame() override;
    Messenger& messenger() override;
    HelpFrame& helpFrame() override;
    QuickStart& quickStart() override;
    Display& display() override;          // the square floor window
    bool hasDisplay() const override { return display_ != nullptr; }
    HexDisp& hexDisp() override;          // the rectangle floor window
    bool hasHexDisp() const override { return hexDisp_ != nullptr; }
    PrintFrame& printFrame() override;    // the routines editor
    bool hasPrintFrame() const override { return printFrame_ != nullptr; }
    ExFrame& exFrame() override;          // the export/import window, loaded on first use
    bool hasExFrame() const override { return exFrame_ != nullptr; }
    void unloadExFrame() override;        // closing unloads it; deleted once its own event has ended
    RevFrame& revFrame() override;        // the reverse calling window
    bool hasRevFrame() const override { return revFrame_ != nullptr; }
    bool hasHelpFrame() const override { return helpFrame_ != nullptr; }
    bool hasQuickStart() const override { return quickStart_ != nullptr; }
    void unloadQuickStart() override;   // the quick start is loaded each time it is shown

    bool hasMainFrame() const override { return mainFrame_ != nullptr; }

    // The call editors (display modes 4 and 5).
    CallEditor& callEditor() override;
    bool hasCallEditor() const override { return callEditor_ != nullptr; }
    HexCall& hexCall() override;
    bool hasHexCall() const override { return hexCall_ != nullptr; }

    // The tutor (display mode 3).
    Tutor& tutor() override;
    bool hasTutor() const override { return tutor_ != nullptr; }
    // The touch-screen floor (display mode 8) and the collection player (tutor/).
    Touch& touch() override;
    bool hasTouch() const override { return touch_ != nullptr; }
    Player& player() override;
    bool hasPlayer() const override { return player_ != nullptr; }
    // The formation editors (display modes 6 and 7), the formation viewers and the search window.
    FormEditor& formEditor() override;
    bool hasFormEditor() const override { return formEditor_ != nullptr; }
    HexForm& hexForm() override;
    bool hasHexForm() const override { return hexForm_ != nullptr; }
    FormView& formView() override;
    bool hasFormView() const override { return formView_ != nullptr; }
    HexFormView& hexFormView() override;
    bool hasHexFormView() const override { return hexFormView_ != nullptr; }
    void unloadHexFormView() override;   // its Close unloads it; deleted once its own event has ended
    SearchFrame& searchFrame() override;
    bool hasSearchFrame() const override { return searchFrame_ != nullptr; }

    // The host of the program's floor windows (a benchmark composing a floor of its own uses it).
    engine::FloorHost& floorHost();

    // Drops every window (tests start each case from a fresh program).
    void reset();
private:
    // The answers to the shell windows' ports; made first, so that it outlives every window.
    std::unique_ptr<floorparts::ShellWiring> shellWiring_;
    std::unique_ptr<Logo> logo_;
    std::unique_ptr<shell::ProgramStart> start_;   // the splash's host
    std::unique_ptr<MainFrame> mainFrame_;
    std::unique_ptr<Messenger> messenger_;
    std::unique_ptr<HelpFrame> helpFrame_;
    std::unique_ptr<QuickStart> quickStart_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<HexDisp> hexDisp_;
    std::unique_ptr<PrintFrame> printFrame_;
    std::unique_ptr<ExFrame> exFrame_;
    std::unique_ptr<CallEditor> callEditor_;
    std::unique_ptr<HexCall> hexCall_;
    std::unique_ptr<RevFrame> revFrame_;
    std::unique_ptr<Tutor> tutor_;
    std::unique_ptr<Touch> touch_;
    std::unique_ptr<Player> player_;
    std::unique_ptr<FormEditor> formEditor_;
    std::unique_ptr<HexForm> hexForm_;
    std::unique_ptr<FormView> formView_;
    std::unique_ptr<HexFormView> hexFormView_;
    std::unique_ptr<SearchFrame> searchFrame_;
    // The floor windows' parts, declared last so that they are dropped before their windows.
    floorparts::OwnedParts displayParts_;
    floorparts::OwnedParts hexParts_;
};

Forms& forms();
