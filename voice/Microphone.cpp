// The microphone: the sound server's default source, recorded at 16 kHz mono on a thread of its
// own that hears and decodes without waiting for the bar's.
#include "voice/Recognition.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

namespace voice {

int RaiseHearingPriority() {
    // Only this thread: on Linux a thread has a nice level of its own. Where the user may not go
    // as far (RLIMIT_NICE, CAP_SYS_NICE), as far as allowed; never lower than it was.
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int before = getpriority(PRIO_PROCESS, tid);
    if (errno != 0) return 0;
    if (before > HearingNice && setpriority(PRIO_PROCESS, tid, HearingNice) != 0) {
        rlimit limit{};
        if (getrlimit(RLIMIT_NICE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
            const int allowed = 20 - static_cast<int>(limit.rlim_cur);
            if (allowed < before) setpriority(PRIO_PROCESS, tid, allowed);
        }
    }
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, tid);
    return errno != 0 ? before : now;
}

bool HearApart() {
    if (getsid(0) == getpid()) return true;
    return setsid() != -1;   // refused to the leader of a process group: it stays where it is
}

namespace {

class Microphone : public AudioInput {
public:
    ~Microphone() override { stop(); }

    bool start(QString* error) override {
        stop();
        // Any source the sound server offers as its default, a monitor as well as a microphone;
        // the server converts its sound to the recogniser's 16 kHz mono.
        const pa_sample_spec format{PA_SAMPLE_S16LE, 16000, 1};
        pa_buffer_attr attr;
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.tlength = attr.prebuf = attr.minreq = static_cast<uint32_t>(-1);
        // Small pieces: the end of a command is seen within a piece of its silence.
        attr.fragsize = HearingBufferSamples * 2;
        int failure = 0;
        stream_ = pa_simple_new(nullptr, "VelquorinVoice1", PA_STREAM_RECORD, nullptr, "spoken commands", &format,
                                nullptr, &attr, &failure);
        if (!stream_) {
            if (error)
                *error = QStringLiteral("No microphone was found that records 16 kHz mono (%1).")
                             .arg(QString::fromUtf8(pa_strerror(failure)));
            return false;
        }
        running_ = true;
        thread_ = std::thread([this] { hear(); });
        return true;
    }

    void stop() override {
        running_ = false;
        if (thread_.joinable()) thread_.join();
        if (stream_) pa_simple_free(stream_);
        stream_ = nullptr;
    }

private:
    void hear() {
        RaiseHearingPriority();
        std::vector<int16_t> piece(HearingBufferSamples);
        while (running_) {
            int failure = 0;
            if (pa_simple_read(stream_, piece.data(), piece.size() * 2, &failure) < 0) {
                if (running_ && onLost)
                    onLost(QStringLiteral("The microphone stopped (%1).").arg(QString::fromUtf8(pa_strerror(failure))));
                return;
            }
            if (running_ && onSamples) onSamples(piece.data(), piece.size());
        }
    }

    pa_simple* stream_ = nullptr;
    std::thread thread_;
    std::atomic<bool> running_{false};
};

}  // namespace

std::unique_ptr<AudioInput> MakeMicrophone() { return std::make_unique<Microphone>(); }

}  // namespace voice
