/*
 * Checks the arguments of the sheet commands and sets up what they draw with. ParseSheetArgs
 * yields a SheetArgs or the reason it could not, which goes to SheetUsage. A SheetJob made from it
 * opens the tables, merges the stored settings with the command's options, reads the person and
 * prepares the builder. After that ScreenBuild can draw on an image from NewSheetImage, and
 * BuiltHeight tells how far that build came.
 */
#include "cli/sheet_job.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include <QImage>
#include <QPainter>
#include <QString>

#include "cli/arguments.h"
#include "cli/family_open.h"
#include "cli/output.h"
#include "data/family_database.h"
#include "dbf/termination_signals.h"
#include "sheet/draw/screen_build.h"
#include "sheet/draw/sheet_settings_storage.h"

namespace cli {
namespace {

// Whether `name` ends in `extension` (lower case) without regard to letter case.
bool HasExtension(const std::string& name, const std::string& extension) {
    // std::equal walks `name` for the length of `extension`, so a shorter name must be turned away
    // first.
    if (name.size() < extension.size()) return false;
    return std::equal(extension.rbegin(), extension.rend(), name.rbegin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

// The output form that --out and --print ask for, or nothing with the reason.
std::optional<SheetOutput> OutputOf(const std::string& out, bool print, std::string& why) {
    // Refuses both mismatches at once: --print with "a.png", and "a.pdf" without --print. Past
    // this test `print` alone means a PDF.
    if (print != HasExtension(out, ".pdf")) {
        why = "--print writes a .pdf file, and a .pdf file needs --print";
        return std::nullopt;
    }
    if (print) return SheetOutput::Pdf;
    if (HasExtension(out, ".png")) return SheetOutput::Png;
    if (HasExtension(out, ".jpg")) return SheetOutput::Jpeg;
    if (HasExtension(out, ".bmp")) return SheetOutput::Bmp;
    why = "the output file must end in .png, .jpg, .bmp or (with --print) .pdf";
    return std::nullopt;
}

}  // namespace

std::optional<SheetArgs> ParseSheetArgs(const std::vector<std::string>& args, std::string& why) {
    SheetArgs a;
    bool print = false;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // An option at the end without its value matches none of the value branches and is
        // reported as an unknown argument.
        if (arg == "--out" && hasValue) {
            a.out = args[++i];
        } else if (arg == "--prefix" && hasValue) {
            a.prefix = args[++i];
        } else if (arg == "--width" && hasValue) {
            if (!WholeNumber(args[++i], &a.width) || a.width < 1 || a.width > 16384) {
                why = "--width takes a number from 1 to 16384";
                return std::nullopt;
            }
        } else if (arg == "--option" && hasValue) {
            const std::string o = args[++i];
            const std::size_t eq = o.find('=');
            const std::string value = eq == std::string::npos ? "" : o.substr(eq + 1);
            // The probe only serves to look the name up; the choice is kept by name and applied in
            // SheetJob's constructor.
            sheet::SheetOptions probe;
            if (eq == std::string::npos || sheet::OptionByName(probe, o.substr(0, eq)) == nullptr ||
                (value != "0" && value != "1")) {
                why = "unknown option '" + o + "' (NAME=0 or NAME=1, NAME an option's action name)";
                return std::nullopt;
            }
            a.options.emplace_back(o.substr(0, eq), value == "1");
        } else if (arg == "--boxes") {
            a.boxes = true;
        } else if (arg == "--print") {
            print = true;
        } else if (arg.rfind("--", 0) == 0) {
            why = "unknown argument '" + arg + "'";
            return std::nullopt;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2 || !RecordNumber(positional[1], &a.person) || a.out.empty()) {
        // A missing --out is named only when DIR and N are both there; otherwise `why` is empty
        // and SheetUsage prints the usage alone.
        why = positional.size() == 2 && a.out.empty() ? "--out FILE is required" : "";
        return std::nullopt;
    }
    a.dir = positional[0];
    const std::optional<SheetOutput> output = OutputOf(a.out, print, why);
    if (!output) return std::nullopt;
    a.output = *output;
    if (a.boxes && a.output != SheetOutput::Png) {
        why = "--boxes goes with the screen build to a .png file";
        return std::nullopt;
    }
    return a;
}

int SheetUsage(const std::string& why) {
    if (!why.empty()) std::cerr << "sheet: " << why << '\n';
    std::cerr << "usage: stamkijker-cli [--oem 850|437] sheet DIR N --out FILE.png [--width W] "
                 "[--option NAME=0|1]... [--boxes] [--prefix P]\n"
                 "       stamkijker-cli [--oem 850|437] sheet DIR N --out FILE.jpg|FILE.bmp "
                 "[--width W] [--option NAME=0|1]... [--prefix P]\n"
                 "       stamkijker-cli [--oem 850|437] sheet DIR N --print --out FILE.pdf "
                 "[--option NAME=0|1]... [--prefix P]\n";
    return 2;
}

// m_subject, m_hits and m_builder are built on the open tables, and m_builder on m_hits, so the
// member order in the class must keep to this.
SheetJob::SheetJob(const SheetArgs& args)
    : m_dm(OpenFamilySet(args.dir, args.prefix)),
      m_subject(*m_dm, 0),
      m_hits(*m_dm),
      m_builder(*m_dm, m_hits) {
    // Directory() is joined without a separator, so it has to end in one.
    sheet::LoadSheetSettings(QString::fromStdString(m_dm->Directory() + "Stamkijker.ini"),
                             m_settings);
    // OptionByName's result is used without a test, so the names must have passed ParseSheetArgs.
    // A name given twice takes its last value.
    for (const auto& [name, on] : args.options) *sheet::OptionByName(m_settings.options, name) = on;
    // Runs on the merged options and before the builder receives them, so that the command's
    // options are subject to it too.
    sheet::ApplyCemeteryRule(m_settings.options);
    m_subject.Lees(static_cast<int16_t>(args.person));
    m_builder.Options = m_settings.options;
    m_builder.DataFont = m_settings.TktFont;
    m_builder.TextFont = m_settings.eFont;
    // A metafile photo can take seconds to draw: a termination signal stops it at once.
    m_builder.Photos().SetCancel([] { return dbf::PendingTerminationSignal() != 0; });
}

SheetJob::~SheetJob() = default;

void SheetJob::Close() { m_dm->SluitFamilieBestand(); }

void SheetJob::ScreenBuild(QImage& image, int width) {
    QPainter p(&image);
    // The image counts device pixels: 1500 rows at a ratio of 1.5 are a client height of 1000.
    sheet::BuildScreenSheet(
        m_builder, &m_subject, p,
        {width, static_cast<int>(image.height() / image.devicePixelRatio()), m_settings.boxColor});
    CheckTermination();  // a photo's drawing stopped for a signal: the command ends for it
}

int SheetJob::BuiltHeight() const {
    return m_builder.SheetHeight > 0 ? m_builder.SheetHeight : m_builder.LastY();
}

QImage NewSheetImage(int width, int height, double ratio, const QColor& background) {
    QImage image(qRound(width * ratio), qRound(height * ratio), QImage::Format_RGB32);
    // 96 dots per inch is 96 / 0.0254 = 3779.5 dots per metre, rounded to 3780.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    return image;
}

}  // namespace cli
