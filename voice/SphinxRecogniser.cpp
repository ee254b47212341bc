// The pocketsphinx binding.
#include "voice/Recognition.h"

#include <QFile>
#include <QIODevice>
#include <QSet>
#include <QStringList>
#include <QtEndian>

#include <pocketsphinx.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/feat.h>
#include <sphinxbase/fsg_model.h>
#include <sphinxbase/jsgf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>

namespace voice {

namespace {

// Words of square dancing the general dictionary lacks, with their pronunciations; and second
// pronunciations ("word(2)") of command words the dictionary knows in one accent only: callers
// also say "call" and "pass" with a broad a, and "start", "star", "square" and "four" without an r.
struct Pronunciation {
    const char* word;
    const char* phones;
};
constexpr Pronunciation SquareWords[] = {
    {"allemande", "AE L AH M AE N D"},     {"arky", "AA R K IY"},
    {"beaus", "B OW Z"},                   {"deucey", "D UW S IY"},
    {"dosado", "D OW S IY D OW"},          {"flutterwheel", "F L AH T ER W IY L"},
    {"infacers", "IH N F EY S ER Z"},      {"outfacers", "AW T F EY S ER Z"},
    {"rollaway", "R OW L AH W EY"},        {"sashay", "S AE SH EY"},
    {"thru", "TH R UW"},
    {"call(2)", "K AA L"},                 {"pass(2)", "P AA S"},
    {"start(2)", "S T AA T"},              {"star(2)", "S T AA"},
    {"square(2)", "S K W EH"},             {"four(2)", "F AO"},
};

// The phones of the en-us model. A loop of them hears any speech at all; it is the yardstick
// against which an utterance is measured before it counts as a command.
constexpr const char* Phones[] = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH", "EH", "ER", "EY",
                                  "F",  "G",  "HH", "IH", "IY", "JH", "K",  "L",  "M",  "N",  "NG", "OW", "OY",
                                  "P",  "R",  "S",  "SH", "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};

// End of speech: this many 10 ms frames of silence end an utterance. A quarter of a second keeps
// the pause inside "right and left thru" together and answers soon after the caller stops.
constexpr const char* SilenceFramesAtEnd = "25";

// A room whose own sound reaches this level (dB of the 10 ms frames, as the speech frames are
// told) is not silent: the model's own level of sound does not fit it, and the first utterance is
// heard again from the level it taught. A silent room fits the model's level; there the first
// utterance, one short word perhaps, would teach the level of its own few sounds rather than
// the room's.
constexpr float NoisyRoom = 25;

// The longest utterance kept for a second hearing; a command is said in far less.
constexpr size_t MaxUtteranceSamples = 16000 * 20;

using Decoder = std::unique_ptr<ps_decoder_t, int (*)(ps_decoder_t*)>;

// The dictionary of English words the commands are spelled from (134 000 words, about 23 MB in a
// decoder). The decoders start with no words; the command decoder takes from this file the words
// of its grammar (and of the words it adds itself) as they are needed.
const QByteArray EnglishDictionary = QByteArrayLiteral(VQ_SPHINX_MODEL_DIR) + "/en-us/cmudict-en-us.dict";
const QByteArray NoDictionary = QByteArrayLiteral("/dev/null");

// The word a dictionary name spells: "to(3)", the third pronunciation of "to", spells "to".
QByteArray BaseWord(const QByteArray& name) {
    const qsizetype open = name.lastIndexOf('(');
    return open > 0 && name.endsWith(')') ? name.left(open) : name;
}

// A pronunciation dictionary file (a line a pronunciation: the word, blanks, its phones), read
// when a word is asked for. What is kept is where each line starts, by a hash of the word it
// spells (8 bytes a line, about 1 MB for the English one); the lines themselves are read again
// from the file for the word asked.
class WordFile {
public:
    struct Entry {
        QByteArray name, phones;
    };

