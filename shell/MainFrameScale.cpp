// MainFrame: screen scaling. The floors lay themselves out at 100 % and store that layout (the
// base layout) in table Fields; a change of size first puts the base layout back and then
// multiplies it, so sizes never compound. Every window is walked in the fixed order of its
// control list (platform::ui::Form::controls()), which is how a row finds its control again.
#include "shell/MainFrame.h"

#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "platform/db/Connection.h"
#include "platform/ui/Control.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "shell/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <QDebug>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

using platform::ui::Twips;
using scaling::BaseRow;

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

platform::ui::Form* formOf(const MainFrame::ScaledWindow& entry) { return entry.form ? entry.form() : nullptr; }

}  // namespace

std::map<int16_t, MainFrame::ScaledWindow>& MainFrame::scaledWindows() {
    static std::map<int16_t, ScaledWindow> windows;   // by first row: the order of saving and scaling
    return windows;
}

void MainFrame::registerScaledWindow(const ScaledWindow& window) { scaledWindows()[window.firstRow] = window; }

void MainFrame::unregisterScaledWindow(int16_t firstRow) { scaledWindows().erase(firstRow); }

bool MainFrame::TickScale(double factor) {
    Menu* items[4] = {&MenScale100, &MenScale125, &MenScale150, &MenScale175};
    for (Menu* m : items) m->setChecked(false);
    const int option = scaling::optionOfFactor(factor);
    if (option == 0) return false;
    items[option - 1]->setChecked(true);
    return true;
}

// ---- ScaleSelect ----------------------------------------------------------------------------------------

