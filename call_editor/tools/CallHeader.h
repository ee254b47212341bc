// The CALL frame of a call editor: the call group and call lists, the header of the chosen call
// (short and long name, beats, asymmetric kind, note), and the operations that create, change,
// renumber and delete call records. The frame itself is the editor's; this part owns what it
// shows and reaches the editor through its port.
#pragma once

#include "call_editor/tools/EditorHost.h"
#include "platform/ui/Controls.h"

#include <cstdint>

// What the CALL frame needs of its editor.
class HeaderPort {
public:
    virtual ~HeaderPort() = default;
    virtual bool rectangle() const = 0;
    virtual bool movesOpen() const = 0;              // a record is open in the act list
    virtual calleditor::EditorHost& host() = 0;
    virtual void callDeleted() = 0;                  // announced to the program around the editor
    virtual void relistRecordedCalls() = 0;          // the recorded calls of the start formation again
};

class CallHeader {
public:
    CallHeader(platform::ui::Frame& frame, platform::ui::ControlArray<platform::ui::CommandButton>& buttons,
               double noteHeight, HeaderPort& editor);

    using Label = platform::ui::Label;

    Label CGroupLab;
    platform::ui::ComboBox CallGroup;
    platform::ui::CheckBox CCheck;
    platform::ui::ComboBox CallList;
    platform::ui::ComboBox NewGroup;
    Label ShortLab;
    platform::ui::TextBox ShortBox;
    Label LongLab;
    platform::ui::TextBox LongBox;
    Label BeatLab;
    platform::ui::TextBox BeatBox;
    platform::ui::ComboBox YList;
    Label NoteLab;
    platform::ui::TextBox NoteBox;
    int16_t NewCall = 0;

    void layOut();
    void wire();
    void enable(bool browse);         // the lists and boxes as the editor's state allows
    void ListCGroups(int16_t group);
    // False when another program's lock refused the list: the list and header stay as they were.
    bool ListCalls(int32_t callID);
    void onCallListClick();
    void onCallGroupClick();
    void onCCheckClick();
    void onYListClick();
    void onHeaderBoxClick(bool beats);
    void onNoteLabClick();
    void NewCallClick();
    int16_t GetNewID(int16_t group);
    void SaveCall();
    void SaveNew();
    void DelCall();
    void ChIndex();

private:
    void emptyHeader();
    void clearNewGroup();   // no group for a new call, without it counting as the user's choice
    void headerSaved();
    platform::ui::ControlArray<platform::ui::CommandButton>& CmdBut;
    double noteHeight_;
    HeaderPort& ed;
};