    bool open(const QByteArray& path) {
        file_.setFileName(QFile::decodeName(path));
        if (!file_.open(QIODevice::ReadOnly)) return false;
        lines_.clear();
        char buffer[512];
        qint64 at = 0;
        bool inLine = false;   // the buffer held only the first part of a long line
        for (;;) {
            const qint64 n = file_.readLine(buffer, sizeof buffer);
            if (n <= 0) break;
            if (!inLine) {
                const QByteArray name = firstWord(QByteArray::fromRawData(buffer, n));
                if (!name.isEmpty()) lines_.emplace_back(hashOf(BaseWord(name)), quint32(at));
            }
            inLine = buffer[n - 1] != '\n';
            at += n;
            if (at > qint64(std::numeric_limits<quint32>::max())) return false;
        }
        std::sort(lines_.begin(), lines_.end());
        lines_.shrink_to_fit();
        return true;
    }

    // The pronunciations of the word ("word", "word(2)", ...) in the order of the file.
    std::vector<Entry> entries(const QByteArray& word) const {
        std::vector<Entry> out;
        if (word.isEmpty()) return out;
        const auto range = std::equal_range(lines_.begin(), lines_.end(), std::make_pair(hashOf(word), quint32(0)),
                                            [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto it = range.first; it != range.second; ++it) {   // by the hash, then the place in the file
            if (!file_.seek(it->second)) continue;
            const QByteArray line = file_.readLine(4096).trimmed();
            const QByteArray name = firstWord(line);
            if (name.isEmpty() || BaseWord(name) != word) continue;   // another word of the same hash
            out.push_back({name, line.mid(name.size()).simplified()});
        }
        return out;
    }

private:
    // The first word of a line; none for a comment ("##" or ";;") or a blank line.
    static QByteArray firstWord(const QByteArray& line) {
        if (line.startsWith("##") || line.startsWith(";;")) return {};
        qsizetype from = 0;
        while (from < line.size() && std::isspace(static_cast<unsigned char>(line[from]))) ++from;
        qsizetype to = from;
        while (to < line.size() && !std::isspace(static_cast<unsigned char>(line[to]))) ++to;
        return line.mid(from, to - from);
    }
    static quint32 hashOf(const QByteArray& word) {   // FNV-1a
        quint32 h = 2166136261u;
        for (const char c : word) h = (h ^ quint8(c)) * 16777619u;
        return h;
    }

    mutable QFile file_;
    std::vector<std::pair<quint32, quint32>> lines_;   // (hash of the word, where its line starts)
};

Decoder makeDecoder(const char* languageWeight, const char* wordPenalty, const QByteArray& dict) {
    const QByteArray model = QByteArrayLiteral(VQ_SPHINX_MODEL_DIR) + "/en-us/en-us";
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model.constData(), "-dict", dict.constData(),
                                   "-logfn", "/dev/null", "-vad_postspeech", SilenceFramesAtEnd, "-lw", languageWeight,
                                   "-wip", wordPenalty, nullptr);
    if (!config) return Decoder(nullptr, ps_free);
    Decoder d(ps_init(config), ps_free);
    cmd_ln_free_r(config);   // the decoder holds its own reference
    return d;
}

// Makes the JSGF grammar a search of the decoder under the name. The library's own
// ps_set_jsgf_string never frees the grammar it parses (some 40-65 KB for the command menu, each
// time the vocabulary is rebuilt); read here, the parse is freed as soon as the search is built
// from it, and the decoder keeps its own reference to the search's model. Each word of the
// grammar is told to needWord first (to be added to the decoder's dictionary).
int setJsgf(ps_decoder_t* ps, const char* name, const QByteArray& jsgf,
            const std::function<void(const QByteArray& word)>& needWord = {}) {
    const float32 lw = cmd_ln_float32_r(ps_get_config(ps), "-lw");
    fsg_model_t* fsg = jsgf_read_string(jsgf.constData(), ps_get_logmath(ps), lw);
    if (!fsg) return -1;
    if (needWord)
        for (int w = 0; w < fsg_model_n_word(fsg); ++w) needWord(QByteArray(fsg_model_word_str(fsg, w)));
    const int result = ps_set_fsg(ps, name, fsg);
    fsg_model_free(fsg);
    return result;
}

// Whether a word of the path is a word (not silence, noise or a null step of the grammar).
bool isWord(const char* word) { return word && word[0] != '<' && word[0] != '[' && word[0] != '('; }

// The phones a room's hiss never sounds like: vowels and the voiced sonorants.
bool isVoicedPhone(const char* loopWord) {
    static constexpr const char* Voiced[] = {"aa", "ae", "ah", "ao", "aw", "ay", "eh", "er", "ey", "ih", "iy", "ow",
                                             "oy", "uh", "uw", "l",  "r",  "w",  "y",  "m",  "n",  "ng"};
    const char* phone = loopWord + 5;   // after "phone"
    return std::any_of(std::begin(Voiced), std::end(Voiced), [&](const char* v) { return std::strcmp(v, phone) == 0; });
}

// One segment of a path: its word, acoustic score and first and last frame.
struct Segment {
    QByteArray word;
    int32 acoustic = 0;
    int first = 0, last = 0;
};
std::vector<Segment> segments(ps_decoder_t* ps) {
    std::vector<Segment> out;
    for (ps_seg_t* seg = ps_seg_iter(ps); seg; seg = ps_seg_next(seg)) {
        Segment s;
        const char* word = ps_seg_word(seg);
        s.word = word ? QByteArray(word) : QByteArray();
        int32 lscr = 0, lback = 0;
        ps_seg_prob(seg, &s.acoustic, &lscr, &lback);
        ps_seg_frames(seg, &s.first, &s.last);
        out.push_back(s);
    }
    return out;
}

// The measure of an utterance from the command's path and the phone loop's: the speech the loop
// hears before the command's first word and after its last, the pauses between its words, and
// the scores of the command's words and of the loop over the same frames.
UtteranceMeasure measureOf(const std::vector<Segment>& command, const std::vector<Segment>& loop, int frames,
                           const std::function<int(const char* word)>& phonesOf) {
    UtteranceMeasure m;
    m.frames = frames;
    int first = -1, last = -1;
    for (const Segment& s : command) {
        m.commandScore += s.acoustic;
        if (!isWord(s.word.constData())) continue;
        m.words.push_back({s.last - s.first + 1, phonesOf(s.word.constData())});
        m.wordFrames += s.last - s.first + 1;
        m.wordScore += s.acoustic;
        if (first < 0) first = s.first;
        last = s.last;
    }
    int loopFirst = -1, loopLast = -1, voicedFirst = -1, voicedLast = -1;
    double inWords = 0;
    for (const Segment& s : loop) {
        m.loopScore += s.acoustic;
        if (!isWord(s.word.constData())) continue;
        if (loopFirst < 0) loopFirst = s.first;
        loopLast = s.last;
        if (isVoicedPhone(s.word.constData())) {
            if (voicedFirst < 0) voicedFirst = s.first;
            voicedLast = s.last;
        }
    }
    if (first < 0) return m;
    for (const Segment& s : loop) {
        // The loop's score over the command's frames: each segment by its share of them.
        const int overlap = std::min(s.last, last) - std::max(s.first, first) + 1;
        if (overlap > 0) inWords += double(s.acoustic) * overlap / (s.last - s.first + 1);
    }
    m.loopWordScore = int(std::lround(inWords));
    m.pauseFrames = std::max(0, last - first + 1 - m.wordFrames);
    const auto outside = [&](int from, int to) { return from < 0 ? 0 : std::max(0, first - from) + std::max(0, to - last); };
    m.outsideFrames = outside(loopFirst, loopLast);
    m.voicedOutsideFrames = outside(voicedFirst, voicedLast);
    return m;
}

}  // namespace

namespace {
// The room's own level: what the quietest tenth of the frames reach.
float RoomLevel(const std::vector<float>& levels) {
    if (levels.empty()) return 0;
    std::vector<float> sorted = levels;
    const auto tenth = sorted.begin() + std::ptrdiff_t(sorted.size() / 10);
    std::nth_element(sorted.begin(), tenth, sorted.end());
    return *tenth;
}
}  // namespace

int SpeechFrames(const std::vector<float>& levels) {
    if (levels.empty()) return 0;
    const float room = RoomLevel(levels);
    const float loudest = *std::max_element(levels.begin(), levels.end());
    const float speech = std::max(room + RoomMargin, loudest - SpeechRange);
    return int(std::count_if(levels.begin(), levels.end(), [&](float l) { return l > speech; }));
}

bool IsCommandUtterance(const UtteranceMeasure& m) {
    // Measured on recorded commands and recorded talk of several voices and speeds, quiet and in
    // a room's hiss: a command sounds close to the best any speech could sound (the phone loop)
    // and fills the utterance; talk forced onto a command sounds worse, leaves much of what was
    // said unexplained (speech the loop hears before or after the command's words counts extra,
    // beyond a breath's worth) or stretches the command's words over the pauses of a sentence.
    constexpr double FramePenalty = 1.4, OutsidePenalty = 0.75, PausePenalty = 1.0, Threshold = -76;
    constexpr int OutsideAllowed = 5;
    // Outside the command's words, what lies beyond the loop's voiced sounds is hiss or a breath
    // as often as words: it counts a third.
    constexpr double NoiseShare = 0.3;
    // The utterance's frames count as far as they are the command's words, the speech besides
    // them and the pause of a quiet room around them: the hiss of a room that the decoder takes
    // for more sound does not make a command longer than it was said.
    constexpr int QuietAround = 45;
    // The command's own words must sound close enough to the best phones over the same frames:
    // other words heard as the command sound much worse there, however well the rest fits.
    constexpr double WordsThreshold = -30;
    if (m.frames <= 0 || m.wordFrames <= 0) return false;
    // Music the decoder forced onto a command's words: a held tonal sound is no one speaking.
    if (IsHeldSound(m.heardFrames, m.heldFrames)) return false;
    if (!WordsLastAsSpoken(m.words)) return false;
    if (double(m.wordScore - m.loopWordScore) / (m.wordFrames + m.pauseFrames) < WordsThreshold) return false;
    const int frames = std::min(m.frames, m.wordFrames + std::max(0, m.speechFrames - m.wordFrames) + QuietAround);
    const double perFrame = double(m.commandScore - m.loopScore) / frames;
    const double outside = m.voicedOutsideFrames + NoiseShare * std::max(0, m.outsideFrames - m.voicedOutsideFrames);
    return perFrame - FramePenalty * (frames - m.wordFrames) - OutsidePenalty * std::max(0.0, outside - OutsideAllowed) -
               PausePenalty * m.pauseFrames >=
           Threshold;
}

bool WordsLastAsSpoken(const std::vector<UtteranceMeasure::Word>& words) {
    // Frames (10 ms) a phone, as measured on recorded commands and talk: the model's phones take
    // three frames at the least; spoken commands gave each phone five and more, at most some 32
    // (a drawn-out "all"). Other words heard as a command add a short word at its edge, squeezed
    // to four frames a phone ("in" after "face" for "heads", "eight" after "all" for "fold"), or
    // squeeze one inside it; talk forced onto a short command draws a word over a whole clause.
    // A word inside the phrase runs on into its neighbours and may be quicker than one at an edge.
    constexpr double ShortestAtEdge = 5, ShortestInside = 4.5, Longest = 40;
    for (size_t k = 0; k < words.size(); ++k) {
        const UtteranceMeasure::Word& w = words[k];
        if (w.phones <= 0) continue;   // a word whose phones are not known has nothing to say
        const double perPhone = double(w.frames) / w.phones;
        const bool atEdge = words.size() > 1 && (k == 0 || k + 1 == words.size());
        if (perPhone < (atEdge ? ShortestAtEdge : ShortestInside) || perPhone > Longest) return false;
    }
    return true;
}

namespace {

class SphinxRecogniser : public Recogniser {
public:
    ~SphinxRecogniser() override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (inUtterance_) {
            ps_end_utt(ps_.get());
            ps_end_utt(loop_.get());
        }
    }

