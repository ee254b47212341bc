// The readers' round trips under a seeded random run (the libFuzzer targets do the same with
// clang): what a reader accepts is written back and read again to the same values. Also the
// corpora kept for the libFuzzer targets hold what the program writes.
#include "tests/fuzz/RoundTripFuzz.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using roundtrip::Reader;

const Reader Readers[] = {Reader::RoutineFile, Reader::VoiceFile, Reader::MoveCode, Reader::RoutineCode};

TEST(RoundTripFuzz, SeedsAndCorporaComeBackAsTheyWere) {
    for (Reader reader : Readers) {
        for (const QByteArray& seed : roundtrip::Seeds(reader))
            EXPECT_EQ(roundtrip::OneInput(reader, seed), QString()) << roundtrip::ReaderName(reader) << ": " << seed.constData();
        const QDir corpus(QStringLiteral(VQ_SOURCE_DATA_DIR "/../tests/fuzz/corpus/") + QLatin1String(roundtrip::ReaderName(reader)));
        const QStringList files = corpus.entryList(QDir::Files);
        EXPECT_FALSE(files.isEmpty()) << "no corpus for " << roundtrip::ReaderName(reader);
        for (const QString& name : files) {
            QFile f(corpus.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(roundtrip::OneInput(reader, f.readAll()), QString()) << qPrintable(f.fileName());
        }
    }
}

// The three faults found by hand: a short alias, an escape of a C1 byte, start formation 000.
TEST(RoundTripFuzz, KnownBreaksStayMended) {
    const QByteArray head = "VELQUORIN VOICE FILE/126/Caller         /03/07/2026/";
    for (const QByteArray& text : {head + "#0012<a><ab>\r\n", head + "%<\\80\\9F\\81>\r\n", head + "#0012<\\85>\r\n"})
        EXPECT_EQ(roundtrip::OneInput(Reader::VoiceFile, text), QString()) << text.constData();
    EXPECT_EQ(roundtrip::OneInput(Reader::MoveCode, "000X100004700Y1111008C+4008Z"), QString());
}

TEST(RoundTripFuzz, SeededRandomRunKeepsReadersAndWritersInStep) {
    std::mt19937 rng(20261215u);
    for (Reader reader : Readers) {
        const std::vector<QByteArray> seeds = roundtrip::Seeds(reader);
        for (int i = 0; i < 20000; ++i) {
            const QByteArray input = roundtrip::Mutate(seeds[size_t(i) % seeds.size()], rng);
            const QString broken = roundtrip::OneInput(reader, input);
            ASSERT_TRUE(broken.isEmpty()) << roundtrip::ReaderName(reader) << ": " << qPrintable(broken) << " on: "
                                          << input.left(300).toPercentEncoding(" #%$<>[]{}/").constData();
        }
    }
}

}  // namespace
