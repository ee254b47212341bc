// The rules of the voice link as plain functions: reading a posted command id, what an id means
// at the main program, the voice module rows, the voice actives code and the prompt code that
// runs a command on the floor.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace links {

// The voice queue holds at most this many commands.
constexpr int VoiceQueueLimit = 30;

// A posted command text as an id: 1 to 5 decimal digits (surrounding blanks allowed) and a value
// a 16-bit id can hold; anything else is not an id.
std::optional<int> ParseVoiceCommandId(const QString& text);

// What an id does at the main program.
enum class VoiceIdKind {
    Ignored,    // outside every range of the table: dropped unread
    Status,     // 995..999: the companion's own state
    Answer,     // 1320..1323: an answer to a shown message box
    Button,     // 1300..1319, 1324: a main-program button, pressed at once
    Command,    // 1..994, 1000..1299: a call, generic call or actives choice, looked up in the speakable names
    Module,     // 1501..1700: a voice module row of table Patter
};
VoiceIdKind ClassifyVoiceId(int id);

// The program's own spoken call names reach the companion's microphone too. While a name is
// spoken and for this long after, a command id is taken for the echo of it and dropped.
constexpr uint32_t OwnSpeechTailMs = 1000;
// A call name is spoken in far less than this: a speech engine that never reports its end does
// not keep the companion's commands out for longer.
constexpr uint32_t OwnSpeechLongestMs = 5000;
// Whether an id arriving now is dropped as the echo of the program's own speech: any id but the
// companion's state (995..999) while the program speaks or within the tail after it was last seen
// speaking, as long as that speech began less than OwnSpeechLongestMs ago. The times are since
// the speech was first and last seen; nullopt when the program has not spoken.
bool HeardOwnSpeech(int id, bool speaking, std::optional<uint32_t> sinceSpeechBegan,
                    std::optional<uint32_t> sinceSpeechSeen);

// A voice module row (field Name of Patter rows 1501..1700): five command ids of 4 digits each in
// characters 1-20, "#" at character 21, the display text from character 22. A row shorter than 21
// characters or without the "#" is no module (nullopt); a field that is not a number, or below 1,
// is empty (0).
std::optional<std::array<int, 5>> ParseVoiceModule(const QString& name);

// The voice actives code: group, type, couple/eight and ARKY digits, with the caption naming it.
struct VoiceActives {
    QString code;      // 4 digits; empty until the first actives command
    QString caption;
};
struct VoiceCompiled {
    VoiceActives next;
    bool refused = false;   // the choice is not possible in this formation: nothing changes
};

// An actives command (1100..1199) onto the previous code. `allowed(label)` tells whether the
// actives label 1..16 may be chosen now (white or selected, not greyed). An empty previous code
// counts as "0000" "ALL". Ids that name no group and type of the floor leave the code as it is.
VoiceCompiled VoiceCompile(const VoiceActives& previous, int id, const QString& name,
                           const std::function<bool(int)>& allowed);
// The same in 2-couple mode (an empty previous code counts as "3000" "All").
VoiceCompiled CPVoiceCompile(const VoiceActives& previous, int id, const QString& name,
                             const std::function<bool(int)>& allowed);

// The 8-character prompt code of a command: "0000" + the actives code for an actives choice, the
// id in 4 digits + "9990" for a call or a generic call.
QString ActivesPromptCode(const QString& activesCode);
QString CallPromptCode(int id);
constexpr const char* NoPromptCode = "00009990";

// The actives labels an act head's characters 2-4 (group, type, couple/eight digits) press:
// the group label (0 none), the type label (0 none) and the couple/eight label (0 none).
struct ActivesLabels {
    int group = 0, type = 0, couple = 0;
    bool typeAlways = false;   // TWC and ANY HAND are pressed even when greyed
};
ActivesLabels ActivesLabelsOf(const QString& actHead);

// The smart-call and plain entries of the typed-call table: the first entry whose call is `callID`
// (entries above 999999 carry the actives in their millions); nullopt when none.
struct CallEntry {
    int actives = 0;     // 0: the call needs no actives of its own
    int32_t mvID = 0;
};
std::optional<CallEntry> FindCallEntry(const std::function<int(int)>& entryAt, int count, int callID);

}  // namespace links