    bool init(QString* error) {
        // The commands are decided by the grammar with the usual weights; the phone loop by the
        // sound alone.
        ps_ = makeDecoder("6.5", "0.65", NoDictionary);
        loop_ = makeDecoder("1", "1", NoDictionary);
        if (!ps_ || !loop_ || !english_.open(EnglishDictionary)) {
            if (error) *error = "The speech model in " + QString::fromUtf8(VQ_SPHINX_MODEL_DIR) + " could not be loaded.";
            return false;
        }
        for (const Pronunciation& p : SquareWords) {
            // The dictionary's own pronunciations of the word come first, as if it were read whole.
            addFromDictionary(BaseWord(QByteArray(p.word)));
            // The recogniser hands out a copy of the pronunciation it knows; ours to free.
            if (char* known = ps_lookup_word(ps_.get(), p.word)) ckd_free(known);
            else ps_add_word(ps_.get(), p.word, p.phones, FALSE);
        }
        QStringList loopWords;
        for (const char* phone : Phones) {
            const QByteArray word = "phone" + QByteArray(phone).toLower();
            ps_add_word(loop_.get(), word.constData(), phone, FALSE);
            loopWords << QString::fromLatin1(word);
        }
        const QByteArray loop =
            ("#JSGF V1.0;\ngrammar phones;\n<phone> = " + loopWords.join(" | ") + ";\npublic <phones> = <phone>+;\n").toUtf8();
        if (setJsgf(loop_.get(), "phones", loop) < 0 || ps_set_search(loop_.get(), "phones") < 0) {
            if (error) *error = QStringLiteral("The speech model's phones could not be loaded.");
            return false;
        }
        return true;
    }