void MainFrame::ScaleSelect(double New) {
    // Only the four sizes exist; anything else would scale the layout to a size no menu shows.
    const int option = scaling::optionOfFactor(New);
    if (option == 0) return;
    int16_t windows = scaling::SquareBit;
    if (FormsLoaded.size() > 10 && FormsLoaded.at(10) == u'1') windows += scaling::TouchBit;
    if (FormsLoaded.size() > 1 && FormsLoaded.at(1) == u'1') windows += scaling::HexBit;
    if (ScaleFactor == New) return;
    if (askMessage("Scaling will reset the application.\r\n\r\nContinue?", "0002123") != 6) return;

    TickScale(New);
    ValSave(14, option);
    if (ScaleFactor != 1) {
        ScaleFactor = 1;
        ScaleBack(windows);
        // The main window takes the base size of the display mode in use.
        const int16_t mode = CurrentFloor == 1 ? 1 : CurrentFloor == 2 ? 2 : CurrentFloor == 5 ? 8 : 0;
        if (mode != 0 && displayMode_ != 0) ChScreen(mode == 2 && displayMode_ == 9 ? 9 : mode);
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
    KeepOnScreen();
    // The voice companion rescales, at the window's new place.
    if (VoiceState > 0 && forms().hasDisplay()) forms().display().parts->voice.VoiceSend("S");
}

// ---- ScaleSave ------------------------------------------------------------------------------------------

void MainFrame::ScaleSave(int16_t mode) {
    if (mode != scaling::SquareBit && mode != scaling::TouchBit && mode != scaling::HexBit) return;

    // The rows in the order they are written: the main window, then each window and its controls.
    std::vector<std::pair<BaseRow, bool>> rows;   // row, is a control row
    std::optional<BaseRow> mainRow;
    if (mode == scaling::SquareBit) {
        BaseRow r;
        r.Index = scaling::MainWindowRow;
        r.width = Width();
        r.height = Height();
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
    Logo& logo = forms().logo();
    platform::TableCursor& fd = logo.FdData;
    const QString oldRows = mode == scaling::SquareBit
                                ? QStringLiteral("SELECT * FROM Fields WHERE Index > 999 AND Index < 9000 ORDER BY Index;")
                                : scaling::backSource(mode);
    bool stored = false;
    // The reason is read where a step fails: after the rollback the database only tells that
    // no transaction is active.
    QString reason;
    if (const platform::ConnectionPtr& conn = logo.connection()) {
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
    if (!stored && logo.connection() && !logo.connection()->readOnly())
        logo.ReportUnstored(QStringLiteral("The window layout of this floor"), reason);
    fd.setRecordSource("Fields");
    fd.Refresh();

    if (mode == scaling::SquareBit) keptMainRow_ = mainRow;
    for (auto& [first, k] : kept) {
        k.stored = stored;
        keptLayouts_[first] = std::move(k);
    }
}

void MainFrame::KeepLayout(int16_t firstRow) {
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

void MainFrame::restoreWindowLayout(const ScaledWindow& entry, const std::map<int16_t, BaseRow>& rows) {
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

void MainFrame::ScaleBack(int16_t windows) {
    platform::TableCursor& fd = forms().logo().FdData;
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
                MoveTwips(Left(), Top(), *main->width, *main->height);
                FrameWidth = float(Width());
                FrameHeight = float(Height());
            }
        }
        for (const auto& [first, entry] : scaledWindows())
            if (entry.bit == bit) restoreWindowLayout(entry, rows);
    }
    // The square floor shows its voice panel while the voice link is on and its mode panel
    // otherwise.
    if ((windows & scaling::SquareBit) && forms().hasDisplay()) forms().display().parts->voice.VoiceWindow(VoiceState > 0 ? 1 : 0);
    fd.setRecordSource("Fields");
    fd.Refresh();
}

// ---- ScaleUp --------------------------------------------------------------------------------------------

void MainFrame::ScaleUp(int16_t windows) {
    const double s = ScaleFactor;
    MoveTwips(Left(), Top(), scaling::scaled(Width(), s), scaling::scaled(Height(), s));
    FrameWidth = float(Width());
    FrameHeight = float(Height());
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

// ---- Keeping the window on its screen ----------------------------------------------------------------

bool MainFrame::KeepOnScreen() {
    QList<QRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen()) screens << primary->availableGeometry();
    for (QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen()) screens << s->availableGeometry();
    // At every size, 100 % included: a change back from a larger size brings the window whole.
    if (screens.isEmpty() || !isVisible()) return true;
    // The top-bar offset raises the window on purpose: place it as if it were not raised.
    const int raised = Twips::toPixelsY(TopBarOffset);
    const QRect frame = frameGeometry().translated(0, raised);
    bool fits = true;
    QRect screen;
    const QRect placed = holdOnScreen(frame, screens, &fits, &screen);
    if (placed.topLeft() != frame.topLeft()) {
        move(placed.x(), placed.y() - raised);
        FrameLeft = float(Twips::fromPixelsX(placed.x()));
        FrameTop = float(Twips::fromPixelsY(placed.y()));
    }
    if (fits) return true;
    // A screen too small even for 100 % leaves the caller no choice: only a size that a smaller
    // one would cure is told.
    if (ScaleFactor <= 1 || frame.width() / ScaleFactor > screen.width() || frame.height() / ScaleFactor > screen.height())
        return false;
    const QString what = QStringLiteral("%1 %2x%3 %4x%5")
                              .arg(ScaleFactor)
                              .arg(frame.width())
                              .arg(frame.height())
                              .arg(screen.width())
                              .arg(screen.height());
    if (toldTooLarge_ == what) return false;
    toldTooLarge_ = what;
    askMessage(QStringLiteral("At %1% the Velquorin window (%2 x %3) is larger than this screen (%4 x %5): "
                              "part of it lies beyond the screen's edge.\r\n\r\n"
                              "Choose a smaller size with the scale labels on the floor or in the menu.")
                   .arg(qRound(ScaleFactor * 100))
                   .arg(frame.width())
                   .arg(frame.height())
                   .arg(screen.width())
                   .arg(screen.height()),
               QStringLiteral("1133011"));
    return false;
}

// ---- ScaleLabel -----------------------------------------------------------------------------------------

void MainFrame::ScaleLabel() {
    const int index = scaling::labelIndexOf(ScaleFactor);
    for (const auto& [first, entry] : scaledWindows()) {
        if (!entry.markScale || !formOf(entry)) continue;
        // The touch floor's labels follow only while it is the floor in use.
        if (entry.bit == scaling::TouchBit && CurrentFloor != 5) continue;
        entry.markScale(index);
    }
}
