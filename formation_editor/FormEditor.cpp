#include "formation_editor/FormEditor.h"

#include "engine/Symbols.h"

#include "formation_editor/FormationRow.h"
#include "formation_editor/GroupList.h"
#include "formation_editor/MirrorDefinition.h"
#include "platform/ui/Units.h"
#include "shell/Globals.h"
#include "platform/ui/MessageBox.h"
#include "shell/database/Tables.h"
#include "shell/database/BusyRead.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

using formeditor::FloorIcon;

namespace {

platform::Connection& db() { return *tables().connection(); }

const uint32_t Grey = 0xE0E0E0;           // the rectangle's Hd box
const uint32_t ArrBoxColour = 0xF0F0F0;   // the rectangle's arrangement boxes

const char* const GroupCaptions[2][13] = {
    {"Hd.", "Sd.", "Ct.", "End", "Ct. 2", "End 2", "Inf.", "Outf.", "Bx", "Bl", "Cpl. 1", "Cpl. 2", ""},
    {"Hd", "Sd", "Ct", "End", "vCt", "vEnd", "Inf", "Outf", "Bx", "Bl", "Cpl 1", "Cpl 2", "Cpl 3"},
};
const char* const GroupTips[13] = {"HEADS ACTIVE", "SIDES ACTIVE", "CENTERS ACTIVE", "ENDS ACTIVE", "VERYCENTERS ACTIVE",
                                   "VERY ENDS ACTIVE", "INFACERS ACTIVE", "OUTFACERS ACTIVE", "BEAUX ACTIVE",
                                   "BELLES ACTIVE", "COUPLE #1 ACTIVE", "COUPLE #2 ACTIVE", "COUPLE #3 ACTIVE"};
const char* const ActBoxTips[12] = {"ENTER NUMERALS FOR HEADS", "ENTER NUMERALS FOR SIDES", "ENTER NUMERALS FOR CENTERS",
                                    "ENTER NUMERALS FOR ENDS", "ENTER NUMERALS FOR VERY CENTERS",
                                    "ENTER NUMERALS FOR VERY ENDS", "ENTER NUMERALS FOR INFACERS",
                                    "ENTER NUMERALS FOR OUTFACERS", "ENTER NUMERALS FOR BEAUX", "ENTER NUMERALS FOR BELLES",
                                    "ENTER NUMERALS FOR PAIR 1", "ENTER NUMERALS FOR PAIR 2"};
const int ActBoxLength[2][10] = {{2, 2, 3, 3, 1, 1, 4, 4, 2, 2}, {4, 2, 4, 4, 2, 2, 4, 4, 3, 3}};
const char* const OutTips[4] = {"ENTER ARRANGEMENTS FOR ALLEMANDE LEFT", "ENTER ARRANGEMENTS FOR SWING",
                                "ENTER ARRANGEMENTS FOR SWING/PROMENADE", "ENTER ARRANGEMENTS FOR HOME ROUTINE"};

struct ButtonText {
    const char* caption;
    const char* tip;
};
const ButtonText Buttons_[9] = {
    {"Index", "CHANGE POSITION IN LIST"}, {"Edit", "EDIT EXISTING FORMATION"}, {"New", "CREATE NEW FORMATION"},
    {"Finish", "SAVE CHANGES (2)"},       {"Delete", "DELETE FORMATION"},      {"Save", "SAVE CHANGES (1)"},
    {"Cancel", "EXIT WITHOUT CHANGES"},   {"Show", "SHOW FORMATION GROUPS"},   {"Close", "CLOSE LIST"},
};

// The height a wrapped text needs in a label of the given width.
double wrappedHeight(platform::ui::Label& l, const QString& text, double width) {
    const QFontMetrics fm(l.widget()->font());
    const int px = platform::ui::Twips::toPixelsX(width) - 4;
    const int h = fm.boundingRect(QRect(0, 0, std::max(1, px), 10000), Qt::TextWordWrap, text).height();
    return platform::ui::Twips::fromPixelsY(h + 3);
}

}  // namespace

FormEditor::FormEditor(const formeditor::FormTraits& t) : platform::ui::Form(nullptr, platform::ui::TypeFace::Narrow), traits(t) {
    setObjectName(rectangle() ? QStringLiteral("HexForm") : QStringLiteral("FormEditor"));
    layOut();
    wire();
}

FormEditor::~FormEditor() = default;

// ---- Layout ---------------------------------------------------------------------------------------