    bool knows(const QString& word) const override {
        std::lock_guard<std::mutex> lock(mutex_);
        const QByteArray w = word.toUtf8();
        if (char* phones = ps_lookup_word(ps_.get(), w.constData())) {
            ckd_free(phones);
            return true;
        }
        return !looked_.contains(w) && !english_.entries(w).empty();
    }

    bool setGrammar(const QString& jsgf, QString* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        ps_decoder_t* ps = ps_.get();
        // A new name for each grammar, so that a failed one leaves the one in use alone.
        const QByteArray name = "menu" + QByteArray::number(++grammarCount_);
        if (inUtterance_) {
            ps_end_utt(ps);
            ps_end_utt(loop_.get());
            inUtterance_ = false;
        }
        // The decoder keeps the search built from the grammar (the grammar itself is freed once
        // the search is built); a search that cannot be used is dropped at once, and the one
        // replaced below is dropped too, so that no grammar stays behind.
        const bool added =
            setJsgf(ps, name.constData(), jsgf.toUtf8(), [this](const QByteArray& word) { addFromDictionary(word); }) >= 0;
        if (!added || ps_set_search(ps, name.constData()) < 0) {
            if (error) *error = QStringLiteral("The recogniser refused the grammar.");
            if (!active_.isEmpty()) ps_set_search(ps, active_.constData());
            if (added) ps_unset_search(ps, name.constData());
            return false;
        }
        if (!active_.isEmpty()) ps_unset_search(ps, active_.constData());
        active_ = name;
        return true;
    }

