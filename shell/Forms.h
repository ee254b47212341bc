// The one owner of all windows of the main program. A window is created on first use and lives
// until the program ends (or, in tests, until reset()). Windows reach each other only through it.
#pragma once

#include <memory>

class Logo;
class MainFrame;
class Messenger;

class Forms {
public:
    Forms();
    ~Forms();

    Logo& logo();
    MainFrame& mainFrame();
    Messenger& messenger();

    bool hasMainFrame() const { return mainFrame_ != nullptr; }

    // Drops every window (tests start each case from a fresh program).
    void reset();

private:
    std::unique_ptr<Logo> logo_;
    std::unique_ptr<MainFrame> mainFrame_;
    std::unique_ptr<Messenger> messenger_;
};

Forms& forms();
