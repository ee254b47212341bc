// libFuzzer entry for one reader's round trip (built with clang only, see tests/CMakeLists.txt):
// the target fuzz_<reader> is this file compiled with VQ_FUZZ_READER set to the reader. A short
// run of every target: scripts/fuzz (see the README).
#include "tests/fuzz/RoundTripFuzz.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString broken = roundtrip::OneInput(roundtrip::Reader::VQ_FUZZ_READER, bytes);
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "%s\n", broken.toUtf8().constData());
        std::abort();
    }
    return 0;
}
