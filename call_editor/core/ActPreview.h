// ExCall(0) of the call editors: the frames of one act computed into the FrameBuffer with the
// floor's own executors, every part starting again at frame 0 from the editor floor as it stands,
// so that the parts run side by side and the preview shows what the floor will dance.
#pragma once

#include "call_editor/core/EditorMacros.h"
#include "call_editor/core/MoveTable.h"

namespace calleditor {

// Fills frames 0..parts.length; cells without a value hold facing -1; leaves the couple centre
// hidden. asym: "#" parts, whose mover code begins with the 3-digit mask.
void ComputeAct(EditorMacros& m, EditorImages& images, const ActParts& parts, bool asym);

// Frames 1..frames: a cell 1..dancers without a value takes the one it held in the frame before,
// so that every dancer stands somewhere in every frame (for the closest approach of the act).
void CarryStillCells(int dancers, int frames);

// Twips two dancer centres keep between them when they pass each other (the shipped moves keep it).
inline constexpr int CloseContact = 200;
// Closer than this the two dancers walk through each other (a hand turn shoulder to shoulder keeps
// about 150): such an act cannot be approved.
inline constexpr int Collision = 100;

// The moving dancers of a part's mover code (cells 1..12); coupled codes name their pair in pair.
std::array<bool, 13> PartMovers(const QString& mover, bool asym, const engine::FloorGeometry& geo, QString* pair);

}  // namespace calleditor
