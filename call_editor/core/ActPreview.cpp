#include "call_editor/core/ActPreview.h"

#include "call_editor/core/ActCode.h"
#include "shell/Globals.h"

#include <algorithm>

namespace calleditor {

std::array<bool, 13> PartMovers(const QString& mover, bool asym, const engine::FloorGeometry& geo, QString* pair) {
    std::array<bool, 13> moves{};
    pair->clear();
    if (asym && !geo.rectangle) {
        const QString flags = MoverFlags(mover.left(3).toInt());
        for (int j = 1; j <= 8; ++j) moves[j] = flags[j - 1] == u'1';
        return moves;
    }
    if (mover.size() < geo.half) return moves;
    if (mover.toLongLong() > (geo.rectangle ? 400000 : 4000)) {
        const int w = geo.rectangle ? 2 : 1;
        for (int k = 1; k <= geo.half; ++k) {
            if (mover[k - 1] == u'5') *pair += QString::number(k).rightJustified(w, u'0');
            else if (mover[k - 1] == u'6') *pair += QString::number(k + geo.half).rightJustified(w, u'0');
        }
        return moves;
    }
    for (int k = 1; k <= geo.half; ++k)
        if (mover[k - 1] == u'1') moves[k] = moves[k + geo.half] = true;
    return moves;
}

void ComputeAct(EditorMacros& m, EditorImages& images, const ActParts& parts, bool asym) {
    const engine::FloorGeometry& geo = m.geo;
    for (int f = 0; f <= FrameBufferType::LastFrame; ++f)
        for (int k = 1; k <= geo.dancers; ++k) FrameBuffer.at(f, k) = FrameCell{0, 0, -1};
    std::array<QString, 13> codes;
    for (int k = 1; k <= geo.dancers; ++k) {
        const EditorImage& im = images[k];
        codes[k] = im.code;
        FrameBuffer.at(0, k) = FrameCell{im.x, im.y, im.code.isEmpty() ? int16_t(-1) : im.facing()};
    }
    const int16_t was = PreviewFrames;
    PreviewFrames = -1;
    for (const PreviewPart& p : parts.parts) {
        ActiveFlags.fill(0);
        m.CouplePair.clear();
        QString pair;
        const std::array<bool, 13> moves = PartMovers(p.mover, asym, geo, &pair);
        if (!pair.isEmpty()) {
            m.CouplePair = pair;
            if (m.GetCouples(images)) {
                const EditorImage& c = images[0];
                FrameBuffer.at(0, 0) = FrameCell{c.x, c.y, c.facing()};
                images[0].visible = false;
            }
        } else {
            for (int k = 1; k <= geo.dancers; ++k)
                if (moves[k]) ActiveFlags[k] = -1;
        }
        FrameIndex = 0;
        m.runner.StartCodes = &codes;
        m.RunFrames(p.macros);
        m.runner.StartCodes = nullptr;
    }
    for (int k = 1; k <= geo.dancers; ++k) images[k].border = false;
    PreviewFrames = was;
}

void CarryStillCells(int dancers, int frames) {
    frames = std::min(frames, static_cast<int>(FrameBufferType::LastFrame));
    for (int f = 1; f <= frames; ++f)
        for (int k = 1; k <= dancers; ++k)
            if (FrameBuffer.at(f, k).facing < 0) FrameBuffer.at(f, k) = FrameBuffer.at(f - 1, k);
}

}  // namespace calleditor
