#include "console/Availability.h"

#include "console/NearMiss.h"
#include "shell/Globals.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace console {

namespace {

const QString Blanks3 = QStringLiteral("   ");

// The text of an entry that is not callable now, and of one that is.
QString Marked(const QString& text) { return text.trimmed() + Blanks3; }
QString Callable(const QString& text) { return text.trimmed(); }

// Calls 427 and 428 have no move from formations 5 and 25 on the square.
bool NoMoveRule(int callID, int formID) { return (callID == 427 || callID == 428) && (formID == 5 || formID == 25); }

void AddItem(platform::ui::ListItems& list, const QString& text, int32_t number) {
    const int pos = list.add(text);
    list.setData(pos, number);
}

// The typed-call table of the formations passed last. After a call the pass usually builds, for
// a formation it has passed before, the very table it built then (same texts, same numbers, in
// the same order); the table is then taken in text order from here instead of being sorted again.
// The table as built is known by each entry's number and its text's characters' address and
// length: the table kept in text order holds every one of those texts, so their buffers stay
// allocated and unchanged (a shared text is copied before it is written), and an entry showing
// the same address and length has the same characters.
class KListByFormation {
public:
    // Puts the table, built in the order of the pass for formation formID, in text order (equal
    // texts, case ignored, in the order they came: ListItems::setSorted).
    void sort(int16_t formID, platform::ui::ListItems& list) {
        ++clock_;
        std::vector<Ident> built(size_t(list.count()));
        for (int i = 0; i < list.count(); ++i) {
            const QString t = list.text(i);
            built[size_t(i)] = {t.constData(), t.size(), list.data(i)};
        }
        Table* slot = nullptr;
        for (Table& t : tables_) {
            if (t.formID != formID) continue;
            if (t.built == built) {
                t.used = clock_;
                list = t.ordered;
                return;
            }
            slot = &t;
            break;
        }
        list.setSorted(true);
        if (!slot && tables_.size() < MostFormations) slot = &tables_.emplace_back();
        if (!slot) slot = &*std::min_element(tables_.begin(), tables_.end(), [](const Table& a, const Table& b) { return a.used < b.used; });
        slot->formID = formID;
        slot->used = clock_;
        slot->built = std::move(built);
        slot->ordered = list;
    }

private:
    static constexpr size_t MostFormations = 64;   // about 40 KB each (600 entries)

    struct Ident {
        const QChar* at = nullptr;
        qsizetype size = 0;
        int32_t number = 0;
        bool operator==(const Ident&) const = default;
    };
    struct Table {
        int16_t formID = 0;
        uint64_t used = 0;
        std::vector<Ident> built;            // the table as the pass built it
        platform::ui::ListItems ordered;     // the same in text order
    };
    std::vector<Table> tables_;
    uint64_t clock_ = 0;
};

// One store for every floor: what it gives depends on nothing but the table built.
KListByFormation& KLists() {
    static KListByFormation store;
    return store;
}

}  // namespace

// ---- Labels ------------------------------------------------------------------------------------

LabelRange LevelLabels(int level) {
    switch (level) {
    case 1: return {0, 150};
    case 2: return {151, 200};
    case 3: return {201, 276};
    case 4: return {277, 336};
    default: return {};
    }
}

int LevelOfLabel(int k) {
    for (int n = 1; n <= 4; ++n)
        if (k >= LevelLabels(n).first && k <= LevelLabels(n).last) return n;
    return 0;
}

CallLabelState CallLabel::state() const {
    if (!opaque) return CallLabelState::NoMove;
    switch (colour) {
    case ColourCallable: return CallLabelState::Callable;
    case ColourNotForActives: return CallLabelState::NotForActives;
    case ColourRunning: return CallLabelState::Running;
    case ColourQueued: return CallLabelState::Queued;
    case ColourEditLabel: return CallLabelState::Editing;
    default: return CallLabelState::Other;
    }
}

PassFormation CheckActsFormation(int16_t callingMode, int16_t currentFormID, int16_t partAFormID, int16_t partBFormID) {
    switch (callingMode) {
    case 0: case 5: case 6: case 7: return {currentFormID, false};
    case 1: case 3: return {partAFormID, false};
    case 2: return {partBFormID, false};
    case 4: return {0, true};
    default: return {0, false};
    }
}

