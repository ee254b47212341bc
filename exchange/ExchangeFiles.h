// The exchange files as plain functions on values: routine files (.vml) and voice files (.vvf),
// their Windows-1252 bytes, and the default file name made from the exporter's name.
//
// Both files are one line of text ended by CR LF: a fixed header and records back to back. The
// readers refuse a damaged or hostile file as a whole, with the reason and the character where
// reading stopped, so that an import stores either every entry it was given or nothing.
//
// Voice file texts carry an escape: "\" + two hex digits stands for a marker character, a comma,
// "*", "\", a control character or the second of two blanks, so every alias, phrase and voice
// module comes back exactly as it was written. Files written without such characters read as
// before (a "*" still reads as a comma).
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace exchange {

inline constexpr int ExchangeVersion = 126;
// No exchange file of this system comes near this size; a larger file is refused unread.
inline constexpr qint64 MaxExchangeFileBytes = 4 * 1024 * 1024;
inline constexpr int MaxAliasLength = 50;
inline constexpr int MaxPhraseLength = 250;
inline constexpr int MaxModuleLength = 21 + 250;

// ---- Windows-1252 -------------------------------------------------------------------------------
// Bytes to text; every byte has a character (the five unassigned ones keep their code).
QString FromAnsi(const QByteArray& bytes);
// The text of an exchange file as read from disk: the system's ANSI code page, or UTF-8 when the
// file begins with the UTF-8 byte-order mark (a text editor saved it so); the mark is no part of
// the text.
QString FileText(const QByteArray& bytes);
// Text to bytes; nothing when a character has no Windows-1252 byte.
std::optional<QByteArray> ToAnsi(const QString& text);

// ---- Shared pieces ----------------------------------------------------------------------------------
// The text blank-padded or cut to width characters.
QString Fixed(const QString& text, int width);
// "mm/dd/yyyy".
QString ExportDate(const QDate& date);
// The exporter's name made safe as a file name: no path separators, no "..", no control
// characters or characters a file name may not hold; blanks at the ends removed. Empty when
// nothing is left.
QString SafeFileName(const QString& userName);

// Program and type names by code (blanks-free; empty for a code without a name).
QString ProgramName(int code);
QString TypeName(int code);
// A line of the routine list: kind (3), blank, program (5), type (12), name (25).
QString RoutineListLine(bool rectangle, int program, int type, const QString& name);

// ---- Routine files ----------------------------------------------------------------------------------
struct RoutineFileEntry {
    bool rectangle = false;
    int program = 0;     // CGroup, 0..8
    int type = 0;        // MGroup, 0..8
    QString name;        // trimmed when read
    QString code;        // RoutineCode
    int position = 0;    // read: the character of the text after the entry's "%/" (1-based)
};

// The most steps a routine may hold, as the floor's list takes them (its line 0, the arrangement
// line and the closing line come on top): 193 on the square, 119 on the rectangle.
int MaxRoutineSteps(bool rectangle);
// Why a routine's code cannot be imported for its length; empty when it fits.
QString RoutineLengthRefusal(const QString& code, bool rectangle);

QString RoutineFileHeader(const QString& userName, const QDate& date);
// The entry as it is written, or nothing (and the reason) when the file cannot carry it.
std::optional<QString> RoutineEntryText(const RoutineFileEntry& entry, QString* why);

struct RoutineFileReading {
    bool ok = false;
    QString error;          // why the file was refused, in words for the user
    int errorPosition = 0;  // the character of the line where reading stopped
    int version = 0;        // the exporter's version (also set when refused as newer)
    bool newer = false;     // refused because it comes from a newer version
    QString userText;       // characters 27 to 51, trimmed
    QList<RoutineFileEntry> entries;
};
// Reads a routine file's text (the decoded bytes; lines end in CR LF or LF). Every entry is
// checked: kind, program and type digits, a name without control characters, and a RoutineCode
// that reads without fault and holds no more steps than a routine may.
RoutineFileReading ReadRoutineFile(const QString& text);

// ---- Voice files ------------------------------------------------------------------------------------
struct VoiceAlias {
    QChar marker;   // '<' English, '[' German, '{' German with the German spoken name in use
    QString text;
};
struct VoiceCallEntry {
    int callID = 0;
    QList<VoiceAlias> aliases;
};
struct VoiceFileData {
    QList<VoiceCallEntry> calls;
    QStringList phrases;
    QStringList modules;   // whole records: five 4-character command ids, "#", the text
};

QString VoiceFileHeader(const QString& userName, const QDate& date);
// The whole line (without CR LF): header, alias, patter and module sections. A call's entry is
// written only when it has an alias.
QString WriteVoiceFile(const QString& header, const VoiceFileData& data);

// Whether a voice module record holds five command ids (4 digits, or 4 blanks for none) and "#"
// at character 21.
bool ValidVoiceModule(const QString& record);

struct VoiceFileReading {
    bool ok = false;
    QString error;
    int errorPosition = 0;
    VoiceFileData data;
};
VoiceFileReading ReadVoiceFile(const QString& text);

// A path's file name is the shipped voice file's, in any letter case.
bool IsShippedVoiceFile(const QString& path);

}  // namespace exchange
