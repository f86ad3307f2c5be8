#include "cli/sheet_print_commands.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include "cli/family_open.h"
#include "cli/qt_app.h"
#include "data/family_database.h"
#include "data/subject.h"
#include "sheet/hok_lyst.h"
#include "sheet/sheet_builder.h"
#include "sheet/sheet_capture.h"
#include "sheet/sheet_printing.h"
#include "sheet/sheet_settings.h"

namespace cli {
namespace {

enum class Form { Picture, Pdf };

struct Args {
    std::string dir;
    std::string prefix = "KORVEL";
    int person = 0;
    std::string out;
    int width = 1024;
    std::vector<std::pair<std::string, bool>> options;
    bool print = false;
    Form form = Form::Picture;
    sheet::PictureKind kind = sheet::PictureKind::Jpeg;
};

int Usage(const std::string& why) {
    if (!why.empty()) std::cerr << "sheet: " << why << '\n';
    std::cerr << "usage: stamkijker-cli [--oem 850|437] sheet DIR N --out FILE.jpg|FILE.bmp "
                 "[--width W] [--option NAME=0|1]... [--prefix P]\n"
                 "       stamkijker-cli [--oem 850|437] sheet DIR N --print --out FILE.pdf "
                 "[--option NAME=0|1]... [--prefix P]\n";
    return 2;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    if (s.size() < tail.size()) return false;
    return std::equal(tail.rbegin(), tail.rend(), s.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

bool Number(const std::string& text, int* n) {
    try {
        std::size_t used = 0;
        *n = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<Args> Parse(const std::vector<std::string>& args, std::string& why) {
    Args a;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--out" && hasValue) {
            a.out = args[++i];
        } else if (arg == "--prefix" && hasValue) {
            a.prefix = args[++i];
        } else if (arg == "--width" && hasValue) {
            if (!Number(args[++i], &a.width) || a.width < 1 || a.width > 16384) {
                why = "--width takes a number from 1 to 16384";
                return std::nullopt;
            }
        } else if (arg == "--option" && hasValue) {
            const std::string o = args[++i];
            const std::size_t eq = o.find('=');
            sheet::SheetOptions probe;
            if (eq == std::string::npos || sheet::OptionByName(probe, o.substr(0, eq)) == nullptr ||
                (o.substr(eq + 1) != "0" && o.substr(eq + 1) != "1")) {
                why = "unknown option '" + o + "' (NAME=0 or NAME=1, NAME an option's action name)";
                return std::nullopt;
            }
            a.options.emplace_back(o.substr(0, eq), o.substr(eq + 1) == "1");
        } else if (arg == "--print") {
            a.print = true;
        } else if (arg.rfind("--", 0) == 0) {
            why = "unknown argument '" + arg + "'";
            return std::nullopt;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2 || !Number(positional[1], &a.person) || a.out.empty()) {
        why = positional.size() == 2 && a.out.empty() ? "--out FILE is required" : "";
        return std::nullopt;
    }
    a.dir = positional[0];
    if (a.print != EndsWith(a.out, ".pdf")) {
        why = "--print writes a .pdf file, and a .pdf file needs --print";
        return std::nullopt;
    }
    if (a.print) {
        a.form = Form::Pdf;
    } else if (EndsWith(a.out, ".jpg")) {
        a.kind = sheet::PictureKind::Jpeg;
    } else if (EndsWith(a.out, ".bmp")) {
        a.kind = sheet::PictureKind::Bmp;
    } else {
        why = "the output file must end in .jpg, .bmp or (with --print) .pdf";
        return std::nullopt;
    }
    return a;
}

// The page set-up dialog's load-and-store pass needs widgets, so printing runs in a
// QApplication (offscreen unless QT_QPA_PLATFORM chooses another platform).
void EnsureWidgetApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "stamkijker-cli";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends (the commands may end it with std::exit).
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

// The screen build of a window `width` wide, as the sheet window builds before a capture;
// errors are swallowed there as the window swallows them.
void ScreenBuild(sheet::SheetBuilder& builder, data::TSubject& subject, int width,
                 const QColor& background) {
    QImage image(width, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter p(&image);
    sheet::SheetTarget target;
    target.painter = &p;
    target.clientWidth = width;
    target.clientHeight = 1;
    target.brush = background;
    builder.SetTarget(target);
    builder.Printing = false;
    try {
        builder.SetScreenMetrics(width);
        builder.BuildSheet(subject);
    } catch (...) {
    }
}

}  // namespace

bool IsSheetPrintForm(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--print") return true;
        if (args[i] == "--out" && i + 1 < args.size()) {
            const std::string& out = args[i + 1];
            if (EndsWith(out, ".jpg") || EndsWith(out, ".bmp") || EndsWith(out, ".pdf")) {
                return true;
            }
        }
    }
    return false;
}

int SheetPrintCommand(const std::vector<std::string>& args) {
    std::string why;
    const std::optional<Args> a = Parse(args, why);
    if (!a) return Usage(why);
    // A capture draws into an image only; printing passes the settings through a dialog.
    if (a->form == Form::Pdf) {
        EnsureWidgetApplication();
    } else {
        EnsureGuiApplication();
    }
    auto dm = OpenFamilySet(a->dir, a->prefix);

    sheet::SheetSettings settings;
    sheet::LoadSheetSettings(QString::fromStdString(dm->Directory() + "Stamkijker.ini"), settings);
    for (const auto& [name, on] : a->options) *sheet::OptionByName(settings.options, name) = on;
    sheet::ApplyCemeteryRule(settings.options);

    data::TSubject subject(*dm, 0);
    subject.Lees(static_cast<int16_t>(a->person));
    sheet::THokLyst hits(*dm);
    sheet::SheetBuilder builder(*dm, hits);
    builder.Options = settings.options;
    builder.DataFont = settings.TktFont;
    builder.TextFont = settings.eFont;
    const QString out = QString::fromStdString(a->out);

    if (a->form == Form::Pdf) {
        print::TPreviewPrinter printer;
        sheet::LoadSheetPrinter(printer, settings.textOptions);
        sheet::LayOutSheetOnPages(builder, printer, subject);
        // A PDF file whatever the reference printer is.
        printer.Printer().setOutputFormat(QPrinter::PdfFormat);
        printer.Printer().setOutputFileName(out);
        printer.PrintPages(0, printer.PageCount() - 1);
        return 0;
    }

    ScreenBuild(builder, subject, a->width, settings.boxColor);
    int height = builder.SheetHeight > 0 ? builder.SheetHeight : builder.LastY();
    if (height > sheet::kMaxCaptureHeight) {
        std::cerr << "sheet: cut at " << sheet::kMaxCaptureHeight << " pixels of " << height
                  << '\n';
    }
    const QImage bitmap =
        sheet::CaptureSheet(builder, subject, a->width, height, settings.boxColor);
    sheet::SavePictureFile(bitmap, out, a->kind);
    return 0;
}

}  // namespace cli
