// Speech recognition behind two ports: the audio input (16 kHz mono 16-bit samples) and the
// recogniser (a grammar of phrases in, the words heard out). The real ones are pocketsphinx with
// the en-us model and the sound server's default source; tests put in a scripted recogniser or
// feed a recorded WAV file through the real one.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace voice {

class AudioInput {
public:
    virtual ~AudioInput() = default;
    // Starts delivering samples to onSamples; false and *error when there is no audio to be had.
    // The samples may arrive on a thread of the input's own.
    virtual bool start(QString* error) = 0;
    virtual void stop() = 0;
    std::function<void(const int16_t* samples, size_t count)> onSamples;
    // The audio stopped by itself after a start (the sound server went away): why. Told on the
    // thread that delivers the samples.
    std::function<void(const QString& reason)> onLost;
};

// The microphone's thread hears in pieces of this many samples (20 ms) and raises itself to this
// nice level where the user may (a thread of its own, so that neither a busy machine nor the
// bar's own work holds back the end of a command).
constexpr size_t HearingBufferSamples = 320;
constexpr int HearingNice = -10;
// Raises the calling thread towards HearingNice, as far as the user may; the nice level it has then.
int RaiseHearingPriority();
// Puts the program in a session of its own, as the main program starts it, where it is not one
// already and may (not where it leads a process group, e.g. started from a shell's command line).
// Where the kernel groups the processes of a session for the processors (its automatic grouping,
// or a desktop's group per program), the machine's other work then shares the processors with
// the companion as one group however many threads it runs, and hearing does not wait behind it.
// True when it stands in a session of its own.
bool HearApart();

// How well an utterance fits the command the grammar heard in it: the acoustic scores of the
// command's path and of a loop of phones over the same sound, the utterance's 10 ms frames, the
// frames the command's words take, the frames of speech the loop hears before the command's first
// word and after its last, and the frames of pause between the command's words.
struct UtteranceMeasure {
    int commandScore = 0, loopScore = 0;
    int frames = 0, wordFrames = 0;
    int outsideFrames = 0, pauseFrames = 0;
    // The frames of the utterance loud enough to be speech (above the room's own level).
    int speechFrames = 0;
    // Of the speech outside the command's words, the frames out to the loop's outermost voiced
    // sounds (vowels, nasals, l, r, w, y): a room's hiss sounds like f, th or t to the loop, never
    // like these, so what lies beyond them is hiss or a breath rather than words.
    int voicedOutsideFrames = 0;
    // The acoustic score of the command's words alone, and the loop's over the same frames (from
    // the first word's start to the last word's end).
    int wordScore = 0, loopWordScore = 0;
    // The command's words in the order said: the frames each takes and the phones it is spoken
    // with (of the pronunciation the decoder chose).
    struct Word {
        int frames = 0, phones = 0;
    };
    std::vector<Word> words = {};
    // The frames of the utterance loud enough to be heard, and of them those of a held tonal sound
    // (HeldFrames).
    int heardFrames = 0, heldFrames = 0;
};
// The frames of speech among the levels (dB) of an utterance's 10 ms frames: those louder than
// the room's own level (the quietest tenth of the frames) by RoomMargin and within SpeechRange of
// the loudest.
constexpr float RoomMargin = 10, SpeechRange = 35;
int SpeechFrames(const std::vector<float>& levels);

