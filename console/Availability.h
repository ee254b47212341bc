// Call availability of a floor window: which call each call label holds from the current
// formation, which calls the selected active dancers can call now, the side lists ("EXTRA"
// OList, custom CmList, variant VList) and the hidden typed-call table KList.
//
// The floor window keeps one Availability per floor and mirrors it on its controls:
//   Display::CallLabs     -> Availability::CallLabs, then show `labels`
//   Display::MarkCalls    -> Availability::MarkCalls (the pass by formation)
//   Display::CheckActs    -> Availability::CheckActs (the pass by active dancers)
//   Display::MarkCLab     -> Availability::MarkCLab
//   Display::ListActs     -> Availability::ListActs (LIST MODE and the touch floor)
//   family label click    -> Availability::OpenVariantList
//   OFrame / CmFrame double click -> Availability::SwitchSideListView
// The window keeps the skip conditions (routine playing, silent step, append step) and the
// LIST MODE switch: while they hold it does not call the passes. Geometry (list heights and
// places), repainting and the failure signal stay in the window.
#pragma once

#include "console/CallCatalog.h"
#include "console/MoveScan.h"
#include "engine/ActiveDancers.h"
#include "platform/ui/ListControls.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace console {

// ---- Call labels ------------------------------------------------------------------------------

inline constexpr int CallLabelCount = 337;   // engine::CallLabelCount (checked in CallPanel.h)

// The labels of a level (CGroup 1..4): MS 0..150, PLUS 151..200, A1 201..276, A2 277..336.
struct LabelRange {
    int first = 0;
    int last = -1;
};
LabelRange LevelLabels(int level);
// The level (1..4) whose panel holds label k; 0 for a number outside 0..336.
int LevelOfLabel(int k);

// Label colours (0xBBGGRR).
inline constexpr uint32_t ColourCallable = 0xFFFFFF;
inline constexpr uint32_t ColourNotForActives = 0xE7CCCD;
inline constexpr uint32_t ColourRunning = 0xFFC4F0;
inline constexpr uint32_t ColourQueued = 0xC0F0FF;
inline constexpr uint32_t ColourEditLabel = 0xF0F0F0;
inline constexpr uint32_t ColourEditPanel = 0xA0A0A0;
inline constexpr uint32_t ColourListGrey = 0xE8D8D8;   // a side list showing every call of its group

// The look of a call label.
enum class CallLabelState : uint8_t {
    NoMove,          // transparent: no move from the current formation
    NotForActives,   // opaque 0xE7CCCD: a move exists, but not for the active dancers
    Callable,        // opaque white
    Running,         // opaque 0xFFC4F0: the call now running
    Queued,          // opaque 0xC0F0FF: waiting in the one-slot queue
    Editing,         // opaque 0xF0F0F0: the layout is being edited
    Other            // another colour (the get-out marks of the resolution check)
};

struct CallLabel {
    // Written by CallLabs.
    QString caption;        // Calls.Short
    QString toolTip;        // Calls.Name (+ " FAMILY" for a family head)
    bool border = false;    // single border: family head
    QString genMark;        // "1" for a gender-dependent call
    bool visible = true;    // false for a call of the other floor
    // Written by the passes.
    bool hasTag = false;    // Tag not empty
    int32_t tag = 0;        // MvID of the call from the current formation (0 when empty)
    bool opaque = false;    // the call has a move from the formation
    uint32_t colour = ColourCallable;

    CallLabelState state() const;
};

// ---- Inputs of the passes --------------------------------------------------------------------

// What the passes read of the floor window.
struct FloorSelection {
    bool rectangle = false;
    int16_t activeCode = 0;
    bool arky = false;             // ARKY label lit
    bool asymArrangement = false;  // the asymmetric-arrangement flag (square)
    bool asymWindowOpen = false;   // no near misses while it is set (square)
    bool twoCoupleMode = false;    // square
    engine::RoleDancers roles{};   // square: the dancers each role names (engine::RoleDancersOf)
    // Level boxes RCheck(1..4) MS, PLUS, A1, A2, RCheck(7) "EXTRA", RCheck(8) "CUST".
    std::array<bool, 9> levels{false, true, true, true, true, false, false, true, true};
    bool levelTicked(int cgroup) const { return cgroup >= 1 && cgroup <= 8 && cgroup != 5 && cgroup != 6 && levels[cgroup]; }
};

