/*
 * Replays scripted walks through a SubjectHistory and compares the person each step returns. The
 * walks are rows of a table, and the parametrised test runs each on a new history, then checks
 * whether back and forward are still possible. A separate test visits more persons than the
 * history keeps and goes back to the oldest one left.
 */
#include "data/subject_history.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A walk through the history: "v N" visits person N, "b" goes back, "f" goes forward; each
// step's expected result is the person the step returns (a visit returns nothing: 0).
struct Walk {
    // Also the suffix of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<std::string> steps;
    // One entry per step, as the test indexes it with the step's number.
    std::vector<int> expected;
    bool canGoBack;
    bool canGoForward;
};

// Failure messages name the walk, not its bytes.
void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }

// In the third walk, going back twice from 7 lands on 1; visiting 9 then drops 3 and 7, so forward
// gives 0 and back gives 1, with 9 still ahead.
const Walk kWalks[] = {
    {"EmptyGoesNowhere", {"b", "f"}, {0, 0}, false, false},
    {"BackAndForwardAgain",
     {"v 1", "v 3", "v 7", "b", "b", "b", "f", "f", "f"},
     {0, 0, 0, 3, 1, 0, 3, 7, 0},
     true,
     false},
    {"ANewMoveDropsTheForwardPart",
     {"v 1", "v 3", "v 7", "b", "b", "v 9", "f", "b"},
     {0, 0, 0, 3, 1, 0, 0, 1},
     false,
     true},
    {"TheSamePersonCountsOnce",
     {"v 1", "v 1", "v 3", "v 3", "b", "b"},
     {0, 0, 0, 0, 1, 0},
     false,
     true},
    {"NoPersonIsNotKept", {"v 1", "v 0", "b"}, {0, 0, 0}, false, false},
    {"VisitingTheCurrentPersonAfterGoingBackKeepsTheForwardPart",
     {"v 1", "v 3", "b", "v 1", "f"},
     {0, 0, 1, 0, 3},
     true,
     false},
};

class SubjectHistoryWalk : public ::testing::TestWithParam<Walk> {};

TEST_P(SubjectHistoryWalk, ReturnsThePersonsInOrder) {
    data::SubjectHistory history;
    const Walk& w = GetParam();
    for (std::size_t i = 0; i < w.steps.size(); ++i) {
        const std::string& step = w.steps[i];
        int got = 0;
        if (step[0] == 'v') {
            history.Visit(static_cast<int16_t>(std::stoi(step.substr(2))));
        } else if (step == "b") {
            got = history.Back();
        } else {
            got = history.Forward();
        }
        EXPECT_EQ(got, w.expected[i]) << "step " << i << " (" << step << ")";
    }
    EXPECT_EQ(history.CanGoBack(), w.canGoBack);
    EXPECT_EQ(history.CanGoForward(), w.canGoForward);
}

INSTANTIATE_TEST_SUITE_P(Walks, SubjectHistoryWalk, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SubjectHistory, ForgetsTheOldestPersonsBeyondItsLimit) {
    data::SubjectHistory history;
    // Five visits more than the limit push out persons 1 to 5, which leaves 6 as the oldest.
    for (std::size_t i = 1; i <= data::SubjectHistory::kMaxPersons + 5; ++i) {
        history.Visit(static_cast<int16_t>(i));
    }
    int16_t oldest = 0;
    while (history.CanGoBack()) oldest = history.Back();
    EXPECT_EQ(oldest, 6);
}

}  // namespace
