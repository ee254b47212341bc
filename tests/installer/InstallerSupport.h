// Temporary installation trees for the installer's tests: a release folder, a home folder with
// the user's place, a system place, and old databases of several versions built from text.
#pragma once

#include "installer/FilePort.h"
#include "installer/Search.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

namespace installer::test {

// Builds a database of an older version from its own schema text and rows (version 105, 120, 125;
// 126 is the shipped schema), with a custom call 650 and its moves, a custom formation 361, a
// form group 51, two routines, aliases and phrases as that version could hold them.
void buildOldDatabase(int version, const QString& path);

// A copy of the shipped database with a few rows of each table (Options whole): the same schema
// and version, for the runs a test repeats many times.
void buildSmallShippedDatabase(const QString& path);

// While it lives, every database this process opens or makes is keyed with `rounds` rounds of key
// derivation instead of the program's many (the cost of each open, which a test that runs the
// installer many times pays many times over). Made from a connection on a database of the usual
// keying; `from` is exported, with the few rounds, to `to` as the first fixture of that keying.
class FewKeyRounds {
public:
    FewKeyRounds(const QString& from, const QString& to, int rounds);
    ~FewKeyRounds();

private:
    void start(const QString& from, const QString& to, int rounds);
    QString restore_;
};

// The files the user had, path -> bytes.
QMap<QString, QByteArray> snapshot(const QString& folder);

class Tree {
public:
    Tree();
    ~Tree();
    QString root() const { return dir_.path(); }
    QString home() const;
    QString release() const;
    Places places() const;
    // The new release: programs, the shipped database (its version as given; a copy of
    // shippedDb when given), the note.
    void makeRelease(int newVersion = 126, const QString& shippedDb = {});
    // An installation of the given version in folder: programs with their own bytes and the
    // database (a copy of oldDb when given, which must be of that version).
    void makeInstallation(const QString& folder, int version, const QString& oldDb = {});

private:
    QTemporaryDir dir_;
    QByteArray oldHome_, oldDataHome_, oldTemp_;
};

// Answers of the installer's questions by code (6 Yes when not listed), recording each.
struct Answers {
    QMap<QString, QList<int>> byCode;
    QList<QPair<QString, QString>> asked;  // code, text
    int operator()(const QString& text, const QString& code);
    QStringList codes() const;
};

platform::ConnectionPtr openDb(const QString& path, bool readOnly);

// Reads one value of the database at path.
QString value(const QString& dbPath, const QString& sql);

}  // namespace installer::test
