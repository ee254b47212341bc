// ExFrame: the window "EXPORT/IMPORT". Routines go to a routine file and come from one or from
// another database of this program; voice aliases, patter phrases and voice modules go to a voice
// file, come from one, or are removed.
//
// The window gathers the choices and shows the results: the file formats are in
// exchange/ExchangeFiles, the database work in exchange/ExchangeStore. Files are read and written
// through the files port (a written file replaces the old one only when it is complete), chosen
// through the file-dialog port.
#pragma once

#include "exchange/ExchangeFiles.h"
#include "exchange/ExchangeStore.h"
#include "platform/db/Connection.h"
#include "platform/ui/Controls.h"

#include <QPointF>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>

// What the export/import window asks of the program around it (answered by the window owner's
// wiring).
class ExFrameHost {
public:
    virtual ~ExFrameHost() = default;

    // The main frame's top-left corner (twips), while it exists.
    virtual std::optional<QPointF> MainFrameCorner() = 0;
    // The message box: its default size, the longest text its input box takes, the caption of its
    // No button.
    virtual void MessageBoxDefaultSize() = 0;
    virtual void SetMessageInputLength(int length) = 0;
    virtual void SetMessageNoCaption(const QString& caption) = 0;
    // The help viewer shows a topic.
    virtual void ShowHelp(int16_t HelpID) = 0;
    // A write to the database failed: the user hears it through the start window's report.
    virtual void ReportUnstored(const QString& what, const QString& reason) = 0;
    // The routines of the database changed: the routines editor lists them again when it is open.
    virtual void RoutinesChanged() = 0;
    // Closing unloads the window (deleted once its own event has ended).
    virtual void Unload() = 0;
};

class ExFrame : public platform::ui::Form {
public:
    explicit ExFrame(ExFrameHost& host);
    ~ExFrame() override;

    using Label = platform::ui::Label;
    template <class T> using Array = platform::ui::ControlArray<T>;

    // ---- The window -------------------------------------------------------------------------------
    void onFormLoad();
    void onFormQueryUnload();
    void onExOptClick(int16_t index);
    void onCmdButClick(int16_t index);
    void onHLabClick(int16_t index);
    void ExReset();
    void GetUName();
    // The user name stored for exported files, read (false under another program's lock), then
    // shown or asked for.
    struct StoredUName {
        QString text;
        bool exists = false;
    };
    bool ReadUName(StoredUName& out);
    void AskUName(const StoredUName& stored);
    void SaveFile(const QString& text, int16_t kind);
    // The folder an export is offered in: the program folder's "Modules", made when missing, or
    // the user's data folder's when the program folder may not be written.
    QString SaveFolder();

    // ---- Routine files ------------------------------------------------------------------------------
    void LoadMods(int16_t unused);
    void ModExport();
    void ModImport();
    void ModSave();

    // ---- Another database -------------------------------------------------------------------------
    void DatImport();
    void ModLoad();

    // ---- Voice files ----------------------------------------------------------------------------------
    void VoiceExport();
    void VoiceImport();
    void VoiceRemove();

    int16_t SourceVersion = exchange::ExchangeVersion;
    int16_t Mode = 6;   // the selected ExOpt

    // ---- Controls ---------------------------------------------------------------------------------------
    Array<Label> Lab{*this};
    Label UserLab{*this};
    Array<Label> HLab{*this};
    Array<platform::ui::OptionButton> ExOpt{*this};
    platform::ui::Frame ModFrame{*this};
    platform::ui::ListBox ModList{ModFrame};
    Label ModHint{ModFrame};
    platform::ui::Frame VFrame{*this};
    Label Label1{VFrame};
    Label Label2{VFrame};
    Label Label3{VFrame};
    Label Label4{VFrame};
    platform::ui::Frame OFrame{*this};
    Label OHead{OFrame};
    Array<platform::ui::OptionButton> SelOpt{OFrame};
    Array<platform::ui::CheckBox> ACheck{OFrame};
    Array<platform::ui::CheckBox> PCheck{OFrame};
    Array<platform::ui::CheckBox> MCheck{OFrame};
    Label KeepLab{OFrame};
    Array<platform::ui::CommandButton> CmdBut{*this};

private:
    // What a long routine import shows while it runs; the routines editor's list after an import.
    exchange::Progress importProgress();
    void routinesChanged();
    void closeSource();
    void closeWindow();
    void selectIdle();
    // Asks for an exchange file and reads it as text; nothing (the user gave up, or the file
    // could not be read, which is told and resets the window) when there is none.
    std::optional<QString> openExchangeFile(const QString& title, const QString& filter);
    // "Could not read file." with the reason and the place; the window is reset.
    void refuseFile(const QString& reason, int position);

    bool quiet_ = false;
    // The routines of a read routine file, by the position the list's item data holds.
    std::map<int, exchange::RoutineFileEntry> fileEntries_;
    platform::ConnectionPtr source_;
    ExFrameHost& host_;
};
