// The voice companion, end to end: from the end of a spoken command to its id arriving at the
// main program's end of the link. Recorded commands are played into the real recogniser at the
// pace a microphone delivers them (20 ms pieces, in real time), the heard command is posted over
// the per-user local link, and the time is taken when the receiving end reads the id. The end of
// an utterance is the end of its last 10 ms of sound in the recording.
//
// The benchmark puts itself in a session of its own as the companion does (voice::HearApart), so
// that a load started beside it (in the caller's session) competes as the machine's other work does.
//
// Two ways of hearing, side by side: /0 as the companion heard until now, each piece decoded on
// the bar's thread between its events; /1 as it hears now, on a thread of the microphone's own at
// the hearing priority, the heard command handed to the bar's thread to be posted. Run it with
// the machine's cores busy (a build, or `stress -c 8`) to see the load's share.
#include "platform/link/LocalLink.h"
#include "voice/Recognition.h"
#include "voice/Vocabulary.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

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

// The sample after the last 10 ms block whose level is within 30 dB of the loudest block.
size_t EndOfSound(const std::vector<int16_t>& s) {
    constexpr size_t Block = 160;
    std::vector<double> rms;
    for (size_t at = 0; at + Block <= s.size(); at += Block) {
        double sum = 0;
        for (size_t k = at; k < at + Block; ++k) sum += double(s[k]) * s[k];
        rms.push_back(std::sqrt(sum / Block));
    }
    const double loudest = rms.empty() ? 0 : *std::max_element(rms.begin(), rms.end());
    for (size_t b = rms.size(); b-- > 0;)
        if (rms[b] > loudest * 0.0316) return (b + 1) * Block;
    return s.size();
}

struct Recording {
    QString name;
    std::vector<int16_t> samples;
    size_t end = 0;
    int id = 0;
};

bool standsApart = false;

