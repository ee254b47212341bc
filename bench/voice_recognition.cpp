// The voice companion: the time from the end of an utterance ("square thru four", recorded) to
// the command id it carries, with the shipped spoken names of the calls as the grammar.
#include "voice/Recognition.h"
#include "voice/Vocabulary.h"

#include <QFile>
#include <QTextStream>

#include <benchmark/benchmark.h>

namespace {

QList<voice::Phrase> ShippedPhrases() {
    QList<voice::Phrase> out;
    QFile f(QStringLiteral(VQ_SOURCE_DATA_DIR) + "/rows/Calls.tsv");
    if (!f.open(QIODevice::ReadOnly)) return out;
    QTextStream in(&f);
    const QStringList head = in.readLine().split('\t');
    const int id = int(head.indexOf("CallID")), spk = int(head.indexOf("Spk")), name = int(head.indexOf("Name"));
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split('\t');
        if (f.size() <= spk) continue;
        const QString text = f[spk].isEmpty() || f[spk] == "\\N" ? f[name] : f[spk];
        out.append({text, f[id].toInt(), text});
    }
    return out;
}

void BM_UtteranceEndToCommandId(benchmark::State& state) {
    QString error;
    auto recogniser = voice::MakeSphinxRecogniser(&error);
    const std::vector<int16_t> speech = voice::WavFileInput::read(
        QStringLiteral(VQ_SOURCE_DATA_DIR) + "/../tests/voice/data/square_thru_four.wav", &error);
    if (!recogniser || speech.empty()) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    const voice::Grammar grammar =
        voice::BuildGrammar(ShippedPhrases(), [&](const QString& w) { return recogniser->knows(w); });
    recogniser->setGrammar(grammar.jsgf, &error);
    int id = 0;
    recogniser->onHeard = [&](const QString& words) { id = voice::CommandFor(grammar, words); };
    const std::vector<int16_t> silence(512, 0);
    for (auto _ : state) {
        state.PauseTiming();
        id = 0;
        for (size_t at = 0; at < speech.size(); at += 512)
            recogniser->feed(speech.data() + at, std::min<size_t>(512, speech.size() - at));
        state.ResumeTiming();
        // The silence after the last word, block by block as the microphone delivers it, until
        // the utterance is seen to end and its command is known.
        for (int k = 0; k < 100 && id == 0; ++k) recogniser->feed(silence.data(), silence.size());
        if (id != 24) state.SkipWithError("the utterance was not recognised as square thru four");
    }
}
BENCHMARK(BM_UtteranceEndToCommandId)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
