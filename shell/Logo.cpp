#include "shell/Logo.h"

#include "platform/db/ConnectString.h"

Logo::Logo() { setWindowTitle("Velquorin"); }

std::vector<platform::TableCursor*> Logo::cursors() {
    std::vector<platform::TableCursor*> all = {&OptData, &FmGData, &FmData,    &ClGData,   &ClData,
                                               &MvData,  &FdData,  &MdGData,   &MdData,    &BackData,
                                               &ChData,  &HexFmData, &HexMvData, &HexMdData, &PrtData};
    all.insert(all.end(), extraCursors_.begin(), extraCursors_.end());
    return all;
}

void Logo::addBoundCursor(platform::TableCursor* cursor) {
    extraCursors_.push_back(cursor);
    if (connection_) cursor->setConnection(connection_);
}

bool Logo::OpenDatabase(const QString& path, QString* error) {
    auto conn = platform::Connection::open(path, platform::databaseConnectString(), error);
    if (!conn) return false;
    DatabasePath = path;
    BindCursors(conn);
    return true;
}

void Logo::BindCursors(const platform::ConnectionPtr& conn) {
    connection_ = conn;
    for (platform::TableCursor* c : cursors()) {
        c->setConnection(conn);
        c->Refresh();
    }
}

void Logo::CloseCursors() {
    for (platform::TableCursor* c : cursors()) c->close();
    connection_.reset();
}