    void feed(const int16_t* samples, size_t count) override {
        if (count == 0) return;
        std::optional<Heard> heard;
        int level = 0;
        {
            // The samples arrive on the thread that hears the microphone; the grammar is set from
            // the bar's.
            std::lock_guard<std::mutex> lock(mutex_);
            if (active_.isEmpty()) return;
            double sum = 0;
            for (size_t k = 0; k < count; ++k) sum += double(samples[k]) * samples[k];
            level = int(std::min(100.0, std::sqrt(sum / double(count)) * 100 / 8000));
            heard = decode(samples, count);
        }
        // Told with the decoders free again, so that what is told may set another grammar.
        if (onLevel) onLevel(level);
        if (!heard) return;
        if (onMeasured) onMeasured(heard->words, heard->measure);
        if (IsCommandUtterance(heard->measure) && onHeard) onHeard(heard->words);
    }

private:
    // The word's pronunciations from the dictionary file into the command decoder, once: a word the
    // decoder knows already (one of its own) or was looked up before is left as it is.
    void addFromDictionary(const QByteArray& word) {
        if (looked_.contains(word)) return;
        looked_.insert(word);
        if (char* known = ps_lookup_word(ps_.get(), word.constData())) {
            ckd_free(known);
            return;
        }
        for (const WordFile::Entry& e : english_.entries(word))
            ps_add_word(ps_.get(), e.name.constData(), e.phones.constData(), FALSE);
    }

