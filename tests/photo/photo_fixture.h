// Small real JPEG files made with libjpeg, temporary folders, file helpers and Debian's
// libjpeg-turbo tools as oracles.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <jpeglib.h>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace phototest {

// A w x h picture: a smooth pattern, or noise (which compresses badly, for large files).
inline std::string EncodeJpeg(int w, int h, const std::vector<std::string>& comments = {},
                              bool noise = false, int quality = 85) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    uint32_t state = 12345;
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        const std::size_t px = i / 3;
        const int x = static_cast<int>(px % w), y = static_cast<int>(px / w);
        // A fixed seed gives the same noise in every run. The top byte is taken because the low
        // bits of such a generator repeat after short periods. For the smooth pattern the state is
        // not used: there pixel (1, 0) becomes 7, 87, 167.
        state = state * 1664525u + 1013904223u;
        rgb[i] = noise ? static_cast<unsigned char>(state >> 24)
                       : static_cast<unsigned char>((x * 7 + y * 3 + (i % 3) * 80) & 0xFF);
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error manager must be in place before the compressor is created, since creation already
    // reports through it. libjpeg's standard handler ends the process on a fatal error, so there
    // is no failure to return here.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, libjpeg allocates the output itself and enlarges it as
    // needed; it belongs to the caller, who releases it with free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // Extra markers have to come after jpeg_start_compress and before the first scanline. An empty
    // list gives a file without a comment.
    for (const std::string& c : comments) {
        jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(c.data()),
                          static_cast<unsigned>(c.size()));
    }
    // jpeg_write_scanlines advances next_scanline, which both ends the loop and selects the row.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[static_cast<std::size_t>(cinfo.next_scanline) * w * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Finishing flushes the last data and sets the final buffer and size, so the copy must come
    // after it. Destroying the compressor does not free the buffer.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

// A file that can't be opened reads as an empty string, the same as an empty file.
inline std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void Spit(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream state covers both a failed open and a failed write.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A fresh folder, removed with its contents at the end of the test.
class TempDir {
  public:
    TempDir() {
        // mkdtemp needs the six X's at the end and overwrites them in place, so the template is a
        // modifiable string that afterwards holds the real name.
        std::string templ = (std::filesystem::temp_directory_path() / "photo-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp");
        m_path = templ;
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing, so cleanup can't throw out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    // File names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Lists the top level only, subfolders included by name; the iteration order is
        // unspecified, hence the sort.
        for (const auto& e : std::filesystem::directory_iterator(m_path)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::filesystem::path m_path;
};

// Runs a shell command; returns its standard output, and its exit status in `status`.
inline std::string Shell(const std::string& command, int* status = nullptr) {
    std::string out;
    // Only standard output is captured; standard error goes wherever that of the test program
    // goes.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("popen");
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    // pclose waits for the command and returns a wait status, not the exit code; WEXITSTATUS
    // extracts the code. A command the shell can't find gives 127.
    const int raw = ::pclose(pipe);
    if (status != nullptr) *status = WEXITSTATUS(raw);
    return out;
}

// Single quotes keep spaces and $ literal for the shell; the path itself must not contain a single
// quote.
inline std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

}  // namespace phototest
