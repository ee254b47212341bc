// Checking a move against the formations it names: each act block of a move code is danced from
// its start formation in each of the four flips, and the snapped last frame is compared with the
// block's end formation laid down in the flip the call ends in. The tool movecheck and the tests
// of the shipped moves use it.
#pragma once

#include "engine/EngineMath.h"
#include "engine/FloorEngine.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace engine {

// Reads a formation row (Formations, rectangle HexForms) by FormID; nullopt when it is missing.
std::optional<FloorRecord> ReadFormation(const platform::ConnectionPtr& conn, bool rectangle, int16_t formID);

// Reads the move code of a move row (Moves, rectangle HexMoves); nullopt when it is missing.
std::optional<QString> ReadMoveCode(const platform::ConnectionPtr& conn, bool rectangle, int32_t mvID);

// The dancer ids the check lays on the positions: odd positions boys, even girls, couple
// (position + 1) div 2.
std::array<int16_t, 13> CheckDancerIDs(const FloorGeometry& geo);

// The closest two dancer centres come over a danced call: the distance in twips, the pair and the
// frame (the later frame of the two between which the pair came closest; 0 the start).
struct Approach {
    int distance = 1 << 30;
    int16_t dancerA = 0;
    int16_t dancerB = 0;
    int16_t frame = 0;
    bool closerThan(const Approach& other) const { return distance < other.distance; }
};

// The closest approach of each pair of dancers a < b over frames 0..frames of the frame buffer
// (pairs[a][b]). Between two frames each dancer walks straight, so a pair that passes through each
// other between frames is caught.
using PairApproaches = std::array<std::array<Approach, 13>, 13>;
PairApproaches ClosestPairs(int dancers, int frames);
// The closest of them.
Approach ClosestOf(const PairApproaches& pairs, int dancers);

// How a dancer walks over a danced call, for checking that the path follows the call: the length
// walked, the distance from start to end, the facing's net turn (32nds of a turn, counter-clockwise
// positive, counted frame by frame so that a full turn is 32) and the most the facing turns over
// one stretch walked straight (each frame's step within a small angle of the stretch's direction).
// A figure danced in parts (a run, a walk round the outside, an arc) is also cut at each stretch of
// 300 twips or more walked straight (a walk): a part is what lies between two walks, with its own
// length, chord and net turn.
struct PathPart {
    int length = 0;
    int chord = 0;
    int turn = 0;
};
struct DancerPath {
    int length = 0;
    int chord = 0;
    int turn = 0;
    int straightTurn = 0;
    int straightLength = 0;   // the length of that stretch
    int endTurn = 0;          // the turn on the spot after his last step (a roll), 32nds
    int walks = 0;            // stretches of 300 or more walked straight
    int offArcTurn = 0;       // what the facing turns on the spot or over the walks, frame by frame unsigned
    std::vector<PathPart> parts;   // the path between the walks, in order
};
using DancerPaths = std::array<DancerPath, 13>;
// The paths of dancers 1..dancers over frames 0..frames of the frame buffer.
DancerPaths PathsOf(int dancers, int frames);

// Where a dancer's path is not the call's path but a shortcut to his end, in words (empty: none):
// his facing turns more than a quarter over a stretch of 300 twips or more walked straight, or he
// turns about half round (14..24/32) while leaving his place by 400 or more and walks less than 0.7
// of the arc from his start to his end (a straight walk is 0.64 of a half circle, the flat loops
// of trades keep above 0.7). A figure made of parts is held to each part's own arc instead of one
// arc over the whole: where the dancer walks straight stretches between his turns (a peel, a walk
// round the outside and an arc; a hand turn and a step to his place) and turns less than a
// quarter on the spot or over those walks, each part that turns about half round while it leaves its place
// walks at least 0.7 of the arc from its own start to its own end; a slide to the end with the turn
// made on the spot or along the walks stays held to the whole arc. With endsInRoll (a call that ends
// in a roll, EndsInRoll) the roll is no walk: a last turn on the spot of at most a quarter, the way
// the dancer was turning, after he has stopped, is left out of the turn the arc is drawn from.
QStringList PathFaultsOf(const DancerPath& path, bool endsInRoll = false);
// The calls whose dancers end with a roll, a quarter more turned on the spot (TRADE AND ROLL).
bool EndsInRoll(int callID);

