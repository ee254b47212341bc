// The run of the installation wizard without its windows: start (search and plan), continue
// (check, migrate, replace, report) and abort. Questions go through ask; the window shows the
// state, the progress and the report.
#pragma once

#include "installer/FileSteps.h"
#include "installer/Search.h"
#include "platform/link/ProgramLock.h"

#include <QString>

namespace installer {

class Wizard {
public:
    enum class Outcome {
        Waiting,       // the wizard window shows the plan and waits for Yes or No
        Ended,         // the program ends
        Troubleshoot,  // the troubleshooting window shows report and waits
    };

    explicit Wizard(const Places& places, Ask ask);

    WizardState s;
    QString report;           // the installation report of the troubleshooting window
    QString closingText;      // the last message shown
    bool migrated = false;    // the user's data were taken over
    Progress progress;        // told while files are copied, backed up and the data taken over

    Outcome start();                    // mode 0
    Outcome proceed(bool keepCustom);   // mode 1: the window's Yes
    Outcome abort();                    // mode 2: either No
    bool downgrade() const { return isDowngrade(s); }

private:
    bool notFound();  // false: the user ended the wizard
    Outcome freshPath();
    QString oldDatabaseTrouble();   // empty when the old database is free, else why it is not
    ReplaceInput replaceInput(const QString& source, const QString& newDatabase);
    // A run cut off earlier in place: rolled back, or completed and told. False when the wizard
    // ends here (*outcome says how).
    bool settleInterruptedRun(const QString& place, Outcome* outcome);
    // Asks until no program of the installation runs and this installer holds the installation;
    // false when the user gave up (the report says why).
    bool programsClosed();
    Outcome notReplaced(const QStringList& running);
    Outcome cancelled();   // the user gave up while the database was in use: nothing was changed
    void tell(const QString& what, qint64 done = 0, qint64 total = 0);

    Ask ask_;
    platform::link::ProgramLock installing_;   // this installer's hold on DestLoc
    bool replaceAgreed_ = false;   // the user agreed that the installed database is replaced
};

}  // namespace installer