void FormEditor::layOut() {
    const bool rect = rectangle();
    Move(0, 0, rect ? 12225 : 12000, rect ? 8640 : 9000);
    int labels = 30;   // the step texts and captions; Lab(20) is the rectangle's id
    // A step text stacked below the last one in a column; returns the next free top.
    auto text = [this, &labels](const QString& caption, double left, double top, double width, bool bold = false) {
        Label& l = Lab(labels++);
        l.setCaption(caption);
        l.setWordWrap(true);
        l.setBackStyle(0);
        l.setFontBold(bold);
        l.setFontSize(7.5);   // the guide texts are long: the dense panels' small type
        const double h = wrappedHeight(l, caption, width);
        l.Move(left, top, width, h);
        return top + h;
    };
    // A row of column heads, one over each box of a row.
    auto heads = [this, &labels](std::initializer_list<const char*> captions, double left, double top, double step, double width) {
        int i = 0;
        for (const char* c : captions) {
            Label& l = Lab(labels++);
            l.setCaption(QString::fromLatin1(c));
            l.setBackStyle(0);
            l.setFontSize(7.5);
            l.setAlignment(2);
            l.Move(left + i++ * step, top, width, 220);
        }
        return top + 230;
    };
    auto box = [](TextBox& b, double left, double top, double width, int length, const char* tip = nullptr) {
        b.Move(left, top, width, 285);
        b.setMaxLength(length);
        if (tip) b.setToolTipText(QString::fromLatin1(tip));
    };
    auto flat = [](Label& l, const QString& caption, double left, double top, double width, const char* tip = nullptr) {
        l.setCaption(caption);
        l.setAlignment(2);
        l.setBorderStyle(1);
        l.setBackColor(formeditor::White);
        l.Move(left, top, width, 240);
        if (tip) l.setToolTipText(QString::fromLatin1(tip));
    };
    for (int i = 0; i <= 8; ++i) {
        CmdBut(i).setCaption(QString::fromLatin1(Buttons_[i].caption));
        CmdBut(i).setToolTipText(QString::fromLatin1(Buttons_[i].tip));
    }
    FormGroup.setStyle(2);
    FormGroup.setToolTipText(QStringLiteral("EXISTING FORMATION GROUP"));
    FormList.setStyle(2);
    FormList.setToolTipText(QStringLiteral("EXISTING FORMATION NAME"));
    GroupBox.setToolTipText(QStringLiteral("NEW GROUP"));
    GroupBox.setMaxLength(12);
    FormBox.setToolTipText(QStringLiteral("NEW NAME"));
    FormBox.setMaxLength(15);
    FindBox.setToolTipText(QStringLiteral("ENTER NUMBER (0 IF UNSURE)"));
    FindBox.setMaxLength(2);
    TList.setVisible(false);

    if (!rect) {
        // ---- GUIDE 1: steps 1..5 ----
        GFrame.setCaption(QStringLiteral("GUIDE 1"));
        GFrame.Move(45, 45, 3660, 8385);
        const double x = 130, w = 3480;
        double y = 260;
        y = text(QStringLiteral("FORMATION EDITOR"), x, y, w, true) + 20;
        y = text(QStringLiteral("STEP 1:  Select the formation you want to change or use as basis for a new formation. Choose 'Edit' or 'New' respectively."), x, y, w);
        y = text(QStringLiteral("For a new formation, select or enter a Group Name and enter a Formation Name."), x, y, w) + 40;
        const double step2 = y;
        const QString step2Text = QStringLiteral("STEP 2:  Place icon         at base point where sequence is supposed to begin (e.g. #1 Boy in a Square). Drag icon with mouse and dbl.click to change orientation.");
        y = text(step2Text, x, y, w);
        {
            // The sample icon (#1 boy, facing the caller) in the gap the text leaves for it.
            const Label& l = Lab(labels - 1);
            const double from = l.TextWidth(QStringLiteral("STEP 2:  Place icon "));
            const double gap = l.TextWidth(QStringLiteral("STEP 2:  Place icon         ")) - from;
            const double size = std::min(190.0, gap);   // one line of the text high
            HShell(0).Move(x + 30 + from + (gap - size) / 2, step2 + 5, size, size);
            HShell(0).setAutoRedraw(true);
            HShell(0).setBackColor(0xF0F0F0);
            HShell(0).setToolTipText(QStringLiteral("#1 BOY"));
            HShell(0).ZOrder(0);
            const int picture = formeditor::EditorIconPicture(1, 1, 0);
            if (engine::Symbols::HasPicture(picture))
                HShell(0).PaintPicture(engine::symbols().Img(picture), 0, 0, HShell(0).Width(), HShell(0).Height());
        }
        y = text(QStringLiteral("Place subsequent icons in a CCW loop, alter- nating boys and girls. Mirror icons will be placed automatically"), x, y, w) + 40;
        const double step3 = y;
        y = text(QStringLiteral("STEP 3:  Click                     to save the layout of the formation. Review all 6 possible arrange- ments from the 'State' panel. If the definition on 'State' panel does not match, change the digit in the marked box to the one that matches!"), x, y, w);
        CmdBut(5).Move(x + 700, step3 - 30, 700, 270);
        y = text(QStringLiteral("Program will work with whatever definition, but do not change after calls have been edited!"), x, y, w);
        y = heads({"1", "2", "3", "4", "5", "6"}, x + 60, y, 330, 300);
        for (int k = 1; k <= 6; ++k) box(ArrBox(k), x + 60 + (k - 1) * 330, y, 300, 1);
        y += 360;
        y = text(QStringLiteral("STEP 4:  Define partner relations by entering corresponding digits of 2 dancers for each pair (do not enter digits of mirror dancers)."), x, y, w);
        y = text(QStringLiteral("Where possible assign couples facing same direction or couples in mini waves."), x, y, w);
        y = text(QStringLiteral("Definition used to show partner affiliation (descriptive only) and for generic 'Face Partner'."), x, y, w);
        y = heads({"Pair 1", "Pair 2"}, x + 60, y, 560, 500);
        box(ActBox(19), x + 60, y, 500, 2, ActBoxTips[10]);
        box(ActBox(20), x + 620, y, 500, 2, ActBoxTips[11]);
        y += 360;
        y = text(QStringLiteral("STEP 5:  Identify the name of each group of dancers that can be addressed by the Caller and enter corresponding digits in the boxes below (do not enter digit of mirror dancer)."), x, y, w);
        y = heads({"Hd.", "Sd.", "Ct.", "End", "Ct. 2", "End 2"}, x + 60, y, 560, 500);
        for (int k = 9; k <= 14; ++k) box(ActBox(k), x + 60 + (k - 9) * 560, y, 500, ActBoxLength[0][k - 9], ActBoxTips[k - 9]);
        y += 330;
        y = heads({"Inf.", "Outf.", "Beaux", "Belles"}, x + 60, y, 560, 500);
        for (int k = 15; k <= 18; ++k) box(ActBox(k), x + 60 + (k - 15) * 560, y, 500, ActBoxLength[0][k - 9], ActBoxTips[k - 9]);
        HLab(2).setCaption(QStringLiteral("HELP"));
        HLab(2).setToolTipText(QStringLiteral("HELP"));
        HLab(2).Move(3150, 20, 500, 240);

        // ---- FORMATION: group, formation, name, description, buttons ----
        FFrame.setCaption(QStringLiteral("FORMATION"));
        FFrame.Move(3735, 45, 5445, 1590);
        FormGroup.Move(3835, 290, 1900, 315);
        FormList.Move(5790, 290, 2500, 315);
        IDLab.Move(8350, 320, 750, 240);
        GroupBox.Move(3835, 680, 1900, 300);
        FormBox.Move(5790, 680, 2500, 300);
        YCheck.setCaption(QStringLiteral("ASYM"));
        YCheck.setToolTipText(QStringLiteral("CHECK IF ASYMMETRIC"));
        YCheck.Move(8350, 690, 780, 270);
        NoteLab.setCaption(QStringLiteral("click"));
        NoteLab.setBackStyle(0);
        NoteLab.Move(3835, 1060, 450, 240);
        NoteBox.setToolTipText(QStringLiteral("DESCRIPTION"));
        NoteBox.setMaxLength(50);
        NoteBox.Move(4300, 1040, 1770, 500);
        const int formButtons[5] = {0, 1, 2, 4, 6};
        for (int i = 0; i < 5; ++i) CmdBut(formButtons[i]).Move(6150 + i * 600, 1120, 580, 300);

        SFrame.Move(3960, 1935, 5000, 5000);

        // ---- 2: step 6 ----
        OFrame.setCaption(QStringLiteral("2"));
        OFrame.Move(3735, 7200, 5460, 1230);
        text(QStringLiteral("STEP 6:  Enter digits for all arrangements where an 'OUT' is proper:"), 3835, 7420, 5260);
        heads({"AL", "SW", "SW+PR", "HOME"}, 3835, 7650, 1330, 1200);
        for (int k = 0; k < 4; ++k) box(OutBox(k), 3835 + k * 1330, 7870, 1200, 6, OutTips[k]);
        text(QStringLiteral("Numbers refer to box order in GUIDE 1. To show as Get-Outs, you must also program the calls for these situations."), 3835, 8170, 5300);

        // ---- STATE ----
        StFrame.setCaption(QStringLiteral("STATE"));
        StFrame.Move(9225, 45, 2775, 4875);
        const double sx = 9320;
        for (int k = 1; k <= 6; ++k) {
            const auto& a = formeditor::ArrangementLabelAt(traits, k);
            Label& n = Lab(labels++);
            n.setCaption(QString::number(k));
            n.setBackStyle(0);
            n.Move(sx + ((k - 1) % 2) * 1300, 290 + ((k - 1) / 2) * 290, 180, 240);
            flat(ArrLab(k), QString::fromLatin1(a.caption), sx + 180 + ((k - 1) % 2) * 1300, 290 + ((k - 1) / 2) * 290, 1050, a.tip);
            ArrLab(k).setTag(QString::fromLatin1(a.tag));
        }
        flat(FlipLab(0), QStringLiteral("Hor"), sx, 1200, 620, "VIEW NORMAL ORIENTATION");
        flat(FlipLab(1), QStringLiteral("Vert"), sx + 660, 1200, 620, "VIEW FLIPPED ORIENTATION");
        const char* const rot[4][2] = {{"Bs. In", " BOYS IN SEQUENCE"}, {"Bs. Out", "BOYS OUT OF SEQUENCE"},
                                       {"Gs. In", "GIRLS IN SEQUENCE"}, {"Gs. Out", "GIRLS OUT OF SEQUENCE"}};
        for (int k = 1; k <= 4; ++k) flat(RotLab(k), QString::fromLatin1(rot[k - 1][0]), sx + (k - 1) * 640, 1510, 610, rot[k - 1][1]);
        text(QStringLiteral("BOY 1"), sx, 1830, 600);
        text(QStringLiteral("GIRL 1"), sx, 2130, 600);
        for (int k = 1; k <= 4; ++k) {
            flat(BLab(k), QString::number(k), sx + 700 + (k - 1) * 470, 1810, 430, nullptr);
            BLab(k).setToolTipText(QStringLiteral("#1 BOY IN #%1 POSITION").arg(k));
            flat(GLab(k), QString::number(k), sx + 700 + (k - 1) * 470, 2110, 430, nullptr);
            GLab(k).setToolTipText(QStringLiteral("#1 GIRL IN #%1 POSITION").arg(k));
        }
        text(QStringLiteral("ACTIVES"), sx, 2440, 1200, true);
        for (int k = 9; k <= 20; ++k)
            flat(ActLab(k), QString::fromLatin1(GroupCaptions[0][k - 9]), sx + ((k - 9) % 3) * 870, 2690 + ((k - 9) / 3) * 270, 830,
                 GroupTips[k - 9]);
        text(QStringLiteral("AFFILIATION"), sx, 3800, 1500, true);
        text(QStringLiteral("HD.BS. w/ "), sx, 4060, 800);
        text(QStringLiteral("SD.BS. w/ "), sx, 4340, 800);
        const char* const aff[4] = {"Partn", "RH", "Opp", "Corn"};
        const char* const hdTips[4] = {"HD.BOYS WITH PARTNER", "HD.BOYS WITH RH LADY", "HD.BOYS WITH OPPOSITE", "HD.BOYS WITH CORNER"};
        const char* const sdTips[4] = {"SD.BOYS WITH PARTNER", "SD.BOYS WITH RH LADY", "SD.BOYS WITH OPPOSITE", "SD.BOYS WITH CORNER"};
        for (int k = 1; k <= 4; ++k) {
            flat(AHLab(k), QString::fromLatin1(aff[k - 1]), sx + 800 + (k - 1) * 470, 4040, 450, hdTips[k - 1]);
            flat(ASLab(k), QString::fromLatin1(aff[k - 1]), sx + 800 + (k - 1) * 470, 4320, 450, sdTips[k - 1]);
        }
        HLab(0).setCaption(QStringLiteral("?"));
        HLab(0).Move(11700, 20, 200, 240);

        // ---- 3: steps 7..9 ----
        XFrame.setCaption(QStringLiteral("3"));
        XFrame.Move(9225, 4950, 2760, 3480);
        double y3 = text(QStringLiteral("STEP 7:  You can define a search group for generic 'Turn' calls (see Help for this topic!)  -click 'Show' to list formations in group."), sx, 5180, 2580);
        box(FindBox, sx, y3, 450, 2);
        CmdBut(7).Move(sx + 550, y3 - 10, 700, 300);
        CmdBut(8).Move(sx + 1300, y3 - 10, 700, 300);
        y3 += 380;
        text(QStringLiteral("STEP 8:                    P          S"), sx, y3, 2580);
        PLab.Move(sx + 1350, y3, 350, 240);
        SLab.Move(sx + 2050, y3, 350, 240);
        PLab.ZOrder(0);   // over the STEP 8 text that leaves their gaps
        SLab.ZOrder(0);
        y3 = text(QStringLiteral("For asymmetric calling, select the definition that best defines the primary and secondary mirror planes in this formation:"), sx, y3 + 260, 2580);
        MirrList.setToolTipText(QStringLiteral("SELECT DEFINITION FOR ASYMMETRIC CALLING"));
        MirrList.Move(sx, y3, 2580, std::max(600.0, 7980 - y3));
        text(QStringLiteral("STEP 9: "), sx, 8080, 800);
        CmdBut(3).Move(sx + 800, 8050, 800, 300);
        HLab(1).setCaption(QStringLiteral("?"));
        HLab(1).setToolTipText(QStringLiteral("HELP"));
        HLab(1).Move(11700, 4960, 200, 240);
        TList.Move(9225 + 90, 4950 + 1485, 2580, 1900);
        MCheck.setVisible(false);
    } else {
        // ---- FORMATION with the steps ----
        GFrame.setCaption(QStringLiteral("FORMATION"));
        GFrame.Move(45, 45, 2010, 8430);
        const double x = 110, w = 1880;
        double y = 260;
        y = text(QStringLiteral("1) Select Formation"), x, y, w, true);
        FormGroup.Move(x, y, w, 315);
        FormList.Move(x, y + 350, w, 315);
        GroupBox.Move(x, y + 700, w, 300);
        FormBox.Move(x, y + 1030, w, 300);
        y += 1380;
        for (int i = 0; i < 3; ++i) CmdBut(i).Move(x + i * 630, y, 600, 300);
        CmdBut(4).Move(x, y + 330, 600, 300);
        CmdBut(6).Move(x + 630, y + 330, 600, 300);
        IDLab.Move(x + 1290, y + 360, 560, 240);
        y += 700;
        y = text(QStringLiteral("2) Place Icons"), x, y, w, true);
        y = text(QStringLiteral("3) Save Positions"), x, y, w, true);
        CmdBut(5).Move(x, y, 800, 300);
        y += 340;
        y = text(QStringLiteral("Set Arrangements"), x, y, w, true);
        for (int k = 1; k <= 8; ++k) box(ArrBox(k), x + ((k - 1) % 4) * 470, y + ((k - 1) / 4) * 320, 420, 1);
        y += 680;
        y = text(QStringLiteral("4) Define Partners"), x, y, w, true);
        y = heads({"Pair 1", "Pair 2", "Pair 3"}, x, y, 620, 600);
        for (int k = 19; k <= 24; ++k) box(ActBox(k), x + (k - 19) * 310, y, 290, 2);
        y += 360;
        y = text(QStringLiteral("5) Define Actives"), x, y, w, true);
        for (int k = 9; k <= 18; ++k) {
            const int c = (k - 9) % 4, r = (k - 9) / 4;
            text(QString::fromLatin1(GroupCaptions[1][k - 9]), x + c * 470, y + r * 560, 440);
            box(ActBox(k), x + c * 470, y + r * 560 + 230, 440, ActBoxLength[1][k - 9], ActBoxTips[k - 9]);
        }
        ActBox(9).setLocked(true);
        ActBox(9).setBackColor(Grey);

        SFrame.Move(2130, 60, 6500, 6536);

        // ---- steps 6..8 ----
        OFrame.Move(2100, 6650, 6560, 1830);
        double yo = text(QStringLiteral("6)  Enter digits for all arrangements where an 'OUT' is proper:"), 2200, 6750, 6300);
        yo = heads({"AL", "SW", "SW+PR", "HOME"}, 2200, yo, 1600, 1450);
        for (int k = 0; k < 4; ++k) box(OutBox(k), 2200 + k * 1600, yo, 1450, 8, OutTips[k]);
        yo += 360;
        text(QStringLiteral("7) Define search group for generic 'Turn' calls (optional)"), 2200, yo, 4200);
        box(FindBox, 6450, yo - 20, 450, 2);
        CmdBut(7).Move(6950, yo - 30, 700, 300);
        CmdBut(8).Move(7700, yo - 30, 700, 300);
        yo += 340;
        text(QStringLiteral("8) Save"), 2200, yo, 800);
        CmdBut(3).Move(3000, yo - 30, 800, 300);
        TList.Move(5175, 4600, 3200, 2000);

        // ---- FORMATION (the state panel) ----
        StFrame.setCaption(QStringLiteral("FORMATION"));
        StFrame.Move(8720, 45, 3400, 8430);
        const double sx = 8800;
        for (int k = 1; k <= 8; ++k) {
            const auto& a = formeditor::ArrangementLabelAt(traits, k);
            flat(ArrLab(k), QString::fromLatin1(a.caption), sx + ((k - 1) % 4) * 810, 290 + ((k - 1) / 4) * 280, 770, a.tip);
            ArrLab(k).setTag(QString::fromLatin1(a.tag));
        }
        flat(FlipLab(0), QStringLiteral("HOR"), sx, 930, 770, "NORMAL");
        flat(FlipLab(1), QStringLiteral("VERT"), sx + 810, 930, 770, "FLIPPED");
        MCheck.setCaption(QStringLiteral("Markers"));
        MCheck.Move(sx + 1700, 910, 1100, 270);
        text(QStringLiteral("ROTATION"), sx, 1250, 1500, true);
        text(QStringLiteral("BOYS                   GIRLS"), sx, 1490, 3200);
        for (int k = 1; k <= 8; ++k) {
            const auto& r = formeditor::RectangleRotationAt(k);
            flat(BRotLab(k), QString::fromLatin1(r.caption), sx, 1730 + (k - 1) * 260, 1550, r.boysTip);
            flat(GRotLab(k), QString::fromLatin1(r.caption), sx + 1620, 1730 + (k - 1) * 260, 1550, r.girlsTip);
            BRotLab(k).setTag(QString::fromLatin1(r.tag));
            GRotLab(k).setTag(QString::fromLatin1(r.tag));
        }
        text(QStringLiteral("BOY 1"), sx, 3880, 600);
        text(QStringLiteral("GIRL 1"), sx, 4170, 600);
        for (int k = 1; k <= 6; ++k) {
            flat(BLab(k), QString::number(k), sx + 650 + (k - 1) * 430, 3860, 400, nullptr);
            BLab(k).setToolTipText(QStringLiteral("#1 BOY IN #%1 POSITION").arg(k));
            flat(GLab(k), QString::number(k), sx + 650 + (k - 1) * 430, 4150, 400, nullptr);
            GLab(k).setToolTipText(QStringLiteral("#1 GIRL IN #%1 POSITION").arg(k));
        }
        text(QStringLiteral("ACTIVES"), sx, 4490, 1200, true);
        for (int k = 9; k <= 21; ++k)
            flat(ActLab(k), QString::fromLatin1(GroupCaptions[1][k - 9]), sx + ((k - 9) % 4) * 810, 4740 + ((k - 9) / 4) * 270, 770,
                 GroupTips[k - 9]);
        text(QStringLiteral("ID:"), sx, 5930, 400);
        Lab(20).setCaption(QString());
        Lab(20).setBackStyle(0);
        Lab(20).setFontBold(true);
        Lab(20).Move(sx + 420, 5930, 900, 240);
        for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{&NoteBox, &NoteLab, &YCheck, &MirrList, &PLab, &SLab, &XFrame, &FFrame})
            c->setVisible(false);
    }
    for (int n = 1; n <= traits.icons; ++n) Shell[n] = FloorIcon{};
    // Save stands inside the step-3 text: above it, so that a click reaches it.
    CmdBut(5).ZOrder(0);
}

