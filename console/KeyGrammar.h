// Keyboard calling as plain code: the actives shortcuts and region shortcuts of the square, the
// matching of typed text against the callable calls (KList), and the key grammar of the square
// floor's typing panel as a state machine over the typing labels KLab(1) and KLab(2).
//
// The floor window keeps a Typing value on its labels, hands every key to KeyStep together with
// what the step needs to know of the window (KeyContext), and carries out the returned action
// (run a call, select actives, select a region, unload the main frame). Nothing here touches a
// control, so the whole grammar is tested as a table of key sequences.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace console {

// ---- Actives shortcuts --------------------------------------------------------------------------

// The ActivesCallId of a typed actives shortcut ("H" 1110, "VEBL" 1168, "CP" 1191 ...), or 0 when
// the text is none or a label it needs is greyed. greyed(i) tells whether ActLab(i) is greyed.
int ActivesShortcutId(const QString& text, const std::function<bool(int actLab)>& greyed);
// Every accepted actives shortcut text, in the order of the table.
const std::vector<QString>& ActivesShortcutTexts();

// ---- Region shortcuts (only while asymmetric calling is on) -------------------------------------

struct RegionShortcut {
    QString caption;   // "ASYM #1" ...
    int group = 0;     // XLab index 0..8
};
std::optional<RegionShortcut> RegionShortcutOf(const QString& text);
// The region group of a KLab(2) caption, -1 when it is no region caption.
int RegionGroupOfCaption(const QString& caption);

// ---- Matching typed text against KList -------------------------------------------------------------

struct KEntry {
    QString text;
    int32_t number = 0;
};
// A text as typing compares it: case ignored, and a blank typed where a name has a hyphen
// ("U TURN BACK" for "U-TURN BACK") is the hyphen.
QString TypedForm(const QString& text);
// The first entry from the top whose first L characters equal the text (L = the text's length,
// compared in their typed forms), -1 when none.
int MatchTyped(const std::vector<KEntry>& kList, const QString& text);

// ---- The typing panel ------------------------------------------------------------------------------

inline constexpr uint32_t TypingNone = 0xF0F0F0;
inline constexpr uint32_t TypingCall = 0xCFB070;
inline constexpr uint32_t TypingActives = 0xE080EF;
// A typed text that names nothing that can be called or picked now: the box stays empty and red.
inline constexpr uint32_t TypingNothing = 0xC0C0FF;

struct Typing {
    QString text;                 // KLab(1)
    QString caption;              // KLab(2) caption
    QString tag;                  // KLab(2) Tag
    uint32_t colour = TypingNone; // KLab(2) background: the kind
    int32_t code = 0;             // the resolved KList number (with its SmartCallCode prefix)
    // A call typed after a designator's name ("ENDS CIRCULATE"): the call's text ("CIRCULATE");
    // the tag holds the designator's actives id. What those actives can call is known only once
    // they are chosen, so Enter chooses them and then looks the call up.
    QString call;
    // Enter found nothing to run: the text stays a moment in red, so that the caller sees it was
    // refused, and then goes (the window's timer clears it). The next typed character starts a
    // new text; Backspace keeps the text to be mended.
    bool refused = false;
    void clear() { *this = Typing(); }
};

// The name shown for a resolved call: for 1..7 the turn's full name, 11 the sweep's, 12 "HOME",
// 13 "PROMENADE HOME", else the call's Name (empty when unknown).
struct CallNames {
    std::function<QString(int32_t code)> name;
};

struct KeyContext {
    int keyOption = 9;             // 9 "VELQUORIN", 10 "CUSTOM", 11 "FULL NAME", 0 none selected
    bool leaveToControl = false;   // routines save panel, manual mode or the shortcut editor open
    bool asymOn = false;           // asymmetric calling on
    bool idle = true;              // FloorState < 1
    std::function<bool(int actLab)> greyed;               // ActLab(i) greyed
    std::function<QString(int id)> activesName;           // spoken name of an actives id (AList)
    const std::vector<KEntry>* kList = nullptr;           // what can be typed now, sorted
    std::function<QString(int32_t code)> callName;        // KLab(2) text of a resolved number
    // Every call's full name, callable now or not: under the standard short names a blank that
    // goes on to one of them is the blank of the name ("SQUARE " of "SQUARE THRU 4"), never Enter.
    const std::vector<QString>* callNames = nullptr;
};

