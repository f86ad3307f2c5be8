// The large family of about 9,000 persons that the benchmarks share, written once per build
// into a temporary folder (rewriting it before every run would leave the kernel writing the
// files back while the benchmarks run).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "korvelgen/family_builder.h"

inline const std::string& LargeFamilyDir() {
    static const std::string dir = [] {
        const std::string d =
            std::filesystem::temp_directory_path().string() + "/stamkijker_bench_family";
        const std::string stamp = std::string(__DATE__) + " " + __TIME__;
        std::string written;
        std::getline(std::ifstream(d + "/done"), written);
        if (written != stamp) {
            std::filesystem::create_directories(d + "/Fotos");
            korvelgen::WriteFamily(d, "KORVEL", korvelgen::MakeKorvelFamily(9000, 9000));
            korvelgen::WriteSamplePictures(d + "/Fotos", 12);
            std::ofstream(d + "/done") << stamp << '\n';
        }
        return d;
    }();
    return dir;
}