void FormEditor::wire() {
    // Edit, New and the search group's list read the formations; a read refused because another
    // program holds the database is told once and changes nothing (the writes tell their own).
    CmdBut.on(&platform::ui::CommandButton::onClick, [this](int i) {
        if (i == 1 || i == 2 || i == 7) WatchedRead(QStringLiteral("The formation"), [this, i] { onCmdButClick(static_cast<int16_t>(i)); });
        else onCmdButClick(static_cast<int16_t>(i));
    });
    FormGroup.onClick = [this] { WatchedRead(QStringLiteral("The formation list"), [this] { onFormGroupClick(); }); };
    FormList.onClick = [this] { WatchedRead(QStringLiteral("The formation"), [this] { onFormListClick(); }); };
    MirrList.onClick = [this] { onMirrListClick(); };
    MCheck.onClick = [this] { onMCheckClick(); };
    ArrLab.on(&Label::onClick, [this](int k) { onArrLabClick(static_cast<int16_t>(k)); });
    FlipLab.on(&Label::onClick, [this](int k) { onFlipLabClick(static_cast<int16_t>(k)); });
    RotLab.on(&Label::onClick, [this](int k) { onRotLabClick(static_cast<int16_t>(k)); });
    BRotLab.on(&Label::onClick, [this](int k) { onBRotLabClick(static_cast<int16_t>(k)); });
    GRotLab.on(&Label::onClick, [this](int k) { onGRotLabClick(static_cast<int16_t>(k)); });
    BLab.on(&Label::onClick, [this](int k) { onBLabClick(static_cast<int16_t>(k)); });
    GLab.on(&Label::onClick, [this](int k) { onGLabClick(static_cast<int16_t>(k)); });
    ActLab.on(&Label::onClick, [this](int k) { onActLabClick(static_cast<int16_t>(k)); });
    HLab.on(&Label::onClick, [this](int k) { onHLabClick(static_cast<int16_t>(k)); });
    NoteLab.onClick = [this] { onNoteLabClick(); };
    // A click into a box or on ASYM marks the work unsaved while editing.
    for (TextBox* b : {&GroupBox, &FormBox, &NoteBox, &FindBox}) b->onClick = [this] { markUnsaved(); };
    ArrBox.on(&TextBox::onClick, [this](int) { markUnsaved(); });
    ActBox.on(&TextBox::onClick, [this](int) { markUnsaved(); });
    OutBox.on(&TextBox::onClick, [this](int) { markUnsaved(); });
    YCheck.onClick = [this] { markUnsaved(); };
    if (rectangle()) ActBox.on(&TextBox::onLostFocus, [this](int k) { onActBoxValidate(static_cast<int16_t>(k)); });
    SFrame.onMouseDown = [this](int button, int, double x, double y) { pressFloor(button, x, y); };
    SFrame.onMouseMove = [this](int button, int, double x, double y) {
        if (!dragging_ || !(button & 1)) return;
        Shell[dragging_].left = static_cast<int>(x / floorScaleX() - dragOffsetX_);
        Shell[dragging_].top = static_cast<int>(y / floorScaleY() - dragOffsetY_);
        drawFloor();
    };
    SFrame.onMouseUp = [this](int button, int, double x, double y) { releaseFloor(button, x, y); };
    SFrame.onDblClick = [this] {
        const int16_t n = static_cast<int16_t>(SFrame.Tag().toInt());
        if (n > 0) onShellDblClick(n);
    };
    SFrame.onPaint = [this] { drawFloor(); };
}

