// The voice companion's help window: the topics of table Help meant for voice control, opened
// beside the bar by the editor's Help button.
#pragma once

#include "platform/db/Connection.h"
#include "platform/ui/Controls.h"

#include <functional>

namespace voice {

// A help list entry for a topic row: titles of index 0 to 2 as they are, index 3 indented by
// three blanks, anything else (or no title) empty.
QString HelpEntry(int index, const QString& title, bool titleMissing);
// A topic's text with the typographic double quotes turned into straight single quotes.
QString HelpText(const QString& text);

class HelpFrame : public platform::ui::Form {
public:
    explicit HelpFrame(platform::ConnectionPtr db);

    // Fills the list, places the window at the bar's corner + 100 twips, selects the first topic
    // and shows the window.
    void onFormLoad(const QWidget* bar);
    void onHListClick();

    // The window was closed.
    std::function<void()> onClosed;

    platform::ui::ListBox HList{*this};
    platform::ui::TextBox TxtHelp{*this, true};

private:
    platform::ConnectionPtr db_;
    bool suppress_ = false;
};

}  // namespace voice
