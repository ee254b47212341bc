// The movement macros: the executors that turn one MacroCode into frames of the FrameBuffer.
//
// Display::ExMacroP / T / S / L / Z / H / C / R, Display::LineLeg, Display::CCorrect and
// Display::CPlace, their HexDisp twins, and the tutor's, are the members of one MacroRunner bound
// to the floor's geometry (square or rectangle), to the floor's couple state and to a frame
// counter (FrameIndex unless another is set). Each executor starts from the counter's frame,
// writes one frame per step for every moving cell (ActiveFlags) and leaves the counter on the
// last frame it wrote. A step count of 0 or less writes no frame and is
// never divided by; nothing is ever written outside frames 0..268 or cells 0..12.
#pragma once

#include "engine/EngineMath.h"
#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"

#include <QString>
#include <QStringView>

#include <array>

namespace engine {

// Characters a macro takes, by its letter ("C" is 17 long when its fourth character is "*"); 0
// for a character that begins no macro.
int MacroWidth(QStringView text, qsizetype at);

// True when every macro of a macro text has all of its characters (none is cut off by the end).
bool MacroTextIntact(QStringView text);

// Frames that a macro text writes when it runs (the arc's count follows from its geometry).
int MacroTextFrames(QStringView text);

class MacroRunner {
public:
    MacroRunner(const FloorGeometry& geometry, QString& coupleDancers)
        : geo(geometry), CoupleDancers(coupleDancers) {}

    const FloorGeometry& geo;
    QString& CoupleDancers;                          // left dancer first (1 digit; rectangle 2)
    const QString* CoupleExcluded = nullptr;         // square: couple dancers not to be placed
    const std::array<QString, 13>* StartCodes = nullptr;  // DancerCodes at the start of the call
    int16_t SexTurnMode = 0;                         // rectangle: form of the last turn macro

    // Walks a macro text: each macro letter takes its fixed width and goes to its executor; any
    // other character is passed over.
    void RunMacroText(QStringView text);

    void ExMacroP(QStringView m);
    void ExMacroT(QStringView m);
    void ExMacroS(QStringView m);
    void ExMacroL(QStringView m);
    void ExMacroZ(QStringView m);
    void ExMacroH(QStringView m);
    void ExMacroC(QStringView m);
    void ExMacroR(QStringView m);

    void LineLeg(int16_t distance, int16_t steps, float angle);
    void CCorrect();
    void CPlace(int x0, int y0, int facing);

    // Couple set-up from frame 0: orders CoupleDancers (left dancer first) and answers the
    // couple centre and facing; sets CoupleHalfDistance and makes cell 0 the only moving cell.
    struct CoupleCentre {
        int16_t x = 0;
        int16_t y = 0;
        int16_t facing = 0;
    };
    CoupleCentre GetCouples();

    // The frame counter the executors write by: FrameIndex on the floors and in the editors; the
    // tutor counts with its own.
    void setFrameCounter(int16_t& counter) { counter_ = &counter; }
    int16_t& frameCounter() const { return *counter_; }

    // True when an executor wanted a frame past the end of the buffer (it stopped there).
    bool overflowed() const { return overflow_; }
    void clearOverflow() { overflow_ = false; }

private:
    struct Cell {
        int16_t x = 0;
        int16_t y = 0;
        int16_t facing = -1;
    };
    bool advance();
    Cell cellAt(int frame, int cell) const;   // the value a cell holds in a frame, or before it
    void put(int frame, int cell, int x, int y, int facing);
    bool moving(int cell) const { return ActiveFlags[cell] != 0; }
    int coupleDancer(int which) const;        // 1 = first (left), 2 = second; 0 when none
    bool excluded(int dancer) const;
    int cellCount() const { return geo.dancers + 1; }
    void snapMoving(bool correctCouple);

    int16_t& fi() const { return *counter_; }

    bool overflow_ = false;
    int16_t* counter_ = &FrameIndex;
};

}  // namespace engine