// The captions of the generic labels: ALab(1..7), SweepLab, HomeLab, PRHomeLab.
struct GenericCaptions {
    std::array<QString, 8> turns{QString(), "U", "FCPT", "FCR", "FCL", "FCIN", "FCOUT", "ROLL"};
    QString sweep = QStringLiteral("SWEEP");
    QString home = QStringLiteral("HOME");
    QString prh = QStringLiteral("PRH");
};

// The formation CheckActs works for, chosen by CallingMode: 0, 5, 6, 7 the floor's formation;
// 1 and 3 part A's; 2 part B's; 4 (a two-part line being written) FormID 0 with the failure
// signal; any other mode FormID 0.
struct PassFormation {
    int16_t formID = 0;
    bool failureSignal = false;
};
PassFormation CheckActsFormation(int16_t callingMode, int16_t currentFormID, int16_t partAFormID, int16_t partBFormID);

// ---- Results ----------------------------------------------------------------------------------

struct CheckActsResult {
    bool anyCallable = false;          // a label, variant or side-list entry is callable
    bool coupleFallback = false;       // nothing was callable as couples: see ApplyCoupleFallback
    int16_t activeCode = 0;            // the active code the marks were made for
};

// A row of the LIST MODE list (CList, SortList or the touch floor's list).
struct ListRow {
    QString text;
    int32_t number = 0;
};

// What the LIST MODE list is built from besides the floor selection.
struct ListOptions {
    int keyOption = 0;                 // 0 "VELQUORIN" (Short), 1 "CUSTOM" (Key), 2 "FULL NAME" (Name)
    bool voiceCommands = false;        // KCheck: spoken names instead of two columns
    bool smartCalls = false;           // ACheck "SMART" CALLS
    bool touchFloor = false;           // CurrentFloor 5
    double scaleFactor = 1.0;
    // Width in twips of a text in the list's font at the window's scale (SizeLab). Without it
    // every character counts 90 twips.
    std::function<int(const QString&)> textWidth;
    std::array<QString, 8> turnToolTips{QString(), "U-TURN BACK", "FACE PARTNER", "FACE RIGHT", "FACE LEFT",
                                        "FACE IN", "FACE OUT", "AND ROLL"};
    QString sweepToolTip = QStringLiteral("SWEEP 1/4");
};

struct ListActsResult {
    std::vector<ListRow> sortList;     // SortList: every row, in text order
    std::vector<ListRow> rows;         // what the list shows (CList or the touch floor's list)
};

// Display::MarkCLab: which control the running call's source names and what happens to it.
struct CLabMark {
    enum class Target : uint8_t { None, CallLabel, TurnLabel, SweepLabel, HomeLabel, PRHomeLabel,
                                  OList, CmList, VList, YList };
    Target target = Target::None;
    int index = 0;                     // label number (CallLabel) or turn number 1..7 (TurnLabel)
    std::optional<uint32_t> colour;    // new background, if any
    bool deselect = false;             // deselect the list (with SuppressEvents set)
};
CLabMark MarkCLabTarget(int16_t callSource, int16_t mark, bool rectangle = false);

// The list row under the pointer for the lists' tool tips: rows are 195 twips high (the square
// VList 195 x ScaleFactor) and counted from the first row shown, so a scrolled list names the
// row the pointer is on (topIndex = the list's first visible row).
inline int PointedRow(double pointerYTwips, int topIndex, double rowTwips = 195) {
    if (rowTwips <= 0 || pointerYTwips < 0) return topIndex;
    return topIndex + static_cast<int>(pointerYTwips / rowTwips);
}

