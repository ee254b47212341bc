// What the floor asks of the Asymmetric Calling window beside it (the square's region, bridge and
// group of actives in an asymmetric arrangement). The asymmetric-calling part answers
// (asym::AsymWindow); the floor's composition hands it to the window, and the engine knows
// nothing of it but these operations.
#pragma once

#include <QString>

#include <cstdint>

namespace engine {

class AsymPort {
public:
    virtual ~AsymPort() = default;

    virtual bool IsOpen() const = 0;                 // the window's state is open
    virtual bool Shown() const = 0;                  // the window is on the screen
    virtual bool RegionZeroSelected() = 0;           // region 0 (a symmetric arrangement) chosen
    virtual int Region() const = 0;                  // -1 none, 0, 1 or 2
    virtual bool AsymmetricArrangement() const = 0;  // the flag the engine compares heads by
    // 0 close, 1..3 region 0/I/II, 4..6 the split modes.
    virtual void YOpen(int16_t mode) = 0;
    virtual void YGet(int16_t mode) = 0;
    virtual void YCalls(int16_t FormID) = 0;
    // Region 0 follows a symmetric arrangement: the window shows its pattern, the active code and
    // the calls of the formation.
    virtual void FollowPattern(const QString& pattern, int16_t FormID) = 0;
    // The arrangement the window shows: MessageText its girls ("1") and boys ("0"); false (its
    // message shown) when it is no arrangement.
    virtual bool ArrangementGirls() = 0;
    // The sexes ("1" boy, "2" girl) of positions 1..8 in the window's arrangement for a formation
    // with this mirror definition; empty when there is none.
    virtual QString ArrangementPattern(const QString& mirrDef) = 0;
};

}  // namespace engine