double FormEditor::floorScaleX() const { return SFrame.Width() / traits.floorWidth; }
double FormEditor::floorScaleY() const { return SFrame.Height() / traits.floorHeight; }

// ---- Set-up, modes and reset ---------------------------------------------------------------------------

void FormEditor::LoadForm() {
    FormsLoaded[rectangle() ? 6 : 5] = u'1';
    hide();
    Move(0, 0, rectangle() ? 12225 : 12000, rectangle() ? 8640 : 9000);
    Buttons(0);
    ResetState();
    FlipFlop(0);
    ListGroups(1);
}

void FormEditor::Buttons(int16_t mode) {
    const bool browse = mode == 0;
    FormList.setEnabled(browse);
    for (TextBox* b : {&GroupBox, &FormBox, &NoteBox}) b->setEnabled(!browse);
    if (browse) {
        for (TextBox* b : {&GroupBox, &FormBox}) {
            b->setText(QString());
            b->setTag(QString());
        }
    }
    for (int i : {0, 1, 2}) CmdBut(i).setEnabled(browse);
    for (int i : {3, 4, 6, 7, 8}) CmdBut(i).setEnabled(!browse);
    const int firstBox = rectangle() ? 10 : 9, lastBox = rectangle() ? 24 : 20;
    for (int k = firstBox; k <= lastBox; ++k) ActBox(k).setLocked(browse);
    for (int k = 0; k < 4; ++k) OutBox(k).setLocked(browse);
    FindBox.setLocked(browse);
    iconBorders(!browse);
    TList.setVisible(false);
    drawFloor();
}

