// Round-trip fuzz bodies for the readers of stored and exchanged texts: routine files (.vml),
// voice files (.vvf), move codes (column Move) and routine codes (column Code). What a reader
// accepts, its writer must write, and reading that again must give the same values: reader and
// writer accept the same language. A refusal must carry a reason.
//
// Used by the seeded random run of the exchange tests and by the libFuzzer targets (clang, see
// tests/CMakeLists.txt; corpora in tests/fuzz/corpus/<target>).
#pragma once

#include <QByteArray>
#include <QString>

#include <random>
#include <vector>

namespace roundtrip {

enum class Reader { RoutineFile, VoiceFile, MoveCode, RoutineCode };

// The folder name of a reader's corpus and the name of its libFuzzer target's reader.
const char* ReaderName(Reader reader);

// Runs one input (the file's or the column's bytes) through the reader and, when it is accepted,
// through the writer and the reader again. Returns a description of a broken rule, empty when
// reader and writer agreed.
QString OneInput(Reader reader, const QByteArray& bytes);

// Inputs the program really writes, to start mutations from (the corpora hold the same).
std::vector<QByteArray> Seeds(Reader reader);

// A damaged copy: cuts, replaced, inserted and repeated bytes, drawn from the format's alphabet.
QByteArray Mutate(QByteArray s, std::mt19937& rng);

}  // namespace roundtrip