CLabMark MarkCLabTarget(int16_t callSource, int16_t mark, bool rectangle) {
    CLabMark m;
    const bool on = mark == -1;
    if (callSource >= 0 && callSource < CallLabelCount) {
        m.target = CLabMark::Target::CallLabel;
        m.index = callSource;
        m.colour = on ? ColourRunning : ColourCallable;
    } else if (callSource >= 1001 && callSource <= 1007) {
        m.target = CLabMark::Target::TurnLabel;
        m.index = callSource - 1000;
        m.colour = on ? ColourRunning : ColourCallable;
    } else if (callSource == 1011) {
        m.target = CLabMark::Target::SweepLabel;
        m.colour = on ? ColourRunning : ColourCallable;
    } else if (callSource == 1012 || (callSource == 1013 && !rectangle)) {
        // The get-out labels fall back to "not available"; the get-out check sets them again.
        m.target = callSource == 1012 ? CLabMark::Target::HomeLabel : CLabMark::Target::PRHomeLabel;
        m.colour = on ? ColourRunning : ColourNotForActives;
    } else if (callSource == 1017 || callSource == 1019 || (!rectangle && (callSource == 1018 || callSource == 1020))) {
        m.target = callSource == 1017   ? CLabMark::Target::OList
                   : callSource == 1018 ? CLabMark::Target::CmList
                   : callSource == 1019 ? CLabMark::Target::VList
                                        : CLabMark::Target::YList;
        m.deselect = !on;
    }
    return m;
}

int NamePadding(int widthTwips, double scaleFactor) {
    if (scaleFactor <= 0) scaleFactor = 1;
    const double n = std::floor((2700 * scaleFactor - widthTwips) / (45 * scaleFactor));
    // A name wider than its column still keeps one blank before the key text.
    return n < 1 ? 1 : static_cast<int>(n);
}

QString SizeItem(const QString& name, int columnTwips, int widthTwips, double scaleFactor) {
    if (scaleFactor <= 0) scaleFactor = 1;
    const double n = std::floor((columnTwips * scaleFactor - widthTwips) / (42 * scaleFactor));
    return name + QString(n > 0 ? static_cast<int>(n) : 0, u' ') + QStringLiteral("  ");
}

int16_t CoupleFallbackCode(int16_t activeCode) {
    const QString s = QString::number(activeCode);
    if (s.size() != 4 || s[3] != u'1' || s.mid(1, 2) == u"00") return 0;
    return static_cast<int16_t>((s[0].unicode() - '0') * 1000 + 1);
}

void ApplyCoupleFallback(engine::ActivesPanel& panel) {
    const int16_t code = CoupleFallbackCode(panel.ActiveCode);
    if (code == 0) return;
    panel.state[engine::ActALL] = engine::ActState::Selected;
    for (int b = 1; b < engine::ActButtonCount; ++b) {
        if (b == engine::ActCPL || panel.state[b] == engine::ActState::NotApplicable) continue;
        panel.state[b] = engine::ActState::Available;
    }
    panel.ActiveCode = code;
}

// ---- Availability ------------------------------------------------------------------------------

Availability::Availability() {
    KList.setSorted(true);
    OList.setSorted(true);
    CmList.setSorted(true);
}

void Availability::addK(const QString& text, int32_t number) { AddItem(KList, text, number); }

// A label's call is typed by its short name or by its full name ("SQ THRU 4", "SQUARE THRU 4").
void Availability::addK(const QString& text, const CallRow* call, int32_t number) {
    addK(text, number);
    if (call && !call->Name.isEmpty() && platform::ui::ListItems::compare(call->Name, text) != 0) addK(call->Name, number);
}

void Availability::CallLabs(CallCatalog& catalog, bool rectangle) {
    for (CallLabel& l : labels) {
        l.visible = true;
        l.opaque = false;
        l.border = false;
        l.caption.clear();
        l.toolTip.clear();
        l.genMark.clear();
    }
    for (int n = 1; n <= 4; ++n) {
        const LabelRange range = LevelLabels(n);
        int k = range.first;
        for (const CallRow* r : catalog.LevelCalls(n)) {
            if (k > range.last) break;
            CallLabel& l = labels[k++];
            l.caption = r->Short;
            l.genMark = SqlEq(r->Gen, 1) ? QStringLiteral("1") : QString();
            l.border = SqlEq(r->Var, -1);
            l.toolTip = l.border ? r->Name + QStringLiteral(" FAMILY") : r->Name;
            l.visible = rectangle ? !SqlEq(r->Hex, 1) : !SqlGt(r->Hex, 1);
        }
    }
    OList.clear();
    OListColour = ColourCallable;
    if (!rectangle) {
        CmList.clear();
        CmListColour = ColourCallable;
    }
}

void Availability::CloseVariantList() {
    VList.clear();
    VListVisible = false;
    VListOwner = 0;
}