void FormEditor::iconBorders(bool on) {
    for (int n = 1; n <= traits.icons; ++n) Shell[n].border = on;
}

void FormEditor::hideMirrorLines() {
    MLineVisible.fill(false);
}

void FormEditor::ResetState() {
    ShownArrangement = 1;
    ChArrLab(1, -1);
    BoyRotation = GirlRotation = 1;
    if (rectangle()) {
        for (int k = 1; k <= 8; ++k) {
            BRotLab(k).setBackColor(k == 1 ? formeditor::SelectedColour : formeditor::White);
            GRotLab(k).setBackColor(k == 1 ? formeditor::SelectedColour : formeditor::White);
        }
    } else {
        for (int k = 1; k <= 4; ++k) RotLab(k).setBackColor(k % 2 == 1 ? formeditor::SelectedColour : formeditor::White);
    }
    BoyPosition = GirlPosition = 1;
    for (int k = 1; k <= traits.positions; ++k) {
        BLab(k).setBackColor(k == 1 ? formeditor::SelectedColour : formeditor::White);
        GLab(k).setBackColor(k == 1 ? formeditor::SelectedColour : formeditor::White);
    }
    for (int k = 1; k <= traits.arrangements; ++k) {
        ArrBox(k).setText(QString());
        ArrBox(k).setEnabled(false);
        if (rectangle()) ArrBox(k).setBackColor(ArrBoxColour);
    }
    for (int k = 0; k < 4; ++k) {
        OutBox(k).setText(QString());
        OutBox(k).setLocked(true);
    }
    FindBox.setLocked(true);
    if (!rectangle())
        for (int k = 9; k <= 20; ++k) {
            ActLab(k).setBackColor(formeditor::UnavailableColour);
            ActLab(k).setTag(QString());
        }
    if (EditMode == 0) {
        if (!rectangle()) MirrList.setEnabled(false);
        iconBorders(false);
    }
}

