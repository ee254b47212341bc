// The program's own spoken call names, heard back through the companion's microphone, are not
// taken as commands: while a name is spoken and for a second after.
#include "links/VoiceRules.h"

#include <gtest/gtest.h>

namespace {

TEST(VoiceEcho, IdsHeardWhileTheProgramSpeaksAreDropped) {
    using std::nullopt;
    struct C {
        int id;
        bool speaking;
        std::optional<uint32_t> began, seen;
        bool dropped;
    };
    const C cases[] = {
        {1110, false, nullopt, nullopt, false},   // the program never spoke
        {1110, true, 200, 0, true},               // speaking now
        {24, false, 900, 400, true},              // just after
        {1302, false, 900, 400, true},            // a button too
        {1110, false, 2000, 1000, false},         // the tail is over
        {997, true, 200, 0, false},               // the companion's state always counts
        {999, false, 900, 400, false},
        {1110, true, 5000, 0, false},             // an engine that never ends mutes no longer
        {1110, false, 4500, 300, true},
        {1110, false, 5500, 300, false},
        {1110, false, 6000, 0, false},
    };
    for (const C& c : cases)
        EXPECT_EQ(links::HeardOwnSpeech(c.id, c.speaking, c.began, c.seen), c.dropped)
            << c.id << " " << c.speaking << " " << c.began.value_or(-1) << " " << c.seen.value_or(-1);
}

}  // namespace
