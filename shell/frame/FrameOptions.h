// The main frame's stored settings and database operations: the option writers (table Options),
// the top-bar offset, and the File menu's backup copy and database switch.
#pragma once

#include "shell/frame/FramePorts.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace frame {

class Options {
public:
    explicit Options(const Port& port) : port_(port) {}

    // Option writers: only after start-up has finished, only rows that exist.
    void ValSave(int16_t OptID, const QVariant& value);
    void TxtSave(int16_t OptID, const QString& text);
    // Stores the top-bar offset (key 29) the caller confirmed.
    void StoreTopBar(int offset);

    // File menu: a backup copy of the database, and a switch to another database file.
    void MakeBackup();
    void onMenOpenClick();

private:
    void save(int16_t OptID, const char* column, const QVariant& value);
    const Port& port_;
};

// What a stored option is, in the caller's words, for the message that it could not be stored.
QString OptionWhat(int16_t OptID, const char* column);

}  // namespace frame