void FormEditor::FlipFlop(int16_t n) {
    if (n != 0 && n != 1) return;
    Flipped = n == 1 ? -1 : 0;
    FlipLab(n).setBackColor(formeditor::SelectedColour);
    FlipLab(1 - n).setBackColor(formeditor::White);
}

// ---- Lists ---------------------------------------------------------------------------------------------

int16_t FormEditor::chosenFormID() const {
    const int i = FormList.ListIndex();
    return i < 0 ? 0 : static_cast<int16_t>(FormList.ItemData(i));
}

void FormEditor::ListGroups(int16_t fgroup) {
    platform::Statement st(db(), QStringLiteral("SELECT FGroup, Name, CTText FROM FormGroups ORDER BY \"Index\";"));
    // The rows are read before the list changes: groups another program's lock keeps from being
    // read leave the list as it was, and the window reads them again when it is next shown.
    QList<QPair<int32_t, QString>> rows;
    while (st.step()) {
        const QString mark = st.columnText(2);
        const bool rectGroup = mark == u"H" || mark == u"HH" || mark == u"SH";
        if (rectangle() ? !rectGroup : (mark == u"HH" || mark == u"SH")) continue;
        rows.append({static_cast<int32_t>(st.columnInt64(0)), st.columnText(1)});
    }
    unfilled_ = ReadBlocked();
    if (unfilled_) return;
    const bool setHere = SuppressEvents == 0;
    if (setHere) SuppressEvents = -1;
    int pick = formeditor::FillGroupList(FormGroup, rows, fgroup);
    if (setHere) SuppressEvents = 0;
    // The rectangle lists none of the square's groups: asked for group 1 it opens on its first.
    if (pick < 0 && rectangle() && FormGroup.ListCount() > 0) pick = 0;
    if (pick >= 0) FormGroup.setListIndex(pick);
    FormGroup.setTag(QString::number(pick >= 0 ? FormGroup.ItemData(pick) : fgroup));
}

void FormEditor::AskedFor() {
    if (unfilled_) ListGroups(1);
}

void FormEditor::onFormGroupClick() {
    if (SuppressEvents) return;
    const int gi = FormGroup.ListIndex();
    const int shown = FormGroup.Tag().toInt();
    FormGroup.setTag(QString::number(gi < 0 ? 0 : FormGroup.ItemData(gi)));
    if (EditMode == 0 && !ListForms(0)) {
        FormGroup.setTag(QString::number(shown));
        PickBack(FormGroup, shown);
        return;
    }
    if (NewFormation) GroupBox.setText(FormGroup.Text());
}

bool FormEditor::ListForms(int16_t formID) {
    const int gi = FormGroup.ListIndex();
    const int group = gi < 0 ? 0 : FormGroup.ItemData(gi);
    // The rows are read before the list changes: a read another program's lock refuses leaves it.
    QList<QPair<int32_t, QString>> rows;
    {
        platform::Statement st(db(), QStringLiteral("SELECT FormID, \"Index\", Name FROM ") + QLatin1String(traits.table) +
                                         QStringLiteral(" WHERE FGroup = ? ORDER BY \"Index\";"));
        st.bind(1, group);
        while (st.step())
            if (st.columnInt64(0) > 0)
                rows.append({static_cast<int32_t>(st.columnInt64(0)),
                             QString::number(st.columnInt64(1)).rightJustified(3, u'0') + QLatin1Char(' ') + st.columnText(2)});
    }
    if (ReadBlocked()) {
        unfilled_ = unfilled_ || FormList.ListCount() == 0;
        return false;
    }
    const bool outer = SuppressEvents != 0;
    SuppressEvents = -1;
    FormList.Clear();
    int pick = -1;
    for (const auto& [id, text] : rows) {
        FormList.AddItem(text);
        FormList.setItemData(FormList.NewIndex(), id);
        if (id == formID) pick = FormList.NewIndex();
    }
    if (pick < 0 && FormList.ListCount() > 0) pick = 0;
    if (pick >= 0) {
        FormList.setTag(QString::number(FormList.ItemData(pick)));
        FormList.setListIndex(pick);
    }
    // The ID label names the listed formation, never one that is gone (after a delete).
    const QString shownID = pick >= 0 ? QString::number(FormList.ItemData(pick)) : QString();
    IDLab.setCaption(shownID);
    if (rectangle()) Lab(20).setCaption(shownID);
    SuppressEvents = outer ? -1 : 0;
    if (pick >= 0 && !outer) onFormListClick();
    if (!rectangle()) {
        MirrList.Clear();
        for (const QString& e : formeditor::MirrorEntries()) MirrList.AddItem(e);
        SuppressEvents = -1;
        MirrList.setListIndex(-1);
        SuppressEvents = outer ? -1 : 0;
    }
    return true;
}

void FormEditor::onFormListClick() {
    if (SuppressEvents) return;
    const int16_t id = chosenFormID();
    // A formation another program's lock keeps from being read: the shown one stays picked.
    if (!formeditor::ReadFormationRow(db(), traits, id) && ReadBlocked()) {
        PickBack(FormList, FormList.Tag().toInt());
        return;
    }
    FormList.setTag(QString::number(id));
    IDLab.setCaption(QString::number(id));
    if (rectangle()) {
        Lab(20).setCaption(QString::number(id));
    } else {
        NoteBox.setText(QString());
        // The mirror planes of STEP 8 belong to an edit: browsing shows none.
        PLab.setCaption(QString());
        SLab.setCaption(QString());
    }
    FlipFlop(0);
    ResetState();
    hideMirrorLines();
    ShowState(id);
}

void FormEditor::ListTGroups() {
    const QString group = FindBox.Text().trimmed();
    if (group.isEmpty() || group == u"0") return;
    bool numeric = false;
    group.toDouble(&numeric);
    if (!numeric) {
        askMessage(QStringLiteral("Invalid entry."), QStringLiteral("6371011"));
        return;
    }
    // The search group is a value, bound to the query.
    QStringList found;
    {
        platform::Statement st(db(), QStringLiteral("SELECT f.Name, g.Name FROM ") + QLatin1String(traits.table) +
                                         QStringLiteral(" f JOIN FormGroups g ON g.FGroup = f.FGroup WHERE f.SGroup = ? "
                                                        "ORDER BY f.FGroup;"));
        st.bind(1, FindBox.Text());
        while (st.step()) found << st.columnText(0) + QLatin1Char(' ') + st.columnText(1);
    }
    if (ReadBlocked()) return;
    TList.Clear();
    TList.AddItem(QStringLiteral("SEARCH GROUP ") + FindBox.Text());
    TList.AddItem(QStringLiteral("('Close' to return)"));
    TList.AddItem(QStringLiteral(" "));
    for (const QString& line : found) TList.AddItem(line);
    TList.setVisible(true);
    TList.ZOrder(0);
}

