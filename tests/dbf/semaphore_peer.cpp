// A second program for the semaphore tests: it opens the same shared table with its index.
//   semaphore_peer TABLE cycle N   open and close the table with its index N times
//   semaphore_peer TABLE hold      open it, print "open", wait for a line on stdin, close it
//   semaphore_peer TABLE read      the same inside a read section of its index
//   semaphore_peer TABLE exit      open it with the closing at exit installed, then end through
//                                  exit(1) as a library that gives up does (Qt's X11 connection)
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "dbf/engine_error.h"
#include "dbf/mdx_index.h"
#include "dbf/platform_locale.h"
#include "dbf/termination_signals.h"
#include "dbf/work_areas.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string table = argv[1];
    const std::string mode = argv[2];
    dbf::EngineStartup(dbf::LocaleFromName("C"));
    dbf::SetRaiseOnError(true);
    try {
        if (mode == "cycle" && argc > 3) {
            const int n = std::stoi(argv[3]);
            for (int i = 0; i < n; ++i) {
                dbf::USE(table);
                if (!dbf::SetIndexTo("")) return 1;
                dbf::USE("");
            }
            return 0;
        }
        if (mode == "exit") {
            dbf::CloseTablesAtExit();
            dbf::USE(table);
            if (!dbf::SetIndexTo("")) return 2;
            std::exit(1);
        }
        if (mode == "hold" || mode == "read") {
            dbf::USE(table);
            if (!dbf::SetIndexTo("")) return 1;
            if (mode == "read") dbf::ReadBracket(true);
            std::cout << "open" << std::endl;
            std::string line;
            std::getline(std::cin, line);
            dbf::USE("");
            return 0;
        }
    } catch (const dbf::EKalvoError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 2;
}