void Availability::MarkCalls(CallCatalog& catalog, int16_t formID, const FloorSelection& sel, bool suppressEvents) {
    const bool rect = sel.rectangle;
    catalog.ReadCalls();   // a call saved since (the call editor's) is offered from here on
    KList.clear();
    for (CallLabel& l : labels) {
        l.hasTag = false;
        l.tag = 0;
        if (suppressEvents) l.colour = ColourCallable;
    }
    const FormationMoves& moves = catalog.Moves(formID);

    for (int n = 1; n <= 4; ++n) {
        if (!rect && !sel.levels[n]) continue;
        const LabelRange range = LevelLabels(n);
        int k = range.first;
        for (const CallRow* r : catalog.LevelCalls(n)) {
            if (k > range.last) break;
            CallLabel& l = labels[k];
            const int32_t c = std::abs(r->CallID);
            const int32_t m = c * 1000 + formID;
            if (rect && SqlEq(r->Hex, 1)) {   // a square-only call has no label on the rectangle
                l.opaque = false;
                ++k;
                continue;
            }
            l.hasTag = true;
            l.tag = m;
            if (SqlEq(r->Var, 0)) {
                const bool hasMove = moves.has(m) && (rect || !NoMoveRule(c, formID));
                if (!hasMove) {
                    if (l.colour == ColourRunning) l.colour = ColourCallable;
                    l.opaque = false;
                } else {
                    l.opaque = true;
                }
            } else if (SqlEq(r->Var, -1)) {
                const bool owner = VListOwner != 0 && VListOwner == k;
                if (owner) {
                    VListVisible = false;
                    VList.clear();
                }
                l.opaque = false;
                bool counted = false;
                if (rect || !SqlGt(r->Hex, 1)) {
                    for (const CallRow* v : catalog.VariantsByIndex(c)) {
                        if (moves.has(v->CallID * 1000 + formID)) {
                            counted = true;
                            break;
                        }
                    }
                }
                l.opaque = counted;
                if (!counted && owner) VListOwner = 0;
            }
            ++k;
        }
    }
    if (VListOwner != 0 && VList.count() > 0) VListVisible = true;

    auto fillSide = [&](platform::ui::ListItems& list, uint32_t& colour, int cgroup) {
        list.clear();
        colour = ColourCallable;
        if (!sel.levels[cgroup]) return;
        list.setSorted(false);   // in text order once, at the end
        for (const CallRow* r : catalog.GroupCalls(cgroup)) {
            const int32_t m = r->CallID * 1000 + formID;
            if (moves.has(m)) AddItem(list, r->Short, m);
        }
        list.setSorted(true);
    };
    fillSide(OList, OListColour, 7);
    if (!rect) fillSide(CmList, CmListColour, 8);
    CancelFlag = 0;
}

bool Availability::markSideList(CallCatalog& catalog, platform::ui::ListItems& list, const FormationMoves& moves,
                                const FloorSelection& sel, const MatchRule& rule) {
    bool any = false;
    for (int i = 0; i < list.count(); ++i) {
        const int32_t number = list.data(i);
        const CallRow* call = catalog.Call(number / 1000);
        bool callable = !(call && SqlEq(call->Gen, 1) && (sel.rectangle || sel.asymArrangement));
        if (callable) {
            const auto blocks = moves.find(number);
            callable = blocks && ScanActBlocks(*blocks, rule).match;
        }
        // Every entry gets the three blanks and a callable one is trimmed: the text is made once.
        const QString text = list.text(i);
        const QString now = callable ? Callable(text) : Marked(text);
        if (now != text) list.setText(i, now);
        if (!callable) continue;
        addK(call ? call->Short : now, call, number);
        any = true;
    }
    return any;
}