// Held tonal sound against speech. Speech moves on from sound to sound every few hundredths of a
// second: its spectrum's shape a tenth of a second earlier or later is another. Music holds its
// chord or note for longer, and vibrato, tremolo or a fading string leave the shape much as it
// was; unlike a room's hiss it is no noise. Measured on the recorded commands (synthetic voices,
// steadier than a live one) and on chords (sine, with harmonics, with vibrato, a progression,
// plucked): of the frames heard, a command had at most three in four held, music nine in ten.
//
// A frame's shape: the levels (dB) of ShapeBands bands spaced evenly on the mel scale from 100 Hz
// to 7 kHz, over a 25 ms window (ShapeWindowSamples at 16 kHz, a Hann window); and the spectrum's
// flatness from 100 Hz to 4 kHz (dB: 0 for white noise, far below for a few tones).
constexpr int ShapeBands = 24;
constexpr size_t ShapeWindowSamples = 400;
struct SoundShape {
    std::array<float, ShapeBands> bands{};
    float flatness = 0;
};
SoundShape ShapeOf(const int16_t* window);
// How far two shapes differ (dB, root mean square over the bands), each taken relative to its own
// loudest band (what lies more than ShapeFloor below it counts as that far) and its mean, so that
// a sound heard louder or softer keeps its shape.
constexpr float ShapeFloor = 50;
float ShapeDistance(const SoundShape& a, const SoundShape& b);
// A frame is of a held tonal sound when it is no noise (flatness below HeldFlatness) and its shape
// is within HeldDistance of the frame HeldLag frames (10 ms each) before or after it. Frames count
// when they are heard: within SpeechRange of the utterance's loudest and above HeardLevel.
constexpr int HeldLag = 10;
constexpr float HeldDistance = 4, HeldFlatness = -8, HeardLevel = 30;
struct HeldCount {
    int heard = 0, held = 0;
};
// shapes and levels frame by frame (the same frames).
HeldCount HeldFrames(const std::vector<SoundShape>& shapes, const std::vector<float>& levels);
// Whether the utterance is a held tonal sound rather than speech: this share of its frames heard
// held, or more.
constexpr double HeldShare = 0.85;
bool IsHeldSound(int heardFrames, int heldFrames);

// The level (dB) and the shape of each 10 ms frame of a sound that arrives in pieces of any size,
// the last minute of it at most. A frame's shape is that of the window ending with the frame.
class FrameTrack {
public:
    void add(const int16_t* samples, size_t count);
    // A new utterance: the frames told go; the samples of the window heard last stay.
    void clear();
    const std::vector<float>& levels() const { return levels_; }
    const std::vector<SoundShape>& shapes() const { return shapes_; }
    static constexpr int FrameSamples = 160;
    static constexpr size_t MaxFrames = 6000;

private:
    std::vector<float> levels_;
    std::vector<SoundShape> shapes_;
    int partial_ = 0;
    double partialSum_ = 0;
    // The last samples heard, a window's worth, the oldest at recentAt_.
    std::array<int16_t, ShapeWindowSamples> recent_{};
    size_t recentAt_ = 0;
};

// Whether the utterance was the command heard, rather than talk that merely came closest to it,
// or music.
bool IsCommandUtterance(const UtteranceMeasure& measure);
// Whether the command's words last as long as spoken words do: none squeezed into the least time
// its phones can take (a click, a breath or the end of other words heard as a short word), none
// drawn out far beyond any speaker's pace.
bool WordsLastAsSpoken(const std::vector<UtteranceMeasure::Word>& words);

// Thread-safe: the samples may be fed on one thread while the grammar is set on another. The
// callbacks are told on the thread that feeds.
class Recogniser {
public:
    virtual ~Recogniser() = default;
    // Whether the dictionary knows how the word (lower case) is spoken.
    virtual bool knows(const QString& word) const = 0;
    // Makes the JSGF grammar the one recognised. On failure the previous grammar stays in use and
    // *error says why.
    virtual bool setGrammar(const QString& jsgf, QString* error) = 0;
    // Samples of the audio input, 16 kHz mono.
    virtual void feed(const int16_t* samples, size_t count) = 0;
    // An utterance ended and was a command of the grammar: the words heard, lower case. Talk
    // that is no command is not reported.
    std::function<void(const QString& words)> onHeard;
    // Every utterance that ended, command or not, with the words closest to it and its measure.
    std::function<void(const QString& words, const UtteranceMeasure& measure)> onMeasured;
    // The microphone level of the last samples, 0..100.
    std::function<void(int level)> onLevel;
};

// The pocketsphinx recogniser with the installed en-us model and its dictionary, which knows the
// square-dance words besides. Null and *error when the model cannot be loaded.
std::unique_ptr<Recogniser> MakeSphinxRecogniser(QString* error);

// The sound server's default source (a microphone, or a monitor of another sound) at 16 kHz mono,
// heard on a thread of its own.
std::unique_ptr<AudioInput> MakeMicrophone();

// A 16 kHz mono 16-bit PCM WAV file, delivered at once when started and followed by a second of
// silence so that the utterance is seen to end.
class WavFileInput : public AudioInput {
public:
    explicit WavFileInput(QString path) : path_(std::move(path)) {}
    bool start(QString* error) override;
    void stop() override {}
    // The samples of a 16 kHz mono 16-bit PCM WAV file; empty and *error when it is not one.
    static std::vector<int16_t> read(const QString& path, QString* error);

private:
    QString path_;
};

}  // namespace voice
