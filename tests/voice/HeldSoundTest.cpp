// Held tonal sound against speech: music of several kinds is held, every recorded command and
// talk the companion is tested on is not, nor a room's hiss or silence.
#include "tests/voice/Music.h"
#include "voice/Recognition.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The frames of a sound as the recogniser hears it: half a second of silence, the sound, a second
// of silence, in the microphone's pieces.
voice::HeldCount HeldIn(std::vector<int16_t> sound) {
    std::vector<int16_t> samples(8000, 0);
    samples.insert(samples.end(), sound.begin(), sound.end());
    samples.insert(samples.end(), 16000, 0);
    voice::FrameTrack track;
    for (size_t at = 0; at < samples.size(); at += voice::HearingBufferSamples)
        track.add(samples.data() + at, std::min(voice::HearingBufferSamples, samples.size() - at));
    return voice::HeldFrames(track.shapes(), track.levels());
}

TEST(HeldSound, MusicIsHeldWhateverItsKind) {
    using music::Chord;
    struct C {
        const char* name;
        std::vector<Chord> chords;
    };
    const Chord a = music::AMajor(), f{{349, 440, 523}, 0.5}, g{{392, 494, 587}, 0.5};
    auto withVibrato = [](Chord c, double swing, double rate) {
        c.vibrato = swing;
        c.vibratoRate = rate;
        return c;
    };
    auto lasting = [](Chord c, double seconds) {
        c.seconds = seconds;
        return c;
    };
    Chord organ{{220, 277, 330}, 2};
    organ.harmonics = 8;
    Chord saw = organ;
    saw.tremolo = 0.4;
    std::vector<Chord> plucked;
    for (const Chord& c : {lasting(a, 0.5), f, g, lasting(a, 0.5)}) {
        Chord p = c;
        p.harmonics = 6;
        p.fade = 3;
        plucked.push_back(p);
    }
    std::vector<Chord> quick;
    for (const std::vector<double>& hz : {std::vector<double>{262, 330, 392}, {220, 262, 330}, {175, 220, 262}, {196, 247, 294}})
        for (int twice = 0; twice < 2; ++twice) {
            Chord c{hz, 0.25};
            c.harmonics = 5;
            c.vibrato = 0.01;
            quick.push_back(c);
        }
    const C cases[] = {
        {"the steady A major chord", {a}},
        {"a chord with vibrato", {withVibrato(a, 0.02, 5.5)}},
        {"a chord with wide, quick vibrato", {withVibrato(a, 0.04, 6.5)}},
        {"an organ's chord", {organ}},
        {"an organ's chord with vibrato", {withVibrato(organ, 0.02, 5.5)}},
        {"a reed's chord with tremolo", {saw}},
        {"a progression, half a second each", {lasting(a, 0.5), f, g, lasting(a, 0.5)}},
        {"a plucked progression", plucked},
        {"a quick progression, a quarter of a second each", quick},
        {"one held note", {Chord{{440}, 1}}},
    };
    double least = 1;
    for (const C& c : cases) {
        const voice::HeldCount held = HeldIn(music::Play(c.chords));
        EXPECT_GT(held.heard, 50) << c.name;
        if (held.heard > 0) least = std::min(least, double(held.held) / held.heard);
        EXPECT_TRUE(voice::IsHeldSound(held.heard, held.held)) << c.name << ": " << held.held << " of " << held.heard;
    }
    std::printf("least held among the music: %.2f\n", least);
    // As loud or soft as music may be played.
    for (double peak : {0.02, 0.1, 0.9}) {
        const voice::HeldCount held = HeldIn(music::Play({a}, peak));
        EXPECT_TRUE(voice::IsHeldSound(held.heard, held.held)) << peak;
    }
}

TEST(HeldSound, HissAndSilenceAreNotHeld) {
    const voice::HeldCount hiss = HeldIn(music::Hiss(2, 0.05));
    EXPECT_GT(hiss.heard, 150);
    EXPECT_FALSE(voice::IsHeldSound(hiss.heard, hiss.held)) << hiss.held << " of " << hiss.heard;
    const voice::HeldCount silence = HeldIn(std::vector<int16_t>(32000, 0));
    EXPECT_EQ(silence.heard, 0);
    EXPECT_FALSE(voice::IsHeldSound(silence.heard, silence.held));
}

// Every recorded command and every piece of talk of the companion's tests, quiet and in a room's
// hiss, is far from held: the most held among them is the share that stands here.
TEST(HeldSound, NoRecordedSpeechIsHeld) {
    const QString data = QStringLiteral(VQ_SOURCE_DATA_DIR) + "/../tests/voice/data/";
    int files = 0;
    double most = 0;
    QString mostHeld;
    for (const QString& folder : {QStringLiteral("speech"), QStringLiteral("heldout"), QStringLiteral("tuning")}) {
        const QDir dir(data + folder);
        for (const QString& file : dir.entryList({"*.wav"}, QDir::Files, QDir::Name)) {
            QString error;
            const std::vector<int16_t> samples = voice::WavFileInput::read(dir.filePath(file), &error);
            ASSERT_FALSE(samples.empty()) << qPrintable(error);
            const voice::HeldCount held = HeldIn(samples);
            ++files;
            EXPECT_FALSE(voice::IsHeldSound(held.heard, held.held)) << qPrintable(file) << ": " << held.held << " of " << held.heard;
            const double share = held.heard > 0 ? double(held.held) / held.heard : 0;
            if (share > most) {
                most = share;
                mostHeld = folder + "/" + file;
            }
        }
    }
    EXPECT_EQ(files, 661);
    std::printf("most held: %s, %.2f\n", qPrintable(mostHeld), most);
    // As measured: "all" said by a synthetic voice held on one pitch, 0.70.
    EXPECT_LE(most, 0.75) << qPrintable(mostHeld);
}

// The measure's parts: a shape is the same heard louder or softer, another sound's is not; the
// share that makes a held sound.
TEST(HeldSound, AShapeKeepsWithTheLoudnessAndTheShareDecides) {
    const std::vector<int16_t> loud = music::Play({music::AMajor(0.1)}, 0.5), soft = music::Play({music::AMajor(0.1)}, 0.05);
    const std::vector<int16_t> other = music::Play({music::Chord{{349, 440, 523}, 0.1}}, 0.5);
    const size_t at = 800;
    const voice::SoundShape a = voice::ShapeOf(loud.data() + at), b = voice::ShapeOf(soft.data() + at);
    const voice::SoundShape c = voice::ShapeOf(other.data() + at);
    EXPECT_LT(voice::ShapeDistance(a, b), 0.5);
    EXPECT_GT(voice::ShapeDistance(a, c), voice::HeldDistance);
    EXPECT_LT(a.flatness, voice::HeldFlatness);
    const voice::SoundShape noise = voice::ShapeOf(music::Hiss(0.1, 0.1).data() + at);
    EXPECT_GT(noise.flatness, voice::HeldFlatness);

    EXPECT_TRUE(voice::IsHeldSound(100, 85));
    EXPECT_FALSE(voice::IsHeldSound(100, 84));
    EXPECT_FALSE(voice::IsHeldSound(0, 0));
    // The command's measure: held music is no command, however well the words fit it.
    voice::UtteranceMeasure m{-5000, -4600, 80, 40, 0, 0, 40};
    EXPECT_TRUE(voice::IsCommandUtterance(m));
    m.heardFrames = 200;
    m.heldFrames = 120;
    EXPECT_TRUE(voice::IsCommandUtterance(m));
    m.heldFrames = 190;
    EXPECT_FALSE(voice::IsCommandUtterance(m));
}

}  // namespace