// ---- Editing ---------------------------------------------------------------------------------------------

void FormEditor::onCmdButClick(int16_t index) {
    // Edit and New start from the picked formation: when another program's lock refuses it,
    // nothing starts.
    if ((index == 1 || index == 2) && !formeditor::ReadFormationRow(db(), traits, chosenFormID()) && ReadBlocked()) return;
    switch (index) {
    case 0: ChIndex(); break;
    case 1: StartEdit(); break;
    case 2:
        NewFormation = -1;
        FormBox.setText(QString());
        StartEdit();
        SuppressEvents = -1;
        FormList.setListIndex(-1);
        SuppressEvents = 0;
        break;
    case 3: SaveForm(-1); break;
    case 4: DelForm(); break;
    case 5: SaveForm(0); break;
    case 6: CancelEdit(); break;
    case 7: ListTGroups(); break;
    case 8: TList.setVisible(false); break;
    default: break;
    }
}

void FormEditor::StartEdit() {
    GroupBox.setText(FormGroup.Text());
    const int16_t base = chosenFormID();
    LayoutSaved = 0;
    EditMode = -1;
    if (!rectangle()) MirrList.setEnabled(true);
    else
        for (int n = 1; n <= traits.icons; ++n) Shell[n].visible = false;
    ShowFormation(base);
    CancelFlag = 0;
    Buttons(1);
    ResetState();
    for (int k = 0; k < 4; ++k) {
        OutBox(k).setLocked(false);
        OutBox(k).setText(QString());
    }
    for (int k = 1; k <= traits.arrangements; ++k) {
        ArrBox(k).setText(QString());
        if (rectangle()) {
            ArrBox(k).setBackColor(ArrBoxColour);
            ArrBox(k).setEnabled(false);
        }
    }
    FindBox.setLocked(false);
    const auto row = formeditor::ReadFormationRow(db(), traits, base);
    if (!row) {
        if (!ReadBlocked()) askMessage(QStringLiteral("Could not load formation"), QStringLiteral("6231011"));
        return;
    }
    const bool isNew = NewFormation != 0;
    FormBox.setText(row->name);
    if (!rectangle()) YCheck.setValue(row->asym != 0 ? 1 : 0);
    if (isNew) {
        NoteBox.setText(QString());
        FormBox.setText(QStringLiteral("Name Formation!"));
        GroupBox.setText(QStringLiteral("Name Group!"));
        FormBox.setTag(QString());
        GroupBox.setTag(QString());
    } else {
        FormBox.setTag(FormList.Tag());
        GroupBox.setTag(FormGroup.Tag());
        if (!rectangle()) NoteBox.setText(row->description);
    }
    // The box of pattern d receives the arrangement number that shows pattern d.
    if (!isNew && !row->arrCode.isEmpty())
        for (int k = 1; k <= traits.arrangements; ++k)
            ArrBox(formeditor::ArrangementDigit(traits, row->arrCode, k)).setText(QString::number(k));
    auto boxValue = [isNew](const QString& v) { return isNew || v.isEmpty() || v == u"0" ? QString() : v; };
    const int lastGroup = rectangle() ? 18 : 20;
    for (int k = 9; k <= lastGroup; ++k) ActBox(k).setText(boxValue(row->group[k]));
    if (rectangle()) {
        const auto pairs = formeditor::PairNumbers(row->pairs);
        for (int k = 0; k < 6; ++k) ActBox(19 + k).setText(QString::number(pairs[k]));
    }
    for (int k = 0; k < 4; ++k) OutBox(k).setText(boxValue(row->outs[k]));
    FindBox.setText(isNew ? QString() : row->sgroup);
    if (!rectangle()) {
        MirrList.setEnabled(true);
        MirrorDefinition.clear();
        const int entry = formeditor::MirrorEntryOf(row->mirrDef);
        if (entry >= 0) MirrorDefinition = row->mirrDef;
        SuppressEvents = -1;
        MirrList.setListIndex(entry);
        onMirrListClick();   // draws the planes only
        SuppressEvents = 0;
        PLab.setCaption(formeditor::MirrorP(MirrorDefinition));
        SLab.setCaption(formeditor::MirrorS(MirrorDefinition));
    }
    FormEditorUnsaved = 0;
    drawFloor();
}

void FormEditor::CancelEdit() {
    if (FormEditorUnsaved && askMessage(QStringLiteral("Quit working on this formation without saving?"), QStringLiteral("6012123")) != 6)
        return;
    EditMode = NewFormation = LayoutSaved = FormEditorUnsaved = 0;
    dropCreatedRow();
    SuppressEvents = -1;
    for (int i = 0; i < FormList.ListCount(); ++i)
        if (FormList.ItemData(i) == FormList.Tag().toInt()) FormList.setListIndex(i);
    SuppressEvents = 0;
    ResetState();
    ShowState(static_cast<int16_t>(FormList.Tag().toInt()));
    Buttons(0);
    hideMirrorLines();
    if (!rectangle()) {
        SuppressEvents = -1;
        MirrList.setListIndex(-1);
        SuppressEvents = 0;
        PLab.setCaption(QString());
        SLab.setCaption(QString());
    }
    drawFloor();
}

void FormEditor::ShowFormation(int16_t formID) {
    const auto row = formeditor::ReadFormationRow(db(), traits, formID);
    if (!row) {
        if (!ReadBlocked()) askMessage(QStringLiteral("Could not load formation"), QStringLiteral("6191011"));
        CancelFlag = -1;
        return;
    }
    if (!LayoutSaved) ShownArrangement = 1;
    for (int k = 1; k <= traits.arrangements; ++k)
        ArrDigits[k] = static_cast<int16_t>(formeditor::ArrangementDigit(traits, row->arrCode, k));
    ShownPattern = ArrDigits[std::clamp<int>(ShownArrangement, 1, traits.arrangements)];
    const QString pattern = formeditor::ArrangementLabelAt(traits, ShownPattern).tag;
    for (int n = 1; n <= traits.icons; ++n) {
        const formeditor::IconPlace p = formeditor::ReadDancerField(row->dancer[n]);
        const int sex = pattern.at(n - 1) == u'2' ? 2 : 1;
        Shell[n].left = p.left;
        Shell[n].top = p.top;
        Shell[n].picture = formeditor::EditorIconPicture(sex, n, p.facing);
        Shell[n].visible = p.readable;
    }
    ChArrLab(ShownArrangement, 0);
    if (rectangle()) {
        FormList.setTag(QString::number(formID));
    }
    drawFloor();
}

