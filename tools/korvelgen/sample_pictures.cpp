// Generated JPEG pictures for the sample family's "Fotos" folder, some with a comment segment.
#include <cstdio>
#include <jpeglib.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "korvelgen/dbf_writer.h"
#include "korvelgen/family_builder.h"

namespace korvelgen {
namespace {

// Draws a disc on a colour gradient, with size and colours set by `index`. Up to 12 the values
// fit: the radius is 60 + 96 = 156, inside the half height of 180, and the background blue is 128
// + 120 = 248. From 13 on that blue passes 255 and wraps round.
void WriteJpeg(const std::string& path, int index, const std::string& comment) {
    const int width = 480, height = 360;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width * height * 3));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
            const int cx = x - width / 2, cy = y - height / 2;
            const bool disc = cx * cx + cy * cy < (60 + index * 8) * (60 + index * 8);
            p[0] = static_cast<unsigned char>(disc ? 230 - index * 12 : (x * 255) / width);
            p[1] = static_cast<unsigned char>(disc ? 120 + index * 9 : (y * 255) / height);
            p[2] = static_cast<unsigned char>(disc ? 40 + index * 15 : 128 + index * 10);
        }
    }
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // Set before the compressor is created, as creation can already report errors. This standard
    // handler prints a message and ends the process, so libjpeg errors don't arrive as exceptions.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs the input colour space set above, and must come before the quality call, whose tables
    // it would otherwise reset.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 85, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg takes extra markers only between the start of compression and the first row.
    if (!comment.empty()) {
        const std::string ansi = Ansi(comment);
        jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(ansi.data()),
                          static_cast<unsigned>(ansi.size()));
    }
    // libjpeg advances next_scanline itself as each row is written.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[static_cast<std::size_t>(cinfo.next_scanline * width * 3)];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Writes out what is still buffered, so the file must stay open until here.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(out);
}

}  // namespace

// Returns bare file names without the folder. Above 12 pictures the comments repeat from the
// first.
std::vector<std::string> WriteSamplePictures(const std::string& folder, int count) {
    const char* const comments[] = {"Jan Korvel en Geertruida van Wijk",
                                    "",
                                    "De boerderij in Zalk",
                                    "",
                                    "Familiefeest 1923",
                                    "Daniël en Chloë, 1958",
                                    "",
                                    "Het oude huis aan de IJssel",
                                    "",
                                    "Zoë op de fiets",
                                    "",
                                    "Reünie 2005"};
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "korvel%02d.jpg", i);
        WriteJpeg(folder + "/" + name, i, comments[(i - 1) % 12]);
        names.push_back(name);
    }
    return names;
}

}  // namespace korvelgen
