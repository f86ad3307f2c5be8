// korvelgen: writes the sample Korvel family and the benchmark tables.
//   korvelgen sample DIR          the sample family's tables next to the program
//   korvelgen large DIR [COUNT]   a persons table of COUNT persons (default 9000)
#include <cstdio>
#include <exception>
#include <string>

#include "korvelgen/persons_table.h"

namespace {

int Usage() {
    std::fputs("usage: korvelgen sample DIR | korvelgen large DIR [COUNT]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    const std::string dir = argv[2];
    try {
        if (command == "sample") {
            korvelgen::WritePersonsTable(dir, korvelgen::MakePersonsTable(600, 1650));
        } else if (command == "large") {
            const int count = argc > 3 ? std::stoi(argv[3]) : 9000;
            korvelgen::WritePersonsTable(dir, korvelgen::MakePersonsTable(count, 9000));
        } else {
            return Usage();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvelgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
