#include "tests/common/TestSupport.h"

#include "platform/db/ConnectString.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/database/BaseBuilder.h"

QString sourceDataDir() { return QStringLiteral(VQ_SOURCE_DATA_DIR); }

FixtureBase::FixtureBase(const QMap<QString, QString>& rowFiles) {
    path_ = dir_.filePath("Callbase.dat");
    shell::BaseText text;
    if (!shell::readBaseText(sourceDataDir(), &text, &error_)) return;
    for (auto it = rowFiles.begin(); it != rowFiles.end(); ++it) {
        if (it.value().isEmpty()) text.rows.remove(it.key());
        else text.rows.insert(it.key(), it.value());
    }
    ok_ = shell::buildDatabase(text, path_, platform::databaseConnectString(), &error_);
}

platform::ConnectionPtr FixtureBase::connect(QString* error) const {
    return platform::Connection::open(path_, platform::databaseConnectString(), error);
}

bool openProgramOn(const FixtureBase& base) {
    forms().reset();
    Started = 0;
    CancelFlag = 0;
    return forms().logo().OpenDatabase(base.path());
}