void FormEditor::markUnsaved() {
    if (EditMode != 0) FormEditorUnsaved = -1;
}

void FormEditor::pressFloor(int button, double x, double y) {
    const int n = formeditor::IconAt(SFrame, traits.floorWidth, traits.floorHeight, Shell, traits.icons, x, y);
    SFrame.setTag(QString::number(n));   // the icon a double click turns
    if (n == 0) return;
    markUnsaved();
    onShellMouseDown(static_cast<int16_t>(n), button, x / floorScaleX() - Shell[n].left, y / floorScaleY() - Shell[n].top);
}

void FormEditor::releaseFloor(int button, double x, double y) {
    if (!dragging_ || button != 1) return;
    DropShell(x / floorScaleX(), y / floorScaleY());
}

void FormEditor::onShellMouseDown(int16_t n, int button, double x, double y) {
    if (EditMode == 0 || button != 1) return;
    dragging_ = n;
    dragOffsetX_ = std::round(x);
    dragOffsetY_ = std::round(y);
}

void FormEditor::DropShell(double x, double y) {
    const int n = dragging_;
    dragging_ = 0;
    if (n < 1 || n > traits.icons) return;
    const formeditor::Point p = formeditor::DropPlace(traits, x - dragOffsetX_, y - dragOffsetY_);
    Shell[n].left = p.x;
    Shell[n].top = p.y;
    if (rectangle() || YCheck.Value() != 1) {
        const int o = formeditor::OppositeIcon(traits, n);
        const formeditor::Point q = formeditor::OppositePlace(traits, p);
        Shell[o].left = q.x;
        Shell[o].top = q.y;
    }
    FormEditorUnsaved = -1;
    drawFloor();
}

void FormEditor::onShellDblClick(int16_t n) {
    if (EditMode == 0) return;
    TTurn(n);
}

void FormEditor::TTurn(int16_t n) {
    if (n < 1 || n > traits.icons) return;
    const int f = Shell[n].picture % 100;
    const int turned = formeditor::TurnedFacing(f);
    Shell[n].picture = Shell[n].picture / 100 * 100 + turned;
    if (!rectangle() && YCheck.Value() == 1) {
        drawFloor();
        return;
    }
    FloorIcon& o = Shell[formeditor::OppositeIcon(traits, n)];
    o.picture = o.picture / 100 * 100 + formeditor::OppositeFacing(turned);
    drawFloor();
}

// ---- Rectangle markers and boxes -----------------------------------------------------------------------------

void FormEditor::onMCheckClick() {
    // The markers stand where the icons stand now; they do not follow later drops.
    if (MCheck.Value() == 1) {
        for (int n = 1; n <= traits.icons; ++n) SShape[n] = {Shell[n].left, Shell[n].top};
        MarkersShown = true;
    } else if (MCheck.Value() == 0) {
        MarkersShown = false;
    }
    drawFloor();
}

void FormEditor::onActBoxValidate(int16_t index) {
    if (EditMode == 0 || !rectangle()) return;
    if (index >= 19 && index <= 24) {
        const QString t = ActBox(index).Text();
        bool numeric = false;
        const double v = t.trimmed().toDouble(&numeric);
        if (!t.isEmpty() && (!numeric || v < 1 || v > 12)) {
            ActBox(index).setText(QString());
            return;
        }
        std::array<bool, 13> seen{};
        for (int k = 19; k <= 24; ++k) {
            bool ok = false;
            const int n = ActBox(k).Text().trimmed().toInt(&ok);
            if (!ok || n < 1 || n > 12) continue;
            if (seen[n]) {
                ActBox(k).setText(QString());
                break;
            }
            seen[n] = true;
        }
        return;
    }
    if (index == 10) {
        ActBox(9).setText(QString());
        const QString sd = ActBox(10).Text();
        if (sd.size() != 2) return;
        QString hd;
        for (int d = 1; d <= 6; ++d)
            if (!sd.contains(QString::number(d))) hd += QString::number(d);
        ActBox(9).setText(hd);
        return;
    }
    if (index == 15) BoxTest(15, 16);
    else if (index == 16) BoxTest(16, 15);
    else if (index == 17) BoxTest(17, 18);
    else if (index == 18) BoxTest(18, 17);
}

void FormEditor::BoxTest(int16_t a, int16_t b) {
    std::array<bool, 10> marked{};
    for (QChar c : ActBox(a).Text())
        if (c >= u'1' && c <= u'6') marked[c.digitValue()] = true;
    for (QChar c : ActBox(b).Text()) {
        if (c.isDigit() && marked[c.digitValue()]) {
            ActBox(a).setText(QString());
            ActBox(b).setText(QString());
            return;
        }
    }
}

// ---- Drawing ---------------------------------------------------------------------------------------------------

void FormEditor::drawFloor() {
    QList<formeditor::FloorLine> lines;
    if (!rectangle()) {
        // Centre point and centre lines, then the mirror planes.
        lines << formeditor::FloorLine{0, 2500, 5000, 2500, 0xFFC0C0, 1} << formeditor::FloorLine{2500, 0, 2500, 5000, 0xFFC0C0, 1};
        for (int i = 0; i < 8; ++i)
            if (MLineVisible[i]) lines << formeditor::FloorLine{MLine[i].x1, MLine[i].y1, MLine[i].x2, MLine[i].y2, 0xC000C0, i < 4 ? 2 : 1};
    } else if (MarkersShown) {
        for (int n = 1; n <= traits.icons; ++n) {
            const double l = SShape[n].x, t = SShape[n].y;
            lines << formeditor::FloorLine{l, t, l + 600, t, 0x808080, 1} << formeditor::FloorLine{l + 600, t, l + 600, t + 600, 0x808080, 1}
                  << formeditor::FloorLine{l + 600, t + 600, l, t + 600, 0x808080, 1} << formeditor::FloorLine{l, t + 600, l, t, 0x808080, 1};
        }
    }
    formeditor::DrawFloor(SFrame, rectangle(), traits.floorWidth, traits.floorHeight, Shell, traits.icons, lines);
}
