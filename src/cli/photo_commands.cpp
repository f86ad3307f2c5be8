#include "cli/photo_commands.h"

#include <iostream>
#include <stdexcept>

#include "dbf/ansi_text.h"
#include "photo/format/jpg_comment.h"

namespace cli {

int PhotoUsage() {
    std::cerr << "usage: stamkijker-cli jpeg-comment get FILE\n"
                 "       stamkijker-cli jpeg-comment set FILE TEXT\n"
                 "       stamkijker-cli transition STYLE PROGRESS FROM TO --size WxH "
                 "--out FILE.png\n";
    return 2;
}

namespace {

// The caption field takes only characters Windows-1252 can store: a text that does not come back
// unchanged from the code page is refused.
std::string StrictAnsi(const std::string& utf8) {
    std::string ansi = dbf::Utf8ToAnsi(utf8);
    if (dbf::AnsiToUtf8(ansi) != utf8) {
        throw std::runtime_error("de tekst bevat een teken dat Windows-1252 niet kan opslaan");
    }
    return ansi;
}

}  // namespace

int JpegCommentCommand(const std::vector<std::string>& args) {
    photo::TJPGComment jpg;
    if (args.size() == 2 && args[0] == "get") {
        jpg.SetFileName(args[1]);
        jpg.ReadComment();
        std::cout << dbf::AnsiToUtf8(jpg.Comment()) << '\n';
        return 0;
    }
    if (args.size() == 3 && args[0] == "set") {
        jpg.SetFileName(args[1]);
        jpg.SetComment(StrictAnsi(args[2]));
        jpg.WriteComment();
        return 0;
    }
    return PhotoUsage();
}

}  // namespace cli
