/*
 * Covers how an engine error gets its text and what reporting it does in each mode: throw, record
 * only, call a handler or halt. ReportEngineError, or a failing command such as Select, stores a
 * number and a context text; the mode then decides who takes that text. The modes are state shared
 * through the library, so the fixture starts the engine before each test and resets the error
 * state after it.
 */
#include "dbf/engine_error.h"

#include <gtest/gtest.h>

#include "dbf/platform_locale.h"
#include "dbf/work_areas.h"

namespace {

// The cases 1203, 1250 and 1299 share one text while their neighbours 1202 and 1300 have their
// own, which pins both ends of that range.
TEST(ErrorText, GivesNumberAndStandardText) {
    struct Case {
        int number;
        const char* text;
    } cases[] = {
        {0, ""},
        {1, "Error # 1 (Invalid DOS function code)"},
        {2, "Error # 2 (File not found)"},
        {18, "Error # 18 (Too many open files)"},
        {162, "Error # 162 (File sharing violation)"},
        {210, "Error # 210 (Not a dBASE data file)"},
        {227, "Error # 227 (Insufficient disk space )"},
        {1103, "Error # 1103 (Invalid Operation )"},
        {1203, "Error # 1203 (Network Error)"},
        {1250, "Error # 1250 (Network Error)"},
        {1299, "Error # 1299 (Network Error)"},
        {1202,
         "Error # 1202 (Semaphore file error. Possible solutions: log into network or load "
         "SHARE.EXE before running Windows)"},
        {1300, "Error # 1300 (File format not supported)"},
        {1301, "Error # 1301 (Undefined error)"},
        {999, "Error # 999 (Undefined error)"},
        {37, "Error # 37 (Undefined error)"},
    };
    for (const Case& c : cases) EXPECT_EQ(dbf::ErrorText(c.number), c.text) << c.number;
}

class ErrorModes : public ::testing::Test {
  protected:
    void SetUp() override { dbf::EngineStartup(dbf::LocaleFromName("C")); }
    void TearDown() override {
        dbf::ResetErrorState();
        // The halt handler refers to a local of the test body, which is gone by now, so it must
        // not stay installed.
        dbf::SetHaltHandler(nullptr);
    }
};

TEST_F(ErrorModes, RaiseGivesTheTwoLinesOfTheBox) {
    dbf::SetRaiseOnError(true);
    try {
        dbf::ReportEngineError(212, "context [GO]");
        FAIL() << "no exception";
    } catch (const dbf::EKalvoError& e) {
        EXPECT_STREQ(e.what(), "Error # 212 (Request beyond range)\r\ncontext [GO]");
    }
    EXPECT_EQ(dbf::LastErrorCode(), 212);
    EXPECT_EQ(dbf::LastErrorText(), "");  // taken into the message
    EXPECT_EQ(dbf::TakePendingErrorText(), "");
}

TEST_F(ErrorModes, ReportingOffOnlyRecordsUntilTheNextCommand) {
    dbf::SetReportImmediately(false);
    dbf::Select(40);
    EXPECT_EQ(dbf::LastErrorCode(), 220);
    EXPECT_EQ(dbf::LastErrorText(), "Invalid workarea selected = [Select(40)]");
    // The pending text has the same two lines as an exception message: the numbered standard text,
    // then the context.
    EXPECT_EQ(dbf::TakePendingErrorText(),
              "Error # 220 (Invalid parameter)\r\nInvalid workarea selected = [Select(40)]");
    EXPECT_EQ(dbf::LastErrorCode(), 220);  // the number stays
    // A command that succeeds resets the number, so a caller must read it before going on.
    dbf::Select(2);
    EXPECT_EQ(dbf::LastErrorCode(), 0);
}

TEST_F(ErrorModes, HandlerReplacesTheReport) {
    int calls = 0;
    dbf::SetErrorHandler([&] { ++calls; });
    dbf::ReportEngineError(215, "x");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dbf::LastErrorCode(), 215);
    EXPECT_EQ(dbf::LastErrorText(), "x");
}

TEST_F(ErrorModes, HaltShowsOnceWholeTheBoxCutTo255AndLatches) {
    std::vector<std::pair<int, std::string>> shown;
    dbf::SetHaltHandler([&](int n, const std::string& m) { shown.emplace_back(n, m); });
    // Number 0 is not an error: it shows nothing and leaves the latch open, so the next report
    // still gets through.
    dbf::ReportEngineError(0, "nothing to show");
    EXPECT_TRUE(shown.empty());
    dbf::ReportEngineError(1003, std::string(400, 'x'));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, 1003);
    // The halt gets the whole message (stderr shows it all); only the message box cuts it.
    const std::string head = "Error # 1003 (Invalid memo address)\r\n";
    EXPECT_EQ(shown[0].second, head + std::string(400, 'x'));
    // The first line takes 37 characters with its line end, so the whole message has 437 and the
    // box keeps 218 of the 400 x's.
    EXPECT_EQ(dbf::MessageBoxText(shown[0].second), (head + std::string(400, 'x')).substr(0, 255));
    EXPECT_TRUE(dbf::IsHalting());
    dbf::ReportEngineError(212, "while ending");  // latch set: nothing more is shown
    EXPECT_EQ(shown.size(), 1u);
}

TEST(ExitStatus, NumbersAbove255Become255) {
    EXPECT_EQ(dbf::ExitStatusForError(212), 212);
    EXPECT_EQ(dbf::ExitStatusForError(255), 255);
    // A POSIX exit status keeps only the low eight bits: 1003 would arrive as 235, and a multiple
    // of 256 as 0, which means success.
    EXPECT_EQ(dbf::ExitStatusForError(1003), 255);
}

}  // namespace
