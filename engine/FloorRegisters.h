// The floor engine's registers: the frame buffer of the call being built or shown, the state of
// the matched block, the frame player's pacing and the dancers' looks. Shared by both floors, the
// editors and the tutor; touched only from the user-interface thread.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Animation frames -4..268, each with x, y and facing of cells 0..12 (cell 0 = couple centre).
// Frame 0 is the position before the call; a facing of -1 marks a cell without a value.
struct FrameCell {
    int16_t x = 0;
    int16_t y = 0;
    int16_t facing = -1;
};

class FrameBufferType {
public:
    static constexpr int FirstFrame = -4;
    static constexpr int LastFrame = 268;
    static constexpr int CellCount = 13;

    static bool inRange(int frame, int cell) {
        return frame >= FirstFrame && frame <= LastFrame && cell >= 0 && cell < CellCount;
    }
    // Out-of-range access reaches a scratch cell, never memory outside the buffer.
    FrameCell& at(int frame, int cell) {
        if (!inRange(frame, cell)) {
            scratch_ = FrameCell();
            return scratch_;
        }
        return cells_[frame - FirstFrame][cell];
    }
    const FrameCell& at(int frame, int cell) const {
        static const FrameCell empty;
        return inRange(frame, cell) ? cells_[frame - FirstFrame][cell] : empty;
    }

private:
    std::array<std::array<FrameCell, CellCount>, LastFrame - FirstFrame + 1> cells_{};
    FrameCell scratch_;
};

inline FrameBufferType FrameBuffer;

inline int16_t FrameIndex = 0;                  // frame being written (building) or shown (playing)
inline std::array<int16_t, 13> ActiveFlags{};   // cells 0..12; -1 = the cell moves in this part
inline std::array<QString, 9> PartMasks;        // slots 1..8: the parts of the matched act block
inline std::array<int16_t, 9> PartSteps{};
inline std::array<QString, 9> PartMacros;
inline int16_t CoupleHalfDistance = 300;        // half the distance between a moving couple
inline int16_t MacroSteps = 0;                  // step count of the last hinge or circle
inline int32_t CurrentMvID = 0;                 // MvID of the last call whose block matched
inline QString MatchedStartCode;                // act head of the matched block
inline int16_t BusyState = 0;                   // 2 after a call ends, until the next-call timer runs
inline int16_t FrameDelay = 0;                 // 0 = no animation running
inline uint32_t LastFrameTick = 0;
inline uint32_t CallStartTick = 0;
inline int16_t SkipAnimation = 0;              // -1 while appended lines jump to their last frame
inline int16_t BeatTotal = 6;                  // beats counted for the speed correction
inline int16_t DancerDrawStyle = 0;
inline int16_t DancerColourOffset = 0;
inline std::array<int32_t, 13> BaseColour{};
inline std::array<int32_t, 13> DancerColour{};
inline int16_t RightClickFlag = 0;             // a right press makes the next click do nothing
inline int16_t CurrentBPM = 128;     // dancing speed 30..900
inline std::array<double, 4> TimingCorrection{3, 3, 3, 3};  // speed calibration, ms per frame
inline QString LastFrameMessage;     // the last records sent to a 3D view (64 or 96 digits)
// Quarter turns the matched act block adds to the flip; recognition leaves in it how the
// recognised formation lies against its record (0 as stored, 1 a quarter clockwise, -1 none).
inline int16_t FlipIncrement = 0;