void BM_UtteranceEndToPostedId(benchmark::State& state) {
    QString error;
    auto recogniser = voice::MakeSphinxRecogniser(&error);
    if (!recogniser) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    const voice::Grammar grammar =
        voice::BuildGrammar(ShippedPhrases(), [&](const QString& w) { return recogniser->knows(w); });
    recogniser->setGrammar(grammar.jsgf, &error);

    // The recorded commands of the tests, each with the id its words carry: those of the speech
    // folder (three voices), then the quiet ones of the tuning folder (five voices more).
    QList<Recording> recordings;
    const QString data = QStringLiteral(VQ_SOURCE_DATA_DIR) + "/../tests/voice/data/";
    const struct {
        const char* folder;
        QStringList names;
    } sets[] = {{"speech", {"cmd_*.wav"}},
                {"tuning", {"cmd_*_g.wav", "cmd_*_h.wav", "cmd_*_k.wav", "cmd_*_m.wav", "cmd_*_r.wav"}}};
    for (const auto& set : sets) {
        const QDir folder(data + set.folder);
        for (const QString& file : folder.entryList(set.names, QDir::Files, QDir::Name)) {
            Recording r;
            r.name = file;
            r.samples = voice::WavFileInput::read(folder.filePath(file), &error);
            // cmd_<words>_<voice>.wav
            r.id = grammar.commands.value(file.mid(4).chopped(4).section('_', 0, -2).replace('_', ' '), 0);
            if (r.samples.empty() || r.id == 0) continue;
            r.end = EndOfSound(r.samples);
            r.samples.resize(r.samples.size() + 16000, 0);   // a second of silence after it
            recordings << r;
        }
    }
    if (recordings.isEmpty()) {
        state.SkipWithError("no recorded commands");
        return;
    }

    // The link: the main program's receiving end and the companion's client.
    QTemporaryDir dir;
    platform::link::LinkServer server;
    QElapsedTimer clock;
    qint64 arrived = -1;
    int arrivedId = 0;
    server.onCommand = [&](const QString& topic, const QString& command) {
        if (topic == QLatin1String("RECEIVE")) {
            arrived = clock.nsecsElapsed();
            arrivedId = command.toInt();
        }
    };
    platform::link::LinkClient client;
    if (!server.listen(dir.filePath("link")) || !client.connectTo(dir.filePath("link"), 2000)) {
        state.SkipWithError("the link could not be made");
        return;
    }
    // The heard command is posted from the bar's thread (here the benchmark's), as the bar does.
    QObject bar;
    // The end of the piece in whose feed the command was heard: the sound up to there had to be
    // heard before the recogniser could tell that the utterance had ended.
    std::atomic<size_t> feeding{0}, heardAt{0};
    recogniser->onHeard = [&](const QString& words) {
        heardAt = feeding.load();
        const int id = voice::CommandFor(grammar, words);
        if (!id) return;
        if (QThread::currentThread() == bar.thread()) client.post("RECEIVE", QString::number(id));
        else QMetaObject::invokeMethod(&bar, [&client, id] { client.post("RECEIVE", QString::number(id)); }, Qt::QueuedConnection);
    };

    const bool ownThread = state.range(0) == 1;
    int nice = 0;
    std::vector<double> latencies, heardAfter;
    int next = 0, wrong = 0;
    constexpr size_t Buffer = voice::HearingBufferSamples;   // 20 ms
    for (auto _ : state) {
        const Recording& r = recordings[next++ % recordings.size()];
        arrived = -1;
        clock.start();
        if (!ownThread) {
            for (size_t at = 0; at < r.samples.size() && arrived < 0; at += Buffer) {
                // A buffer is delivered once its last sample has been spoken.
                const qint64 due = qint64(double(std::min(at + Buffer, r.samples.size())) / 16000 * 1e9);
                while (clock.nsecsElapsed() < due) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                    QThread::usleep(200);
                }
                feeding = std::min(at + Buffer, r.samples.size());
                recogniser->feed(r.samples.data() + at, std::min(Buffer, r.samples.size() - at));
                QCoreApplication::processEvents();
            }
        } else {
            // The microphone's thread: each piece once its last sample has been spoken.
            std::atomic<bool> stop{false}, done{false};
            const auto start = std::chrono::steady_clock::now();
            std::thread hearing([&] {
                nice = voice::RaiseHearingPriority();
                for (size_t at = 0; at < r.samples.size() && !stop; at += Buffer) {
                    const size_t end = std::min(at + Buffer, r.samples.size());
                    std::this_thread::sleep_until(start + std::chrono::nanoseconds(qint64(double(end) / 16000 * 1e9)));
                    feeding = end;
                    recogniser->feed(r.samples.data() + at, end - at);
                }
                done = true;
                QMetaObject::invokeMethod(&bar, [] {}, Qt::QueuedConnection);   // wakes the bar's thread
            });
            while (arrived < 0 && !done) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            stop = true;
            hearing.join();
        }
        QElapsedTimer wait;
        wait.start();
        while (arrived < 0 && wait.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (arrived < 0 || arrivedId != r.id) {
            ++wrong;
            state.SetIterationTime(0);
            continue;
        }
        const double seconds = double(arrived) / 1e9 - double(r.end) / 16000;
        latencies.push_back(seconds);
        const double sound = (double(heardAt) - double(r.end)) / 16000;
        heardAfter.push_back(sound);
        // VQ_BENCH_EACH=1 prints each recording's time, and the sound that was heard before the end.
        if (qEnvironmentVariableIsSet("VQ_BENCH_EACH"))
            std::fprintf(stderr, "%s %.0f ms (sound %.0f ms)\n", qPrintable(r.name), seconds * 1000, sound * 1000);
        state.SetIterationTime(seconds);
    }
    std::sort(latencies.begin(), latencies.end());
    if (!latencies.empty()) {
        state.counters["median_ms"] = latencies[latencies.size() / 2] * 1000;
        state.counters["p95_ms"] = latencies[std::min(latencies.size() - 1, latencies.size() * 95 / 100)] * 1000;
        state.counters["max_ms"] = latencies.back() * 1000;
    }
    state.counters["missed"] = wrong;
    // Of the time, the part that is the sound after the end that told the end (the recogniser's
    // silence and the piece it ends in), median: the rest is decoding, waiting and the link.
    if (!heardAfter.empty()) {
        std::sort(heardAfter.begin(), heardAfter.end());
        state.counters["sound_ms"] = heardAfter[heardAfter.size() / 2] * 1000;
    }
    // The nice level the hearing thread had (what the user may raise it to).
    if (ownThread) state.counters["nice"] = nice;
    // 1 where the benchmark stands in a session of its own, as the companion puts itself.
    state.counters["apart"] = standsApart ? 1 : 0;
}
// The first 40 recordings (the speech folder's voices, as measured before), then all 142.
BENCHMARK(BM_UtteranceEndToPostedId)->Arg(0)->Arg(1)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UtteranceEndToPostedId)->Arg(0)->Arg(1)->UseManualTime()->Iterations(142)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // As the companion starts: in a session of its own where it may (VQ_BENCH_SESSION=keep stays
    // in the caller's, to see what sharing the load's group costs).
    if (qEnvironmentVariable("VQ_BENCH_SESSION") != QLatin1String("keep")) standsApart = voice::HearApart();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
