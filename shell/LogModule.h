// File helpers of the main program: a name check with an existence test, a file opener with its
// own error dialogue, the error dialogue itself, and the program folder everything is relative to.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class QFile;

namespace LogModule {

// The folder of the executable; tests point it at a folder of their own.
QString ProgramFolder();
void setProgramFolder(const QString& folder);  // empty: back to the executable's folder
// A path as the program reads it: a name without folder is a file of the program folder.
QString resolve(const QString& path);

// A name with ; < = > ? [ ] * or a blank.
bool isIllegalFileName(const QString& name);

// Sets FileExists 0, then -1 when test is set and the file exists. Returns the error raised:
// 64 for an illegal name, else 0. Mode and record length are not used.
int FileCheck(const QString& name, int16_t mode = 0, int16_t recordLength = 0, int16_t test = -1);

enum FileMode : int16_t { Output = 1, Input = 2, Append = 3, Random = 4, Binary = 5 };
// Opens a file and returns its number, 0 when nothing was opened (the user gave up, the mode is
// unknown, or the error has no text). Never raises an error to the caller.
int16_t OpenFile(const QString& path, int16_t mode, int16_t recordLength = 0, int16_t ask = 0);
// The error dialogue: 0 retry, 1 go on, 2 give up, 3 not handled.
int16_t FileError(int16_t errorNumber);

QFile* file(int16_t number);   // nullptr for a number that is not open
void CloseFile(int16_t number);
void CloseAll();

// Writes a whole file so that it is either completely replaced or left as it was.
bool WriteWholeFile(const QString& path, const QByteArray& content);

// A system message box (title, text, buttons). Answers: OK 1, Cancel 2, Abort 3, Retry 4,
// Ignore 5. While a MessageScript is installed it records the box (code = title) and answers
// from the script instead.
enum class BoxButtons { Ok, OkCancel, RetryCancel };
int systemBox(const QString& title, const QString& text, BoxButtons buttons);

}  // namespace LogModule
