// Damaged and truncated move codes: a fixed-seed stream of mutated codes goes through the
// interpreter on both floors. Nothing may crash; a refused move leaves the floor as it was; an
// accepted one fits the player and leaves only real facings in its frames.
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace engine;
using namespace enginetest;

namespace {

QStringList Seeds(bool rect) {
    auto block = [rect](const char* head, const char* sq, const char* hx, int steps, const char* macros) {
        if (rect) return QString(RectBlock(head, 2, 1, {{hx, steps, macros}}));
        return QString(SquareBlock(head, 2, 1, {{sq, steps, macros}}));
    };
    return {
        "001" + block("1000", "1000", "100000", 24, "L12000     012L12003.1416012"),
        "001" + block("2000", "5544", "554444", 22, "L06000     006T+8008H103000     008") +
            block("1000", "0011", "001100", 8, "R2+0800000300000L03000     003"),
        "001" + block("1010", "1111", "111111", 16, "C+8*06000     016S+001P004"),
        "001" + block("1000", "2100", "110000", 12, "I04000     08004T+8008TI8008TB8008"),
        "001X10000021Y1000008P008ZY0100025C-8025Z#10010020Y0170008T+8008Z",
    };
}

QString Mutate(QString s, std::mt19937& rng) {
    static const QString alphabet = QStringLiteral("XYZ#0123456789+-.* PTSLIHCRBGO?");
    auto pick = [&](int n) { return n <= 0 ? 0 : static_cast<int>(rng() % n); };
    const int edits = 1 + pick(4);
    for (int e = 0; e < edits; ++e) {
        switch (pick(6)) {
        case 0: s.truncate(pick(static_cast<int>(s.size()) + 1)); break;
        case 1: if (!s.isEmpty()) s[pick(static_cast<int>(s.size()))] = alphabet[pick(static_cast<int>(alphabet.size()))]; break;
        case 2: s.insert(pick(static_cast<int>(s.size()) + 1), alphabet[pick(static_cast<int>(alphabet.size()))]); break;
        case 3: if (!s.isEmpty()) s.remove(pick(static_cast<int>(s.size())), 1 + pick(6)); break;
        case 4: { const int at = pick(static_cast<int>(s.size())); s.insert(pick(static_cast<int>(s.size()) + 1), s.mid(at, 1 + pick(20))); break; }
        default: if (!s.isEmpty()) s[pick(static_cast<int>(s.size()))] = QChar(static_cast<char16_t>(pick(0x3000))); break;
        }
    }
    return s;
}

void FeedDamagedMoves(bool rect) {
    FloorEngine floor(rect ? RectangleFloor : SquareFloor);
    const FloorRecord rec = rect ? StaticRectangle() : StaticSquare();
    floor.hooks.VBeep = [](int16_t) {};
    const QStringList seeds = Seeds(rect);
    std::mt19937 rng(rect ? 20240611u : 19700101u);
    const int activeCodes[] = {1000, 2000, 1010, 4010};
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        const QString code = Mutate(seeds[i % seeds.size()], rng);
        Lay(floor, rec, static_cast<int>(rng() % 4));
        floor.RollRecord = (i % 7 == 0) ? QStringLiteral("11111111") : QString();
        floor.AsymActiveCode = 1031;
        const auto x = floor.DancerX;
        const auto codes = floor.DancerCodes;
        const bool ok = Dance(floor, code, activeCodes[rng() % 4], (i % 5 == 0) ? 29 : 1);
        if (!ok) {
            ASSERT_EQ(floor.FloorState, 0) << qPrintable(code);
            ASSERT_EQ(floor.DancerX, x) << qPrintable(code);
            if (CancelFlag) {
                ASSERT_EQ(floor.DancerCodes, codes) << qPrintable(code);
            }
            continue;
        }
        ++accepted;
        ASSERT_GE(floor.CallFrames, 1) << qPrintable(code);
        ASSERT_LE(floor.CallFrames, MaxCallFrames) << qPrintable(code);
        for (int f = 0; f <= floor.CallFrames; ++f)
            for (int k = 1; k <= floor.geo.dancers; ++k) {
                const int facing = FrameBuffer.at(f, k).facing;
                ASSERT_TRUE(facing >= 0 && facing <= 31) << qPrintable(code) << " frame " << f << " cell " << k;
            }
    }
    EXPECT_GT(accepted, 100);   // the stream exercises the macros, not only the refusals
}

}  // namespace

TEST(DamagedMoves, SquareNeverCrashes) { FeedDamagedMoves(false); }
TEST(DamagedMoves, RectangleNeverCrashes) { FeedDamagedMoves(true); }