enum class KeyAction : uint8_t {
    Consumed,       // the typing labels changed (or not); nothing to run
    LeftToControl,  // the focused control gets the key
    Unload,         // Escape: the main frame is unloaded
    RunCall,        // run `code` (a KList number, may be a SmartCallCode)
    SelectActives,  // run the actives voice command `code` with `caption`
    SelectRegion,   // select region group `code`
    ClickActivesLabel,  // rectangle: click the actives label named by `caption` ("R03", "A00" ...)
    Pending,        // rectangle: Enter while a call animates; resolved and run when it ends
    RunDesignated,  // choose the actives `code` (as SelectActives) and run the call `caption` names
                    // among what they can call (DesignatedCall); none: the typing is refused
};

struct KeyOutcome {
    KeyAction action = KeyAction::Consumed;
    int32_t code = 0;
    QString caption;
    bool clearMarks = false;   // the caption was "ALL": the actives marks are cleared
    bool voiceBlock = false;   // "^" or the grave accent: VoiceKeyBlock is set
    bool beep = false;         // the text stopped naming anything, or Enter found nothing to run
    bool refused = false;      // Enter found nothing to run: the window clears the text after a moment
};

// Under the standard short names Space calls like Enter only when the typed text is one name that
// can be typed now, whole, and no other name goes on from it ("SQ THRU 2", not "SQ" or "PASS"),
// a call's full name included ("SQUARE" goes on to "SQUARE THRU 4"); otherwise it types the blank
// between the words of a name.
std::vector<QString> TypableNames(const KeyContext& c);
bool SpaceCalls(const Typing& t, const KeyContext& c);

// One key of the square's grammar. Applies the key to `t` and says what the window runs.
KeyOutcome KeyStep(Typing& t, int key, const KeyContext& c);

// A caller names the dancers before the call, as he calls it ("ENDS CIRCULATE", "BOYS RUN", "AS
// COUPLES CIRCULATE"): a text that names no call whole begins with the name of an actives shortcut
// offered now and a blank. The longest such name is taken ("HEADS BOYS", not "HEADS").
struct Designator {
    int id = 0;      // the actives id
    QString name;    // its name as typed ("ENDS")
    QString rest;    // the text after it and its blanks
};
std::optional<Designator> DesignatorOf(const QString& text, const KeyContext& c);
// The designated call to run once its actives are chosen: the first entry of what they can call
// whose text the typed call begins and that runs with them (no near miss of other dancers), -1
// when none.
int DesignatedCall(const std::vector<KEntry>& kList, const QString& call);
// Enter found nothing to run (a designated call its dancers cannot dance): the text is refused as
// Enter on nonsense refuses it.
KeyOutcome RefuseTyping(Typing& t);
// Resolution of the typed text alone (the step every key ends with).
void Resolve(Typing& t, const KeyContext& c);

// ---- The rectangle's typing panel ------------------------------------------------------------------

// An actives label of the rectangle as the typed shortcuts see it.
struct HexLabelLook {
    QString caption;
    bool visible = false;
    uint32_t colour = 0;
};

// The rectangle's actives panels: the twelve-dancer labels HxActLab ('R'), and while their frames
// show the centre-eight labels CtActLab ('C'), the split-part labels ZActLab ('S') and the split
// selectors ZSelect ('Z'). A label that does not exist looks hidden.
struct HexActivesView {
    bool centreEight = false;   // CTFrame visible
    bool split = false;         // ZFrame visible
    std::function<HexLabelLook(QChar frame, int index)> look;
};

// HexDisp::KeyFindLab: the code of the actives label a typed shortcut picks now ("R03", "C16",
// "A00" ...), empty when none.
QString HexKeyFindLab(const QString& text, const HexActivesView& view);
// HexDisp::KeyGetNme: the full name of a typed shortcut or of a label caption, empty when none.
QString HexKeyGetNme(const QString& text);
// Every typed rectangle shortcut with its full name, in the order of the table (the help text).
const std::vector<std::pair<QString, QString>>& HexShortcutTable();

struct HexKeyContext {
    int keyOption = 9;             // the square window's key option
    bool leaveToControl = false;   // routines save panel, manual mode or the shortcut editor open
    bool idle = true;              // FloorState < 1
    HexActivesView view;
    const std::vector<KEntry>* kList = nullptr;
    std::function<QString(int32_t code)> callName;
    const std::vector<QString>* callNames = nullptr;   // as KeyContext::callNames
};

// One key of the rectangle's grammar. keyPending is HexDisp::KeyPending: 1 text typed while a call
// animates, 2 Enter pressed meanwhile; the end of the animation runs HexKeyCall.
KeyOutcome HexKeyStep(Typing& t, int key, int16_t& keyPending, const HexKeyContext& c);
// HexDisp::KeyCall: the typed text against KList; with an Enter pending the resolved call runs.
KeyOutcome HexKeyCall(Typing& t, int16_t& keyPending, const HexKeyContext& c);

}  // namespace console