    struct Heard {
        QString words;
        UtteranceMeasure measure;
    };
    // The samples into both decoders; the words closest to the utterance and its measure when it
    // ended with words heard.
    std::optional<Heard> decode(const int16_t* samples, size_t count) {
        ps_decoder_t* ps = ps_.get();
        if (!inUtterance_) {
            commandBefore_ = ChannelOf(ps);
            loopBefore_ = ChannelOf(loop_.get());
            ps_start_utt(ps);
            ps_start_utt(loop_.get());
            inUtterance_ = true;
            speaking_ = false;
            frames_.clear();
            utterance_.clear();
            overflow_ = false;
        }
        frames_.add(samples, count);
        // Until the level is learned, the utterance is kept to be heard again.
        if (!levelLearned_) {
            if (!overflow_ && utterance_.size() + count <= MaxUtteranceSamples)
                utterance_.insert(utterance_.end(), samples, samples + count);
            else overflow_ = true;
        }
        ps_process_raw(ps, samples, count, FALSE, FALSE);
        ps_process_raw(loop_.get(), samples, count, FALSE, FALSE);
        const bool inSpeech = ps_get_in_speech(ps);
        if (inSpeech) speaking_ = true;
        if (!speaking_ || inSpeech) return std::nullopt;
        ps_end_utt(ps);
        ps_end_utt(loop_.get());
        inUtterance_ = false;
        const HeldCount held = HeldFrames(frames_.shapes(), frames_.levels());
        const bool music = IsHeldSound(held.heard, held.held);
        if (music) {
            // Music teaches the decoders nothing of the room or the voice: they hear what follows
            // it from the level they had learned before it, as if it had not been heard.
            SetChannel(ps, commandBefore_);
            SetChannel(loop_.get(), loopBefore_);
        }
        int32 score = 0;
        const char* hyp = ps_get_hyp(ps, &score);
        QString words = hyp ? QString::fromUtf8(hyp).trimmed() : QString();
        // The decoder starts from the model's own level of sound and learns the room's and the
        // voice's only from what it hears: in a noisy room the first utterance was heard against
        // the wrong level (the room's hiss sounds like an f then) and is heard again from the
        // level it taught. Later utterances find the level learned before them.
        if (!music && !levelLearned_ && !overflow_ && RoomLevel(frames_.levels()) >= NoisyRoom) {
            hearAgain(ChannelOf(ps));
            hyp = ps_get_hyp(ps, &score);
            words = hyp ? QString::fromUtf8(hyp).trimmed() : QString();
        }
        if (!music) levelLearned_ = true;
        utterance_.clear();
        if (words.isEmpty()) return std::nullopt;
        UtteranceMeasure measure =
            measureOf(segments(ps), segments(loop_.get()), ps_get_n_frames(ps), [ps](const char* word) {
                // The pronunciation the path took ("to(3)" names the third).
                char* phones = ps_lookup_word(ps, word);
                if (!phones) return 0;
                const int count = int(QByteArray(phones).simplified().count(' ')) + 1;
                ckd_free(phones);
                return count;
            });
        measure.speechFrames = SpeechFrames(frames_.levels());
        measure.heardFrames = held.heard;
        measure.heldFrames = held.held;
        frames_.clear();
        return Heard{words, measure};
    }

