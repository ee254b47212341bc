// Every caption of every window fits its control at each of the four sizes: the program starts on
// the shipped data at the stored size, and the splash and then every window a caller opens are
// walked (the floors with their options and view panels and every formation group).
#include "tests/startup/StartupSupport.h"

#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "routines/PrintFrame.h"
#include "shell/HelpFrame.h"
#include "shell/QuickStart.h"
#include "tests/common/CaptionFit.h"
#include "tests/startup/EveryWindow.h"
#include "tutor/touch/Touch.h"

namespace {

struct Size {
    int option;      // options key 14
    double factor;
};

void PrintTo(const Size& s, std::ostream* os) { *os << s.factor * 100 << " %"; }

// A window's captions with each formation group picked in turn, so that every formation name
// passes through the formation list.
QStringList captionsByGroup(platform::ui::Form& w, platform::ui::ComboBox& groups, const QString& name) {
    QStringList out = clippedCaptions(w, name);
    const int kept = groups.ListIndex();
    for (int g = 0; g < groups.ListCount(); ++g) {
        groups.setListIndex(g);
        out << clippedCaptions(w, name);
    }
    groups.setListIndex(kept);
    return out;
}

class CaptionsTest : public StartupTest, public ::testing::WithParamInterface<Size> {};

TEST_P(CaptionsTest, EveryCaptionFitsItsControl) {
    const Size size = GetParam();
    FixtureBase base({{"Options", optionsRows({{14, QStringLiteral("%1\t\\N").arg(size.option)}})}});
    ASSERT_TRUE(base.ok()) << qPrintable(base.error());
    useProgramFolder(base.folder());
    load();
    QStringList clipped = clippedCaptions(forms().logo(), "splash");
    fake.clock.advance(6000);
    ASSERT_EQ(Started, -1);
    ASSERT_EQ(ScaleFactor, size.factor);
    ASSERT_TRUE(forms().hasQuickStart());

    const QStringList missing = visitEveryWindow([&clipped](platform::ui::Form& w, const QString& name) {
        if (auto* floor = dynamic_cast<Display*>(&w)) clipped << captionsByGroup(*floor, floor->FormGroup, name);
        else if (auto* touch = dynamic_cast<Touch*>(&w)) clipped << captionsByGroup(*touch, touch->FormGroup, name);
        else clipped << clippedCaptions(w, name);
    });
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(", "));

    clipped.removeDuplicates();
    EXPECT_TRUE(clipped.isEmpty()) << clipped.size() << " captions do not fit at " << size.factor * 100 << " %:\n"
                                   << qPrintable(clipped.join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(FourSizes, CaptionsTest,
                         ::testing::Values(Size{1, 1.0}, Size{2, 1.25}, Size{3, 1.5}, Size{4, 1.75}),
                         [](const auto& info) { return "Scale" + std::to_string(int(info.param.factor * 100)); });

}  // namespace