bool Availability::checkActsOnce(CallCatalog& catalog, int16_t formID, const FloorSelection& sel,
                                 const GenericCaptions& captions) {
    const bool rect = sel.rectangle;
    const bool nearMisses = !rect && !sel.asymWindowOpen;
    // The table is built in the order of the pass and put in text order once at the end (equal
    // texts in the order they came, as one sorted insert after another would place them).
    KList.clear();
    KList.setSorted(false);
    for (int n = 1; n <= 7; ++n) addK(captions.turns[n], n);
    addK(captions.sweep, 11);
    addK(captions.home, 12);
    addK(captions.prh, 13);

    const FormationMoves& moves = catalog.Moves(formID);
    MatchRule plain = PlainRule(sel.activeCode, sel.arky, sel.asymArrangement, rect);
    plain.roles = sel.roles;
    bool any = false;

    auto offerNearMiss = [&](int32_t mvID, const NearMissBook& book, const QString& text) {
        if (!nearMisses) return;
        if (const auto code = CheckHidden(mvID, book.choice(), sel.activeCode, sel.twoCoupleMode))
            addK(text, catalog.Call(mvID / 1000), *code);
    };

    for (int k = 0; k < CallLabelCount; ++k) {
        CallLabel& l = labels[k];
        if (!l.opaque) continue;
        l.colour = ColourNotForActives;
        if (!rect && sel.asymArrangement && l.genMark == u"1") continue;
        const int32_t c = l.tag / 1000;
        if (c == 0) continue;
        const CallRow* call = catalog.Call(c);
        if (!l.border) {
            const int32_t m = rect ? l.tag : c * 1000 + formID;
            const auto blocks = moves.find(m);
            if (!blocks) continue;
            NearMissBook book;
            MatchRule rule = LabelRule(c, sel.activeCode, sel.arky, sel.asymArrangement, sel.twoCoupleMode, rect);
            rule.roles = sel.roles;
            if (ScanActBlocks(*blocks, rule, &book).match) {
                l.colour = ColourCallable;
                addK(l.caption, call, m);
                any = true;
            } else {
                offerNearMiss(m, book, call ? call->Short : l.caption);
            }
        } else {
            for (const CallRow* v : catalog.Variants(c)) {
                const int32_t vm = formID + 1000 * v->CallID;
                const auto blocks = moves.find(vm);
                if (!blocks) continue;
                NearMissBook book;
                if (ScanActBlocks(*blocks, plain, &book).match) {
                    l.colour = ColourCallable;
                    addK(v->Short, v, vm);
                    any = true;
                } else {
                    offerNearMiss(vm, book, v->Short);
                }
            }
        }
    }

    if (VListOwner != 0) {
        for (int i = 0; i < VList.count(); ++i) {
            VList.setText(i, Marked(VList.text(i)));
            const auto blocks = moves.find(VList.data(i));
            if (blocks && ScanActBlocks(*blocks, plain).match) {
                VList.setText(i, Callable(VList.text(i)));
                any = true;
            }
        }
    }

    if (markSideList(catalog, OList, moves, sel, plain)) any = true;
    if (!rect && markSideList(catalog, CmList, moves, sel, plain)) any = true;
    KLists().sort(formID, KList);
    CancelFlag = 0;
    return any;
}

CheckActsResult Availability::CheckActs(CallCatalog& catalog, int16_t formID, const FloorSelection& sel,
                                        const GenericCaptions& captions) {
    CheckActsResult r;
    r.activeCode = sel.activeCode;
    r.anyCallable = checkActsOnce(catalog, formID, sel, captions);
    if (!r.anyCallable && !sel.rectangle) {
        if (const int16_t code = CoupleFallbackCode(sel.activeCode)) {
            FloorSelection again = sel;
            again.activeCode = code;
            r.coupleFallback = true;
            r.activeCode = code;
            r.anyCallable = checkActsOnce(catalog, formID, again, captions);
        }
    }
    return r;
}

CLabMark Availability::MarkCLab(int16_t mark, int16_t callSource, bool rectangle) {
    const CLabMark m = MarkCLabTarget(callSource, mark, rectangle);
    if (m.target == CLabMark::Target::CallLabel && m.colour) labels[m.index].colour = *m.colour;
    return m;
}

bool Availability::OpenVariantList(CallCatalog& catalog, int label, const FloorSelection& sel) {
    CloseVariantList();
    if (label < 0 || label >= CallLabelCount) return false;
    const int32_t tag = labels[label].tag;
    const int32_t h = tag / 1000;
    const int32_t f = tag - h * 1000;
    const FormationMoves& moves = catalog.Moves(f);
    MatchRule rule = PlainRule(sel.activeCode, sel.arky, sel.asymArrangement, sel.rectangle);
    rule.roles = sel.roles;
    for (const CallRow* v : catalog.VariantsByIndex(h)) {
        const int32_t vm = std::abs(v->CallID) * 1000 + f;
        const auto blocks = moves.find(vm);
        if (!blocks) continue;
        const bool callable = ScanActBlocks(*blocks, rule).match;
        AddItem(VList, callable ? v->Short : v->Short + Blanks3, vm);
    }
    CancelFlag = 0;
    if (VList.count() == 0) return false;
    VListOwner = static_cast<int16_t>(label);
    VListVisible = true;
    return true;
}

