// A termination signal noted while the engine works ends the program at the next record it
// reads: a command that reads long without printing or writing ends soon, its tables closed
// and the status the signal's.
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dbf/termination_signals.h"
#include "engine_fixture.h"

namespace {

class TerminationTest : public EngineTest {
  protected:
    // In a child: the handlers installed, the table open, `signal` noted (0 for none), then one
    // record read. Returns the child's wait status; `closed` tells whether it closed its tables.
    int ReadWithSignalPending(int signal, bool& closed) {
        int report[2];
        EXPECT_EQ(::pipe(report), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(report[0]);
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            dbf::SetCloseTablesHook([fd = report[1]] {
                (void)!::write(fd, "c", 1);
                dbf::CloseAllAreas();
            });
            dbf::InstallTerminationHandlers();
            if (!Use("/t/NAMEN.dbf").empty()) ::_exit(90);
            if (signal != 0) std::raise(signal);
            dbf::SKIP(1);
            ::_exit(CurrentName() == "Bea" ? 0 : 91);
        }
        ::close(report[1]);
        char byte = 0;
        closed = ::read(report[0], &byte, 1) == 1 && byte == 'c';
        ::close(report[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }
};

TEST_F(TerminationTest, ARecordReadWithASignalPendingEndsTheProgramForIt) {
    PutNames("/t/NAMEN.dbf", {"Anna", "Bea", "Cor"});
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(signal);
        bool closed = false;
        const int status = ReadWithSignalPending(signal, closed);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_TRUE(closed);
    }
    // Without a signal the read goes on as always.
    bool closed = true;
    const int status = ReadWithSignalPending(0, closed);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(closed);
}

}  // namespace
