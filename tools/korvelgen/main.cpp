// korvelgen: writes the sample Korvel family and the benchmark tables.
//   korvelgen sample DIR [--damaged-memo N] [--broken-memo-block-size]
//                                 the sample Korvel family and its Fotos folder; damaged: the
//                                 DIV memo of person N names block 2147483647, or the persons'
//                                 memo file gives the block size FF FF
//   korvelgen large DIR [COUNT] [--disagree K]
//                                 a family of COUNT persons (default 9000, at most 9999) for
//                                 benchmarks; with --disagree, K children listed in a marriage
//                                 whose relation records name other parents or none
//   korvelgen fuzz-seeds DIR      index seeds for the index fuzzer
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "korvelgen/disagreeing_links.h"
#include "korvelgen/family_builder.h"
#include "korvelgen/fuzz_tables.h"
#include "korvelgen/persons_table.h"

namespace {

int Usage() {
    std::fputs(
        "usage: korvelgen sample DIR [--damaged-memo N] [--broken-memo-block-size] | korvelgen "
        "large DIR [COUNT] [--disagree K] | korvelgen fuzz-seeds DIR\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    const std::string dir = argv[2];
    try {
        if (command == "sample") {
            korvelgen::FamilyOptions options;
            for (int i = 3; i < argc; ++i) {
                const std::string option = argv[i];
                if (option == "--damaged-memo" && i + 1 < argc) {
                    options.damagedPersonMemos.push_back(std::stoi(argv[++i]));
                    options.damagedMemoBlock = "2147483647";
                } else if (option == "--broken-memo-block-size") {
                    options.brokenBlockSizeTables = "P";
                } else {
                    return Usage();
                }
            }
            korvelgen::WriteFamily(dir, "KORVEL", korvelgen::MakeKorvelFamily(800, 1650), options);
            std::filesystem::create_directories(dir + "/Fotos");
            korvelgen::WriteSamplePictures(dir + "/Fotos", 12);
        } else if (command == "large") {
            int count = 9000;
            int disagree = 0;
            for (int i = 3; i < argc; ++i) {
                if (std::string(argv[i]) == "--disagree" && i + 1 < argc) {
                    disagree = std::stoi(argv[++i]);
                } else {
                    count = std::stoi(argv[i]);
                }
            }
            korvelgen::Family family = korvelgen::MakeKorvelFamily(count, 9000);
            korvelgen::LetChildLinksDisagree(family, disagree);
            korvelgen::WriteFamily(dir, "KORVEL", family);
        } else if (command == "fuzz-seeds") {
            korvelgen::WriteFile(dir + "/full.mdx", korvelgen::FuzzIndexSeed(0));
            korvelgen::WriteFile(dir + "/deep.mdx", korvelgen::FuzzIndexSeed(3));
        } else {
            return Usage();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvelgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
