// PrintFrame::DispMods: the square floor's library filled with the stored routines usable from
// where the square stands. The rules (the cache fields Gen and Forms, the filters) are plain
// functions in routines/UsableRoutines.
#include "routines/PrintFrame.h"

#include "engine/Display.h"
#include "routines/PrintFrameHost.h"
#include "routines/RoutinePanel.h"
#include "shell/database/Tables.h"
#include "routines/UsableRoutines.h"
#include "shell/Globals.h"

// Empties the panel's routine list and preview, then walks the PrtData cursor once and lists the
// rows that RoutineUsable accepts. The filter is filled before the walk from the panel's boxes,
// the floor's ticks and its chosen line, so the rows are judged alike. Rows with a stale cache get
// new Gen and Forms values on the way. A FormID of 0 stops after the clearing, and a walk without
// a hit lists the NoRoutinesLines texts instead.
void PrintFrame::DispMods(int16_t FormID, int16_t arrangement, int16_t inSequence) {
    Display& F = host_->square();
    routines::RoutinePanel& panel = host_->routinesOf(F);
    panel.ModList.Clear();
    panel.PList.setBackColor(0xFFFFFF);
    panel.PList.Clear();
    panel.PList.setTag(QString());
    for (int k = 11; k <= 13; ++k) {
        F.CmdLab(k).setVisible(false);
        F.CmdLab(k).setBackColor(Grey);
    }
    panel.SwapCheck.setVisible(false);
    if (FormID == 0) return;

    const QString prefix = panel.MdOpt(0).Value() ? QStringLiteral("WHERE ModID < 0 AND") : QStringLiteral("WHERE ModID > 0 AND");
    SetPrtData(prefix + QStringLiteral(" MGroup > 0 AND NOT MGroup = 7"));
    platform::TableCursor& prt = tables().PrtData;

    routines::UsableFilter filter;
    filter.formID = FormID;
    filter.arrangement = arrangement;
    filter.inSequence = inSequence == -1;
    filter.zero = panel.MdCheck(2).Value() == 1;
    filter.conv = panel.MdCheck(3).Value() == 1;
    filter.getout = panel.MdCheck(4).Value() == 1;
    // Programs outside 1 to 4, 7 and 8 count as not ticked without asking the host, so program 5
    // gives false.
    filter.programTicked = [this, &F](int program) {
        return (program >= 1 && program <= 4) || program == 7 || program == 8 ? host_->levelTicked(F, static_cast<int16_t>(program))
                                                                             : false;
    };
    const int count = F.MList.ListCount();
    const int sel = F.MList.ListIndex();
    // With no line chosen the floor counts as moved on from its fifth line; with one chosen, from
    // index 3. Index 2 is still false, however many lines follow.
    filter.floorMovedOn = (sel < 0 && count > 4) || sel > 2;
    auto callGen = [this, &F](int callID) -> std::optional<int> { return host_->callGeneration(F, callID); };

    for (bool more = !prt.isEOF(); more; more = prt.MoveNext() && !prt.isEOF()) {
        routines::StoredRoutine r;
        r.modID = prt.field("ModID").toInt();
        r.name = prt.text("Name");
        r.code = prt.text("Code");
        r.cgroup = prt.field("CGroup").toInt();
        r.mgroup = prt.field("MGroup").toInt();
        r.gen = prt.field("Gen").toInt();
        r.forms = prt.text("Forms");
        // The length test guards the look at the fifth character. Skipped rows never reach the
        // cache step, so their stored Gen and Forms stay untouched.
        if (r.code.size() >= 5 && r.code[4] == u'T') continue;
        // The new values go into r first, so the filter below works with them even when the row
        // cannot be written.
        if (routines::CacheStale(r)) {
            const routines::RoutineCache c = routines::ComputeRoutineCache(r.code, r.mgroup == 2, callGen);
            r.gen = c.gen;
            r.forms = c.forms;
            if (prt.Edit()) {
                prt.setField("Gen", r.gen);
                prt.setField("Forms", r.forms);
                if (!prt.Update()) prt.CancelUpdate();
            }
        }
        if (!routines::RoutineUsable(r, filter)) continue;
        panel.ModList.AddItem(r.name);
        panel.ModList.setItemData(panel.ModList.NewIndex(), r.modID);
    }
    if (panel.ModList.ListCount() == 0)
        for (const QString& line : routines::NoRoutinesLines()) {
            panel.ModList.AddItem(line);
            // No routine row carries 0, since both queries above exclude ModID 0, so this value
            // tells a message line from a routine.
            panel.ModList.setItemData(panel.ModList.NewIndex(), 0);
        }
}
