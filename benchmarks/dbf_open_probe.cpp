// The smallest whole process over a table: the engine opens the table given as the argument and
// closes it again. bench_cli_start sets stamkijker-cli's start against it.
#include "dbf/engine_error.h"
#include "dbf/platform_locale.h"
#include "dbf/work_areas.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    dbf::EngineStartup(dbf::ProcessLocale());
    dbf::Select(1);
    dbf::SetOemSwitch(true);
    dbf::USE(argv[1]);
    const int opened = dbf::LastErrorCode();
    dbf::USE("");
    return opened == 0 ? 0 : 1;
}