    // The mean of the cepstra the decoder takes off each frame, which it learns from the
    // utterances it hears.
    struct Channel {
        std::vector<mfcc_t> mean, sum;
        int32 frames = 0;
    };
    static Channel ChannelOf(ps_decoder_t* ps) {
        const cmn_t* c = ps_get_feat(ps)->cmn_struct;
        Channel out;
        out.mean.assign(c->cmn_mean, c->cmn_mean + c->veclen);
        out.sum.assign(c->sum, c->sum + c->veclen);
        out.frames = c->nframe;
        return out;
    }
    static void SetChannel(ps_decoder_t* ps, const Channel& channel) {
        cmn_t* c = ps_get_feat(ps)->cmn_struct;
        if (size_t(c->veclen) != channel.mean.size()) return;
        std::copy(channel.mean.begin(), channel.mean.end(), c->cmn_mean);
        std::copy(channel.sum.begin(), channel.sum.end(), c->sum);
        c->nframe = channel.frames;
    }

    // The utterance just heard, heard again by both decoders from the level learned from it; the
    // level stays as learned from one hearing.
    void hearAgain(const Channel& learned) {
        for (ps_decoder_t* ps : {ps_.get(), loop_.get()}) {
            SetChannel(ps, learned);
            if (ps_start_utt(ps) < 0) continue;
            // In the pieces the microphone delivers, as the first hearing had them.
            for (size_t at = 0; at < utterance_.size(); at += 320)
                ps_process_raw(ps, utterance_.data() + at, std::min<size_t>(320, utterance_.size() - at), FALSE, FALSE);
            ps_end_utt(ps);
            SetChannel(ps, learned);
        }
    }

    // The level and the shape of each 10 ms of the utterance's sound.
    FrameTrack frames_;

    mutable std::mutex mutex_;
    Decoder ps_{nullptr, ps_free}, loop_{nullptr, ps_free};
    WordFile english_;
    // The words looked up in the dictionary file (found there or not).
    QSet<QByteArray> looked_;
    // The utterance's samples so far, unless it grew too long to keep; whether the level of sound
    // was learned from an utterance yet.
    std::vector<int16_t> utterance_;
    bool overflow_ = false, levelLearned_ = false;
    // The decoders' levels as the utterance under way began (the command's, the loop's).
    Channel commandBefore_, loopBefore_;
    QByteArray active_;
    int grammarCount_ = 0;
    bool inUtterance_ = false, speaking_ = false;
};

}  // namespace

std::unique_ptr<Recogniser> MakeSphinxRecogniser(QString* error) {
    auto r = std::make_unique<SphinxRecogniser>();
    if (!r->init(error)) return nullptr;
    return r;
}

std::vector<int16_t> WavFileInput::read(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = "The sound file " + path + " cannot be read.";
        return {};
    }
    const QByteArray data = f.readAll();
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(data.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(data.constData() + at); };
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE") {
        if (error) *error = "The sound file " + path + " is not a WAV file.";
        return {};
    }
    bool formatOk = false;
    qsizetype at = 12;
    while (at + 8 <= data.size()) {
        const QByteArray id = data.mid(at, 4);
        const qsizetype size = u32(at + 4);
        const qsizetype body = at + 8;
        if (size < 0 || body + size > data.size()) break;
        if (id == "fmt " && size >= 16)
            formatOk = u16(body) == 1 && u16(body + 2) == 1 && u32(body + 4) == 16000 && u16(body + 14) == 16;
        if (id == "data") {
            if (!formatOk) break;
            std::vector<int16_t> out(size_t(size / 2));
            for (size_t k = 0; k < out.size(); ++k) out[k] = qint16(u16(body + qsizetype(2 * k)));
            return out;
        }
        at = body + size + (size & 1);
    }
    if (error) *error = "The sound file " + path + " is not 16 kHz mono 16-bit PCM.";
    return {};
}

bool WavFileInput::start(QString* error) {
    std::vector<int16_t> samples = read(path_, error);
    if (samples.empty()) return false;
    samples.insert(samples.end(), 16000, 0);
    if (onSamples)
        for (size_t at = 0; at < samples.size(); at += 512)
            onSamples(samples.data() + at, std::min<size_t>(512, samples.size() - at));
    return true;
}

}  // namespace voice
