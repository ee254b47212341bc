// The pocketsphinx binding.
#include "voice/Recognition.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QFile>
#include <QIODevice>
#include <QMediaDevices>
#include <QtEndian>

#include <pocketsphinx.h>

#include <cmath>

namespace voice {

namespace {

// Words of square dancing the general dictionary lacks, with their pronunciations.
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
};

class SphinxRecogniser : public Recogniser {
public:
    ~SphinxRecogniser() override {
        if (ps_) {
            if (inUtterance_) ps_end_utt(ps_);
            ps_free(ps_);
        }
        if (config_) cmd_ln_free_r(config_);
    }

    bool init(QString* error) {
        const QByteArray model = QByteArrayLiteral(VQ_SPHINX_MODEL_DIR) + "/en-us/en-us";
        const QByteArray dict = QByteArrayLiteral(VQ_SPHINX_MODEL_DIR) + "/en-us/cmudict-en-us.dict";
        config_ = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model.constData(), "-dict", dict.constData(), "-logfn",
                              "/dev/null", nullptr);
        if (config_) ps_ = ps_init(config_);
        if (!ps_) {
            if (error) *error = "The speech model in " + QString::fromUtf8(VQ_SPHINX_MODEL_DIR) + " could not be loaded.";
            return false;
        }
        for (const Pronunciation& p : SquareWords) {
            // The recogniser hands out a copy of the pronunciation it knows; ours to free.
            if (char* known = ps_lookup_word(ps_, p.word)) ckd_free(known);
            else ps_add_word(ps_, p.word, p.phones, FALSE);
        }
        return true;
    }

    bool knows(const QString& word) const override {
        char* phones = ps_lookup_word(ps_, word.toUtf8().constData());
        if (!phones) return false;
        ckd_free(phones);
        return true;
    }

    bool setGrammar(const QString& jsgf, QString* error) override {
        // A new name for each grammar, so that a failed one leaves the one in use alone.
        const QByteArray name = "menu" + QByteArray::number(++grammarCount_);
        if (inUtterance_) {
            ps_end_utt(ps_);
            inUtterance_ = false;
        }
        // The decoder keeps the search built from the grammar (the grammar text itself is freed
        // once it is parsed); a search that cannot be used is dropped at once, and the one
        // replaced below is dropped too, so that no grammar stays behind.
        const bool added = ps_set_jsgf_string(ps_, name.constData(), jsgf.toUtf8().constData()) >= 0;
        if (!added || ps_set_search(ps_, name.constData()) < 0) {
            if (error) *error = QStringLiteral("The recogniser refused the grammar.");
            if (!active_.isEmpty()) ps_set_search(ps_, active_.constData());
            if (added) ps_unset_search(ps_, name.constData());
            return false;
        }
        if (!active_.isEmpty()) ps_unset_search(ps_, active_.constData());
        active_ = name;
        return true;
    }

    void feed(const int16_t* samples, size_t count) override {
        if (active_.isEmpty() || count == 0) return;
        if (onLevel) {
            double sum = 0;
            for (size_t k = 0; k < count; ++k) sum += double(samples[k]) * samples[k];
            const double rms = std::sqrt(sum / double(count));
            onLevel(int(std::min(100.0, rms * 100 / 8000)));
        }
        if (!inUtterance_) {
            ps_start_utt(ps_);
            inUtterance_ = true;
            speaking_ = false;
        }
        ps_process_raw(ps_, samples, count, FALSE, FALSE);
        const bool inSpeech = ps_get_in_speech(ps_);
        if (inSpeech) speaking_ = true;
        if (speaking_ && !inSpeech) {
            ps_end_utt(ps_);
            inUtterance_ = false;
            int32 score = 0;
            const char* hyp = ps_get_hyp(ps_, &score);
            const QString words = hyp ? QString::fromUtf8(hyp).trimmed() : QString();
            if (!words.isEmpty() && onHeard) onHeard(words);
        }
    }

private:
    cmd_ln_t* config_ = nullptr;
    ps_decoder_t* ps_ = nullptr;
    QByteArray active_;
    int grammarCount_ = 0;
    bool inUtterance_ = false, speaking_ = false;
};

class Microphone : public AudioInput {
public:
    bool start(QString* error) override {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        QAudioFormat format;
        format.setSampleRate(16000);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (device.isNull() || !device.isFormatSupported(format)) {
            if (error) *error = QStringLiteral("No microphone was found that records 16 kHz mono.");
            return false;
        }
        source_ = std::make_unique<QAudioSource>(device, format);
        io_ = source_->start();
        if (!io_) {
            if (error) *error = QStringLiteral("The microphone could not be opened.");
            source_.reset();
            return false;
        }
        QObject::connect(io_, &QIODevice::readyRead, io_, [this] {
            pending_ += io_->readAll();
            const qsizetype whole = pending_.size() / 2 * 2;
            if (whole && onSamples) onSamples(reinterpret_cast<const int16_t*>(pending_.constData()), size_t(whole / 2));
            pending_.remove(0, whole);
        });
        return true;
    }
    void stop() override {
        if (source_) source_->stop();
        source_.reset();
        io_ = nullptr;
    }
    ~Microphone() override { stop(); }

private:
    std::unique_ptr<QAudioSource> source_;
    QIODevice* io_ = nullptr;
    QByteArray pending_;
};

}  // namespace

std::unique_ptr<Recogniser> MakeSphinxRecogniser(QString* error) {
    auto r = std::make_unique<SphinxRecogniser>();
    if (!r->init(error)) return nullptr;
    return r;
}

std::unique_ptr<AudioInput> MakeMicrophone() { return std::make_unique<Microphone>(); }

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
