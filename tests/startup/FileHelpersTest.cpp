// The file helpers: name check, opener and its error dialogue.
#include "tests/startup/StartupSupport.h"

#include <QFile>

TEST_F(StartupTest, FileCheckNamesAndExistence) {
    const struct { const char* name; int error; } cases[] = {
        {"baseloc.res", 0}, {"a;b", 64}, {"a<b", 64}, {"a=b", 64}, {"a>b", 64}, {"a?b", 64},
        {"a[b", 64}, {"a]b", 64}, {"a*b", 64}, {"a b", 64},
    };
    for (const auto& c : cases) EXPECT_EQ(LogModule::FileCheck(c.name), c.error) << c.name;
    EXPECT_EQ(FileExists, 0);
    QFile f(programDir.filePath("here.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    LogModule::FileCheck("here.txt");
    EXPECT_EQ(FileExists, -1);
    LogModule::FileCheck("here.txt", 0, 0, 0);   // no test asked
    EXPECT_EQ(FileExists, 0);
}

TEST_F(StartupTest, ReplaceQuestionCancelLeavesTheFileUntouched) {
    QFile f(programDir.filePath("out.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep");
    f.close();
    script.answers = {2};
    EXPECT_EQ(LogModule::OpenFile("out.txt", LogModule::Output, 0, -1), 0);
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].code, "Replace File?");
    EXPECT_EQ(script.shown[0].text, "Replace contents of out.txt?");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "keep");
}

TEST_F(StartupTest, OpenFileErrors) {
    // A missing folder: "That path doesn't exist.", OK gives up.
    script.answers = {1};
    EXPECT_EQ(LogModule::OpenFile("no/such/dir/file.txt", LogModule::Output), 0);
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].code, "File Error");
    EXPECT_EQ(script.shown[0].text, "That path doesn't exist.");
    // An illegal name.
    script.shown.clear();
    script.answers = {1};
    EXPECT_EQ(LogModule::OpenFile("bad name.txt", LogModule::Output), 0);
    EXPECT_EQ(script.shown[0].text, "That filename is illegal.");
    // Unknown mode: nothing opened, no box.
    script.shown.clear();
    EXPECT_EQ(LogModule::OpenFile("x.txt", 9), 0);
    EXPECT_TRUE(script.shown.isEmpty());
    // A missing input file has no text: no box.
    EXPECT_EQ(LogModule::OpenFile("missing.txt", LogModule::Input), 0);
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(StartupTest, FileErrorResults) {
    EXPECT_EQ(LogModule::FileError(75), 3);   // path or file access: no box
    EXPECT_TRUE(script.shown.isEmpty());
    const struct { int error, answer, result; } cases[] = {
        {57, 1, 2}, {68, 4, 0}, {68, 2, 2}, {76, 5, 1}, {71, 0, 3},
    };
    for (const auto& c : cases) {
        script.answers = {c.answer};
        EXPECT_EQ(LogModule::FileError(int16_t(c.error)), c.result) << c.error;
    }
}

// The location file is read, never created: it is written only when the user has chosen a database.
TEST_F(StartupTest, RandomFileCountsRecordsAndIsNotCreatedWhenMissing) {
    Logo& logo = forms().logo();
    logo.ResFileOpen();
    EXPECT_EQ(BaseLocFile, 0);
    EXPECT_EQ(BaseLocCount, 0);
    EXPECT_FALSE(QFile::exists(programDir.filePath("baseloc.res")));
    writeBaseLoc(QByteArray(250, ' '));
    logo.ResFileOpen();
    EXPECT_EQ(BaseLocCount, 2);
    LogModule::CloseFile(BaseLocFile);
}
