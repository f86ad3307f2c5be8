// The large family of about 9,000 persons that the benchmarks share, written once per build
// into a temporary folder (rewriting it before every run would leave the kernel writing the
// files back while the benchmarks run), and the family opened as the program opens it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "data/family_database.h"
#include "dbf/engine_error.h"
#include "dbf/platform_locale.h"
#include "dbf/work_areas.h"
#include "korvelgen/family_builder.h"

// The large family with its 12 sample pictures in the temporary folder `name`, written when this
// build of the benchmarks has not written it yet; `extra` then adds to the folder.
inline std::string WriteLargeFamilyOnce(const std::string& name,
                                        const std::function<void(const std::string&)>& extra = {}) {
    const std::string d = std::filesystem::temp_directory_path().string() + "/" + name;
    const std::string stamp = std::string(__DATE__) + " " + __TIME__;
    std::string written;
    std::getline(std::ifstream(d + "/done"), written);
    if (written != stamp) {
        std::filesystem::create_directories(d + "/Fotos");
        korvelgen::WriteFamily(d, "KORVEL", korvelgen::MakeKorvelFamily(9000, 9000));
        korvelgen::WriteSamplePictures(d + "/Fotos", 12);
        if (extra) extra(d);
        std::ofstream(d + "/done") << stamp << '\n';
    }
    return d;
}

inline const std::string& LargeFamilyDir() {
    static const std::string dir = WriteLargeFamilyOnce("stamkijker_bench_family");
    return dir;
}

// The family in `dir` opened as the program opens it, for one benchmark; a failure aborts.
struct OpenFamily {
    std::unique_ptr<data::TDataModule1> dm;
    explicit OpenFamily(const std::string& dir = LargeFamilyDir()) {
        dbf::EngineStartup(dbf::LocaleFromName("nl_NL.UTF-8"));
        dm = std::make_unique<data::TDataModule1>(
            dir, [](int, const std::string&) { std::abort(); }, [](const std::string&) {});
        if (!dm->OpenFamilieBestand("KORVEL")) std::abort();
    }
    ~OpenFamily() {
        dm.reset();
        dbf::CloseAllAreas();
    }
    OpenFamily(const OpenFamily&) = delete;
    OpenFamily& operator=(const OpenFamily&) = delete;
};
