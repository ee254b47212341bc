#include "shell/frame/FrameScale.h"

#include "platform/db/Connection.h"
#include "platform/ui/Control.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"
#include "platform/ui/MessageBox.h"
#include "shell/frame/FrameMenus.h"
#include "shell/frame/FrameOptions.h"
#include "shell/frame/FramePlacement.h"

#include <QDebug>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

using scaling::BaseRow;

namespace frame {

namespace {

QVariant single(const std::optional<double>& v) { return v ? QVariant(float(*v)) : QVariant(); }

std::optional<double> number(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}

// Writes one row on a cursor standing on the plain table. Control rows carry CLeft 0 and the font
// size (0 for none) in CTop; window rows leave both empty.
bool addRow(platform::TableCursor& fd, const BaseRow& row, bool control) {
    if (!fd.AddNew()) return false;
    fd.setField("Index", row.Index);
    fd.setField("Left", single(row.left));
    fd.setField("Top", single(row.top));
    fd.setField("Width", single(row.width));
    fd.setField("CWidth", single(row.height));
    fd.setField("CLeft", control ? QVariant(float(0)) : QVariant());
    fd.setField("CTop", control ? QVariant(float(row.fontSize)) : QVariant());
    return fd.Update();
}

platform::ui::Form* formOf(const ScaledWindow& entry) { return entry.form ? entry.form() : nullptr; }

}  // namespace

std::map<int16_t, ScaledWindow>& Scale::scaledWindows() {
    static std::map<int16_t, ScaledWindow> windows;   // by first row: the order of saving and scaling
    return windows;
}

void Scale::registerScaledWindow(const ScaledWindow& window) { scaledWindows()[window.firstRow] = window; }

void Scale::unregisterScaledWindow(int16_t firstRow) { scaledWindows().erase(firstRow); }

// ---- ScaleSelect ----------------------------------------------------------------------------------------

void Scale::ScaleSelect(double New) {
    // Only the four sizes exist; anything else would scale the layout to a size no menu shows.
    const int option = scaling::optionOfFactor(New);
    if (option == 0) return;
    int16_t windows = scaling::SquareBit;
    if (FormsLoaded.size() > 10 && FormsLoaded.at(10) == u'1') windows += scaling::TouchBit;
    if (FormsLoaded.size() > 1 && FormsLoaded.at(1) == u'1') windows += scaling::HexBit;
    if (ScaleFactor == New) return;
    if (askMessage("Scaling will reset the application.\r\n\r\nContinue?", "0002123") != 6) return;

    menus_.TickScale(New);
    options_.ValSave(14, option);
    if (ScaleFactor != 1) {
        ScaleFactor = 1;
        ScaleBack(windows);
        // The main window takes the base size of the display mode in use.
        const int16_t mode = CurrentFloor == 1 ? 1 : CurrentFloor == 2 ? 2 : CurrentFloor == 5 ? 8 : 0;
        const int16_t shown = displayMode();
        if (mode != 0 && shown != 0) showMode(mode == 2 && shown == 9 ? 9 : mode);
    }
    ScaleFactor = New;
    if (New > 1) ScaleUp(windows);

    // The floor in use starts afresh: the square's Reset command also serves the touch floor.
    const int16_t resetBit = (CurrentFloor == 1 || CurrentFloor == 5) ? scaling::SquareBit
                             : CurrentFloor == 2                      ? scaling::HexBit
                                                                      : 0;
    for (const auto& [first, entry] : scaledWindows())
        if (entry.bit == resetBit && entry.reset && formOf(entry)) {
            entry.reset();
            break;
        }
    ScaleLabel();
    // Every size, 100 % included, leaves the whole window on its screen (title bar and menu first);
    // a size too large for it is told over the floor as it now stands.
    placement_.KeepOnScreen();
    // The voice companion rescales, at the window's new place.
    if (VoiceState > 0 && port_().hasSquare()) port_().voiceSend("S");
}

// ---- ScaleSave ------------------------------------------------------------------------------------------

void Scale::ScaleSave(int16_t mode) {
    if (mode != scaling::SquareBit && mode != scaling::TouchBit && mode != scaling::HexBit) return;

    // The rows in the order they are written: the main window, then each window and its controls.
    std::vector<std::pair<BaseRow, bool>> rows;   // row, is a control row
    std::optional<BaseRow> mainRow;
    if (mode == scaling::SquareBit) {
        BaseRow r;
        r.Index = scaling::MainWindowRow;
        r.width = placement_.Width();
        r.height = placement_.Height();
        mainRow = r;
        rows.emplace_back(r, false);
    }
    std::map<int16_t, KeptLayout> kept;
    for (const auto& [first, entry] : scaledWindows()) {
        if (entry.bit != mode) continue;
        platform::ui::Form* f = formOf(entry);
        if (!f) continue;
        KeptLayout k;
        if (entry.windowRow != 0) {
            k.window = scaling::readWindow(*f, entry.windowRow);
            rows.emplace_back(*k.window, false);
        }
        k.order = f->controls();
        for (size_t i = 0; i < k.order.size(); ++i) {
            const int index = first + int(i);
            k.controls.push_back(scaling::readControl(*k.order[i], int16_t(std::min(index, int(INT16_MAX)))));
            // Controls beyond the window's rows are kept in memory only.
            if (index <= entry.lastRow) rows.emplace_back(k.controls.back(), true);
        }
        if (int(k.order.size()) > entry.lastRow - first + 1)
            qWarning("scaling: window with rows from %d has %d controls, more than its rows hold", int(first),
                     int(k.order.size()));
        kept.emplace(first, std::move(k));
    }

    // One transaction: a failure leaves the stored base layout as it was, never half deleted.
    // The square floor starts a fresh base layout for the whole program; the touch and rectangle
    // floors replace their own rows, so that setting one up again cannot fail on a taken Index.
    Tables& db = tables();
    platform::TableCursor& fd = db.FdData;
    const QString oldRows = mode == scaling::SquareBit
                                ? QStringLiteral("SELECT * FROM Fields WHERE Index > 999 AND Index < 9000 ORDER BY Index;")
                                : scaling::backSource(mode);
    bool stored = false;
    // The reason is read where a step fails: after the rollback the database only tells that
    // no transaction is active.
    QString reason;
    if (const platform::ConnectionPtr& conn = db.connection()) {
        auto failed = [&] {
            reason = conn->lastErrorReason();
            return false;
        };
        stored = platform::inTransaction(*conn, [&] {
            fd.setRecordSource(oldRows);
            if (!fd.Refresh()) return failed();
            while (!fd.isEOF()) {
                if (!fd.Delete()) return failed();
                fd.MoveNext();
            }
            fd.setRecordSource("Fields");
            if (!fd.Refresh()) return failed();
            for (const auto& [row, control] : rows)
                if (!addRow(fd, row, control)) return failed();
            return true;
        });
        if (!stored && reason.isEmpty()) reason = conn->lastErrorReason();   // begin or commit refused
    }
    // On a read-only database (told at start) the layout lives in memory for this run only.
    if (!stored && db.connection() && !db.connection()->readOnly())
        port_().reportUnstored(QStringLiteral("The window layout of this floor"), reason);
    fd.setRecordSource("Fields");
    fd.Refresh();

    if (mode == scaling::SquareBit) keptMainRow_ = mainRow;
    for (auto& [first, k] : kept) {
        k.stored = stored;
        keptLayouts_[first] = std::move(k);
    }
}

void Scale::KeepLayout(int16_t firstRow) {
    const auto it = scaledWindows().find(firstRow);
    if (it == scaledWindows().end()) return;
    const ScaledWindow& entry = it->second;
    platform::ui::Form* f = formOf(entry);
    if (!f) return;
    KeptLayout k;
    if (entry.windowRow != 0) k.window = scaling::readWindow(*f, entry.windowRow);
    k.order = f->controls();
    for (size_t i = 0; i < k.order.size(); ++i)
        k.controls.push_back(scaling::readControl(*k.order[i], int16_t(std::min(firstRow + int(i), int(INT16_MAX)))));
    k.stored = false;   // in memory only: the rows in Fields belong to the last full store
    keptLayouts_[firstRow] = std::move(k);
    const double s = ScaleFactor;
    if (s == 1) return;
    if (entry.windowRow != 0) scaling::scaleWindow(*f, s);
    for (platform::ui::Control* c : f->controls()) scaling::scaleControl(*c, s);
    if (entry.scaledUp) entry.scaledUp();
}

// ---- ScaleBack ------------------------------------------------------------------------------------------

void Scale::restoreWindowLayout(const ScaledWindow& entry, const std::map<int16_t, BaseRow>& rows) {
    platform::ui::Form* f = formOf(entry);
    if (!f) return;
    const auto keptIt = keptLayouts_.find(entry.firstRow);
    const KeptLayout* k = keptIt != keptLayouts_.end() ? &keptIt->second : nullptr;
    const std::vector<platform::ui::Control*> now = f->controls();

    if (k && k->order != now) {
        // Controls were added or removed since the layout was stored: rows by position would land
        // on the wrong controls, so every control still there gets its own kept place back.
        std::unordered_map<const platform::ui::Control*, size_t> at;
        for (size_t i = 0; i < k->order.size(); ++i) at[k->order[i]] = i;
        if (k->window) scaling::restoreWindow(*f, *k->window);
        for (platform::ui::Control* c : now)
            if (auto it = at.find(c); it != at.end()) scaling::restoreControl(*c, k->controls[it->second]);
    } else {
        // Fields holds the layout; the kept copy stands in for rows it lacks or never received.
        const bool fromFields = !k || k->stored;
        auto rowAt = [&](int index) -> const BaseRow* {
            if (!fromFields) return nullptr;
            auto it = rows.find(int16_t(index));
            return it != rows.end() ? &it->second : nullptr;
        };
        if (entry.windowRow != 0) {
            if (const BaseRow* r = rowAt(entry.windowRow)) scaling::restoreWindow(*f, *r);
            else if (k && k->window) scaling::restoreWindow(*f, *k->window);
        }
        for (size_t i = 0; i < now.size(); ++i) {
            const int index = entry.firstRow + int(i);
            const BaseRow* r = index <= entry.lastRow ? rowAt(index) : nullptr;
            if (r) scaling::restoreControl(*now[i], *r);
            else if (k && i < k->controls.size()) scaling::restoreControl(*now[i], k->controls[i]);
        }
    }
    if (entry.restored) entry.restored();
}

void Scale::ScaleBack(int16_t windows) {
    platform::TableCursor& fd = tables().FdData;
    for (int16_t bit : {scaling::SquareBit, scaling::TouchBit, scaling::HexBit}) {
        if (!(windows & bit)) continue;
        std::map<int16_t, BaseRow> rows;
        fd.setRecordSource(scaling::backSource(bit));
        if (fd.Refresh()) {
            for (; !fd.isEOF(); fd.MoveNext()) {
                BaseRow r;
                r.Index = int16_t(fd.field("Index").toInt());
                r.left = number(fd.field("Left"));
                r.top = number(fd.field("Top"));
                r.width = number(fd.field("Width"));
                r.height = number(fd.field("CWidth"));
                r.fontSize = fd.field("CTop").toDouble();
                rows[r.Index] = r;
            }
        }
        if (bit == scaling::SquareBit) {
            const auto it = rows.find(scaling::MainWindowRow);
            const std::optional<BaseRow> main = it != rows.end() ? std::optional<BaseRow>(it->second) : keptMainRow_;
            if (main && main->width && main->height) {
                placement_.MoveTwips(placement_.Left(), placement_.Top(), *main->width, *main->height);
                FrameWidth = float(placement_.Width());
                FrameHeight = float(placement_.Height());
            }
        }
        for (const auto& [first, entry] : scaledWindows())
            if (entry.bit == bit) restoreWindowLayout(entry, rows);
    }
    // The square floor shows its voice panel while the voice link is on and its mode panel
    // otherwise.
    if ((windows & scaling::SquareBit) && port_().hasSquare()) port_().voiceWindow(VoiceState > 0 ? 1 : 0);
    fd.setRecordSource("Fields");
    fd.Refresh();
}

// ---- ScaleUp --------------------------------------------------------------------------------------------

void Scale::ScaleUp(int16_t windows) {
    const double s = ScaleFactor;
    Placement& p = placement_;
    p.MoveTwips(p.Left(), p.Top(), scaling::scaled(p.Width(), s), scaling::scaled(p.Height(), s));
    FrameWidth = float(p.Width());
    FrameHeight = float(p.Height());
    for (int16_t bit : {scaling::SquareBit, scaling::TouchBit, scaling::HexBit}) {
        if (!(windows & bit)) continue;
        for (const auto& [first, entry] : scaledWindows()) {
            if (entry.bit != bit) continue;
            platform::ui::Form* f = formOf(entry);
            if (!f) continue;
            // The touch floor keeps its own window size; only its controls grow.
            if (entry.windowRow != 0) scaling::scaleWindow(*f, s);
            for (platform::ui::Control* c : f->controls()) scaling::scaleControl(*c, s);
            if (entry.scaledUp) entry.scaledUp();
        }
    }
}

// ---- ScaleLabel -----------------------------------------------------------------------------------------

void Scale::ScaleLabel() {
    const int index = scaling::labelIndexOf(ScaleFactor);
    for (const auto& [first, entry] : scaledWindows()) {
        if (!entry.markScale || !formOf(entry)) continue;
        // The touch floor's labels follow only while it is the floor in use.
        if (entry.bit == scaling::TouchBit && CurrentFloor != 5) continue;
        entry.markScale(index);
    }
}

}  // namespace frame
