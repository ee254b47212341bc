// The help viewer: the topics of table Help (a list indented by level, the chosen topic's title
// and text), their editing in maintenance mode, and the start-up failure report.
#pragma once

#include "platform/db/TableCursor.h"
#include "platform/ui/Controls.h"

#include <QPoint>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

// What the help viewer asks of the program around it (answered by the window owner's wiring).
class HelpHost {
public:
    virtual ~HelpHost() = default;
    // The main frame's position on the screen (pixels), while it exists.
    virtual std::optional<QPoint> MainFramePosition() = 0;
    virtual bool MainFrameShown() = 0;
    // The main frame's end of the program.
    virtual void EndProgram() = 0;
    // The message box's place and size (twips).
    virtual QRectF MessageBoxPlace() = 0;
    // A write to the database failed: the user hears it through the start window's report.
    virtual void ReportUnstored(const QString& what, const QString& reason) = 0;
};

class HelpFrame : public platform::ui::Form {
public:
    explicit HelpFrame(HelpHost& host);
    ~HelpFrame() override;

    // Shows a topic; a topic that does not exist shows topic 110 (the list selection stays).
    void ShowHelp(int16_t HelpID);
    // Rebuilds the topic list, then shows topic 1.
    void ListHelp();
    void CheckScreen();
    // Shows the start-up failure report with its text; closing the viewer then ends the program.
    void ShowFailureReport(const QString& report);
    bool failureReportShown() const { return failureShown_; }

    // Reveals the maintenance controls while MaintenanceMode is on (switching it off hides
    // nothing: what was revealed stays).
    void ApplyMaintenanceMode();

    // The list text of a topic row: the title, indented by three blanks per level above 1; empty
    // for a row without a title or with a level outside 0..3.
    static QString ListText(const QString& title, const QVariant& index);
    // All topics as one text (the maintenance Compile command).
    QString CompileText();
    // The viewer's first text: the guide for a database that cannot be opened.
    static QString TroubleshootingGuide();

    // ---- event handlers ----
    void onFormLoad();
    void onHListClick();
    void onHTextClick();
    void onCloseButClick();
    void onFormQueryUnload(int& cancel);
    void onCopyButClick();
    void onRefButClick();
    void onCompButClick();
    void onHelpDataError();
    void onHelpDataReposition();

    // Ends the program (closing the failure report). Until the main frame's end of the program
    // exists, it quits the event loop; tests replace it.
    std::function<void()> endProgram;

    // The window's own cursor on table Help, bound with the shared cursors.
    platform::TableCursor HelpData{QStringLiteral("Help")};

    // ---- controls ----
    platform::ui::ListBox HList{*this};
    platform::ui::Label HTitle{*this};
    platform::ui::TextBox HText{*this, true};
    platform::ui::CommandButton CloseBut{*this};
    platform::ui::CommandButton CopyBut{*this};
    // The record navigator of HelpData: its caption and first / previous / next / last.
    platform::ui::Frame HelpDataNav{*this};
    platform::ui::Label HelpDataCaption{HelpDataNav};
    platform::ui::ControlArray<platform::ui::CommandButton> HelpDataMove{HelpDataNav};
    platform::ui::ControlArray<platform::ui::TextBox> CText{*this};
    platform::ui::CommandButton RefBut{*this};
    platform::ui::CommandButton CompBut{*this};
    platform::ui::Frame ErrFrame{*this};
    platform::ui::PictureBox ErrPicture{ErrFrame};
    platform::ui::TextBox EText{ErrFrame, true};

    // Client height of the window at its normal size: below it lie the navigator and the
    // maintenance controls (the full-help command of maintenance mode makes it taller).
    static constexpr double NormalHeight = 8600;

private:
    void showRow();  // the current row of HelpData into the bound fields
    HelpHost& host_;
    bool failureShown_ = false;
};
