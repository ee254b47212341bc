// Reverse calling on a floor: the part that owns what the floor keeps while the reverse calling
// window is open and while a call is danced backwards (RevLoad, RevExe, RevTurn; the floor's
// end-of-call timer reaches RevExe through its events). The lists are plain functions in
// modes/reverse/ReverseList, the window is modes/reverse/RevFrame.
//
// The square and the touch floor list the calls leading to their formation and dance a chosen one
// backwards, then rebuild the routine so that it starts with that call; the rectangle lists its
// own calls and the centre eight's for reading.
#pragma once

#include "engine/EngineMath.h"
#include "modes/reverse/ReverseList.h"
#include "modes/reverse/ReverseSteps.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class Display;
namespace asym { class AsymWindow; }
namespace centre8 { class CentreEight; }
namespace modes { class RoutinePort; }

namespace reverse {

class ReverseNeighbours;

class ReverseCalling : public ReverseSteps {
public:
    explicit ReverseCalling(Display& floor) : d(floor) {}

    // The neighbours the composition hands over: the floor's routine panel, the program around
    // the floor, the floor's Asymmetric Calling window (closed before a reverse step) and, on the
    // rectangle, its centre-eight mode.
    void connect(modes::RoutinePort& routine, ReverseNeighbours& around, asym::AsymWindow* asymWindow,
                 centre8::CentreEight* centre);

    // Lists the calls leading to the formation shown (the rectangle's own list too) and shows
    // the window; returns when it has closed.
    void RevLoad();
    // A chosen entry started; from the end-of-call timer (floor state 8 or 12) the reverse step
    // finished.
    void RevExe() override;
    // A chosen entry (the selected line of the window's list) danced backwards: the search for a
    // start position and the reversed animation (floor state 8, or 12 after ARKY).
    void Start();
    // The end of the reversed animation (the end-of-call timer in floor state 8 or 12).
    void End();
    // A generic turn of the window reversed (turn labels 1, 3..6).
    void RevTurn(int16_t index) override;
    // A reverse step is under way: started and not yet ended.
    bool Running() const { return running_; }

    // The routine line selected when the list was built; kept while the window is open.
    int KeptLine = -1;
    // The CallID of the last reverse call ("000"), the REV label's Tag.
    QString LastCallID = QStringLiteral("000");
    // The entries behind the window's list (its hidden CList), in their sorted order.
    std::vector<ReverseEntry> Entries;

private:
    struct SavedCell {
        int16_t x = 0, y = 0;
        QString code;
        int16_t id = 0;
    };
    struct Saved {
        std::array<SavedCell, 9> cells;
        QString pattern;
        int16_t arrangement = 1, activeCode = 0, flip = 0;
        int16_t formID = 0;
    };
    void loadSquare();
    void loadRectangle();
    void showWindow(double left, double top, double width);
    // One candidate block tried from the start formation: true when its frames end on the
    // present places with the present boy/girl pattern (or, arrangement-free or ARKY, at all).
    enum class Try { Accepted, Rejected, Failed };
    Try tryCandidate(const Candidate& c, int32_t mvID, const QString& code, int callID, int startFormID, bool arky,
                     bool headFree);
    void putBack(bool blink);
    void abandon();
    void finish(int callID, int32_t mvID, int startFormID, bool arky, const QString& entryLine);
    std::vector<MoveRow> readMoves(const QString& table);

    Display& d;
    modes::RoutinePort* routine_ = nullptr;
    ReverseNeighbours* around_ = nullptr;
    asym::AsymWindow* asym_ = nullptr;
    centre8::CentreEight* centre_ = nullptr;
    Saved saved_;
    bool running_ = false;
    bool turning_ = false;
    QString turnName_;
};

}  // namespace reverse