void Availability::SwitchSideListView(CallCatalog& catalog, int cgroup, int16_t formID) {
    if (cgroup != 7 && cgroup != 8) return;
    platform::ui::ListItems& list = cgroup == 7 ? OList : CmList;
    uint32_t& colour = cgroup == 7 ? OListColour : CmListColour;
    if (colour == ColourCallable) {
        list.clear();
        colour = ColourListGrey;
        for (const CallRow* r : catalog.GroupCalls(cgroup)) AddItem(list, r->Short, r->CallID * 1000);
    } else if (colour == ColourListGrey) {
        list.clear();
        colour = ColourCallable;
        const FormationMoves& moves = catalog.Moves(formID);
        for (const CallRow* r : catalog.GroupCalls(cgroup)) {
            const int32_t m = std::abs(r->CallID) * 1000 + formID;
            if (moves.has(m)) AddItem(list, r->Short, m);
        }
    }
    CancelFlag = 0;
}

ListActsResult Availability::ListActs(CallCatalog& catalog, int16_t formID, const FloorSelection& sel,
                                      const ListOptions& opt, const GenericCaptions& captions) {
    const bool rect = sel.rectangle;
    // Both lists are built in the order of the pass and put in text order once at the end.
    platform::ui::ListItems sortList;
    KList.clear();
    KList.setSorted(false);

    auto width = [&](const QString& text) {
        return opt.textWidth ? opt.textWidth(text) : static_cast<int>(text.size() * 90 * opt.scaleFactor);
    };
    auto twoColumns = [&](const QString& name, const QString& key) {
        return name + QString(NamePadding(width(name), opt.scaleFactor), u' ') + key;
    };
    auto generic = [&](const QString& name, const QString& key, int32_t number, const QString& kText) {
        AddItem(sortList, opt.voiceCommands ? name : twoColumns(name, key), number);
        addK(kText, number);
    };
    for (int n = 1; n <= 7; ++n) generic(opt.turnToolTips[n], captions.turns[n], n, captions.turns[n]);
    generic(opt.sweepToolTip, QStringLiteral("SWEEP"), 11, captions.sweep);
    generic(QStringLiteral("HOME"), QStringLiteral("HOME"), 12, QStringLiteral("HOME"));
    if (!rect)   // the rectangle has no PROMENADE HOME
        generic(QStringLiteral("PROMENADE HOME"), QStringLiteral("PRH"), 13, QStringLiteral("PROMENADE HOME"));

    const FormationMoves& moves = catalog.Moves(formID);
    for (const CallRow& r : catalog.Calls()) {
        if (!(SqlGt(r.Var, -1) && SqlLt(r.CGroup, 9) && SqlLt(r.Gen, 2))) continue;
        const int32_t u = std::abs(r.CallID);
        if (!rect && NoMoveRule(u, formID)) continue;
        if (!sel.levelTicked(r.CGroup) || (rect && r.CGroup == 7)) continue;
        if (!rect && sel.asymArrangement && SqlEq(r.Gen, 1)) continue;
        if (rect && SqlEq(r.Hex, 1)) continue;
        const QString key = opt.keyOption == 1 ? r.Key : opt.keyOption == 2 ? r.Name : r.Short;
        const int32_t m = formID + u * 1000;
        const auto blocks = moves.find(m);
        if (!blocks) continue;
        NearMissBook book;
        MatchRule rule = LabelRule(u, sel.activeCode, sel.arky, sel.asymArrangement, sel.twoCoupleMode, rect);
        rule.roles = sel.roles;
        if (ScanActBlocks(*blocks, rule, &book).match) {
            AddItem(sortList, opt.voiceCommands ? r.Spk : twoColumns(r.Name, key), m);
            addK(key, m);
        } else if (!rect && !sel.asymWindowOpen) {
            if (const auto smart = CheckHidden(m, book.choice(), sel.activeCode, sel.twoCoupleMode)) {
                addK(key, *smart);
                if (opt.smartCalls) AddItem(sortList, opt.voiceCommands ? r.Spk : twoColumns(r.Name, r.Short), *smart);
            }
        }
    }
    CancelFlag = 0;
    sortList.setSorted(true);
    KList.setSorted(true);

    ListActsResult out;
    for (int i = 0; i < sortList.count(); ++i) {
        ListRow row{sortList.text(i), sortList.data(i)};
        out.sortList.push_back(row);
        const bool extra = row.number < 100 || row.number > 1000000;
        if (rect) {
            out.rows.push_back(row);
            continue;
        }
        if (extra && opt.touchFloor && !opt.smartCalls) continue;
        if (extra) row.text += QStringLiteral("    ");
        out.rows.push_back(row);
    }
    return out;
}

}  // namespace console
