// PrintFrame::DispMods: the square floor's library filled with the stored routines usable from
// where the square stands. The rules (the cache fields Gen and Forms, the filters) are plain
// functions in routines/UsableRoutines.
#include "routines/PrintFrame.h"

#include "console/CallCatalog.h"
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "routines/UsableRoutines.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"

void PrintFrame::DispMods(int16_t FormID, int16_t arrangement, int16_t inSequence) {
    Display& F = forms().display();
    F.parts->routine.ModList.Clear();
    F.parts->routine.PList.setBackColor(0xFFFFFF);
    F.parts->routine.PList.Clear();
    F.parts->routine.PList.setTag(QString());
    for (int k = 11; k <= 13; ++k) {
        F.CmdLab(k).setVisible(false);
        F.CmdLab(k).setBackColor(Grey);
    }
    F.parts->routine.SwapCheck.setVisible(false);
    if (FormID == 0) return;

    const QString prefix = F.parts->routine.MdOpt(0).Value() ? QStringLiteral("WHERE ModID < 0 AND") : QStringLiteral("WHERE ModID > 0 AND");
    SetPrtData(prefix + QStringLiteral(" MGroup > 0 AND NOT MGroup = 7"));
    platform::TableCursor& prt = forms().logo().PrtData;

    routines::UsableFilter filter;
    filter.formID = FormID;
    filter.arrangement = arrangement;
    filter.inSequence = inSequence == -1;
    filter.zero = F.parts->routine.MdCheck(2).Value() == 1;
    filter.conv = F.parts->routine.MdCheck(3).Value() == 1;
    filter.getout = F.parts->routine.MdCheck(4).Value() == 1;
    filter.programTicked = [&F](int program) {
        return (program >= 1 && program <= 4) || program == 7 || program == 8 ? F.parts->calls.LevelTicked(static_cast<int16_t>(program))
                                                                             : false;
    };
    const int count = F.MList.ListCount();
    const int sel = F.MList.ListIndex();
    filter.floorMovedOn = (sel < 0 && count > 4) || sel > 2;
    auto callGen = [&F](int callID) -> std::optional<int> {
        const console::CallRow* c = F.parts->calls.catalog().Call(callID);
        if (!c) return std::nullopt;
        return c->Gen == console::NullNumber ? 0 : c->Gen;
    };

    for (bool more = !prt.isEOF(); more; more = prt.MoveNext() && !prt.isEOF()) {
        routines::StoredRoutine r;
        r.modID = prt.field("ModID").toInt();
        r.name = prt.text("Name");
        r.code = prt.text("Code");
        r.cgroup = prt.field("CGroup").toInt();
        r.mgroup = prt.field("MGroup").toInt();
        r.gen = prt.field("Gen").toInt();
        r.forms = prt.text("Forms");
        if (r.code.size() >= 5 && r.code[4] == u'T') continue;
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
        F.parts->routine.ModList.AddItem(r.name);
        F.parts->routine.ModList.setItemData(F.parts->routine.ModList.NewIndex(), r.modID);
    }
    if (F.parts->routine.ModList.ListCount() == 0)
        for (const QString& line : routines::NoRoutinesLines()) {
            F.parts->routine.ModList.AddItem(line);
            F.parts->routine.ModList.setItemData(F.parts->routine.ModList.NewIndex(), 0);
        }
}