// The name-column padding of the LIST MODE rows: the number of blanks after a name of this width.
int NamePadding(int widthTwips, double scaleFactor);

// ---- The availability of one floor ------------------------------------------------------------

class Availability {
public:
    std::array<CallLabel, CallLabelCount> labels;
    platform::ui::ListItems KList;     // sorted
    platform::ui::ListItems OList;     // sorted
    platform::ui::ListItems CmList;    // sorted
    platform::ui::ListItems VList;     // filled order
    uint32_t OListColour = ColourCallable;   // white: formation view; grey: every call of the group
    uint32_t CmListColour = ColourCallable;
    int16_t VListOwner = 0;            // label whose variant list is open, 0 none
    bool VListVisible = false;

    Availability();

    // Display::CallLabs: captions, tool tips, borders, marks and visibility from table Calls.
    // Tags and colours are left to the passes; OList and CmList are emptied (white).
    void CallLabs(CallCatalog& catalog, bool rectangle);

    // Display::MarkCalls: the pass by formation. suppressEvents colours every label white first
    // (the caller is redisplaying the whole state).
    void MarkCalls(CallCatalog& catalog, int16_t formID, const FloorSelection& sel, bool suppressEvents = false);

    // Display::CheckActs: the pass by active dancers for formation formID. When nothing was
    // callable as couples the pass runs once more for the fallback code (the first digit
    // followed by "001"); the result says so and the window marks its actives buttons
    // (ApplyCoupleFallback).
    CheckActsResult CheckActs(CallCatalog& catalog, int16_t formID, const FloorSelection& sel,
                              const GenericCaptions& captions = {});

    // Display::MarkCLab for the call labels: mark -1 paints the source label 0xFFC4F0, 0 white.
    // Returns what the window does for its other controls.
    CLabMark MarkCLab(int16_t mark, int16_t callSource, bool rectangle = false);

    // The variant list of a family label (its Tag names head and formation): each variant with a
    // move, "Short" + three blanks, trimmed when callable now; item number = the variant's MvID.
    // Records the owner; false (list closed) when no variant is listed.
    bool OpenVariantList(CallCatalog& catalog, int label, const FloorSelection& sel);
    void CloseVariantList();

    // Display::onOFrameDblClick / onCmFrameDblClick: switches a side list between the calls of
    // the group that have a move from formID (white) and every call of the group (grey).
    // cgroup 7 is OList, 8 CmList.
    void SwitchSideListView(CallCatalog& catalog, int cgroup, int16_t formID);

    // Display::ListActs: the LIST MODE list and KList.
    ListActsResult ListActs(CallCatalog& catalog, int16_t formID, const FloorSelection& sel,
                            const ListOptions& opt, const GenericCaptions& captions = {});

    // The text shown as the not-callable marker is the entry followed by three blanks.
    static bool NotCallableText(const QString& text) { return text.endsWith(QStringLiteral("   ")); }

private:
    bool checkActsOnce(CallCatalog& catalog, int16_t formID, const FloorSelection& sel, const GenericCaptions& captions);
    void addK(const QString& text, int32_t number);
    void addK(const QString& text, const CallRow* call, int32_t number);
    bool markSideList(CallCatalog& catalog, platform::ui::ListItems& list, const FormationMoves& moves,
                      const FloorSelection& sel, const MatchRule& rule);
};

// The couple fallback: the active code that replaces a code for couples (digit 4 "1") of a
// group (digits 2..3 not "00") when nothing is callable: its first digit followed by "001";
// 0 when the fallback does not apply.
int16_t CoupleFallbackCode(int16_t activeCode);
// The same on the actives panel: ALL selected; every other button but CPL that applies turns
// unselected; the code becomes CoupleFallbackCode.
void ApplyCoupleFallback(engine::ActivesPanel& panel);

// Display::SizeItem: a name padded to a column (twips at 100 %) for the actives list, given the
// name's measured width (twips at the window's scale): the name, the blanks, two more blanks.
QString SizeItem(const QString& name, int columnTwips, int widthTwips, double scaleFactor);

}  // namespace console