struct FlipCheck {
    int16_t flip = 0;
    bool danced = false;
    QString refusal;                  // why the block was not danced in this flip
    QString matchedHead;              // the act head that matched (first fitting block)
    int16_t frames = 0;
    int16_t endFormID = 999;
    int16_t endFlip = 0;
    std::array<Place, 13> endPlaces{};  // snapped last frame, cells 1..dancers
    bool endKnown = false;            // the end formation is named and its row was read
    bool matches = false;             // the snapped last frame is exactly the end formation
    PairApproaches pairs{};           // how close each pair came over the block's frames
    Approach closest;                 // the closest of them
    DancerPaths paths{};              // how each dancer walked
};

struct BlockCheck {
    QChar marker;
    QString head;
    int16_t endFormID = 999;
    int16_t flipIncrement = 0;
    std::array<FlipCheck, 4> flips;
};

struct MoveCheckReport {
    bool ok = false;                  // the move could be read and the start formation laid
    QString error;
    bool rectangle = false;
    int32_t mvID = 0;
    int16_t startFormID = 0;
    QList<BlockCheck> blocks;
    bool allMatch() const;            // every block danced in every flip and matched
    Approach closest() const;         // the closest approach over every danced block and flip
};

MoveCheckReport CheckMoveCode(const platform::ConnectionPtr& conn, bool rectangle, const QString& moveCode,
                              int16_t startFormID, int32_t mvID = 0);
MoveCheckReport CheckMoveId(const platform::ConnectionPtr& conn, bool rectangle, int32_t mvID);

// callID: the call whose path rules apply (-1: the move's own call, its MvID / 1000).
QString FormatMoveCheck(const MoveCheckReport& report, int callID = -1);

// How near two dancers may come over a move. Every pair of dancer centres stays kLeastApproach
// twips apart over every frame of every block in every flip. The only closer contact a definition
// asks for is a hand turn shoulder to shoulder with the dancer faced at the start (allemande left in
// a box, box the gnat, touch 1/4, left touch 1/4, turn thru, left turn thru): the two hold hands and
// turn about them, so their centres come to about twice the turn's radius of 100 (the turn draws
// them in a little). Those two alone may come to kFacingHandTurnApproach; every other pair of the
// same move keeps kLeastApproach. The authoring scripts ask movecheck (--call), which applies this
// same rule.
inline constexpr int kLeastApproach = 200;
inline constexpr int kFacingHandTurnApproach = 150;
// True for the calls whose dancers faced at the start turn shoulder to shoulder.
bool IsFacingHandTurn(int callID);
// The pairs (a < b) of a formation row's dancers that face each other, each the nearest dancer
// ahead of the other on his line of facing.
QSet<QPair<int, int>> FacingPairsOf(const FloorRecord& start, int dancers);
// The least distance dancers a and b may come to in a move of callID from start.
int LeastApproachOf(int callID, const QSet<QPair<int, int>>& facingAtStart, int a, int b);

struct ApproachFault {
    int block = 0;            // index into report.blocks
    int16_t flip = 0;
    int dancerA = 0, dancerB = 0;
    int distance = 0, least = 0;
    int16_t frame = 0;
};
// Every pair of every danced block and flip of the report that comes nearer than the rule allows.
QList<ApproachFault> ApproachFaultsOf(const MoveCheckReport& report, const FloorRecord& start, int callID);
QString FormatApproachFault(const MoveCheckReport& report, const ApproachFault& fault);

}  // namespace engine
