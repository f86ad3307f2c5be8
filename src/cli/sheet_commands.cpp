#include "cli/sheet_commands.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include "cli/family_open.h"
#include "cli/json_writer.h"
#include "cli/output.h"
#include "cli/qt_app.h"
#include "data/family_database.h"
#include "data/subject.h"
#include "sheet/hok_lyst.h"
#include "sheet/sheet_builder.h"
#include "sheet/sheet_settings.h"

namespace cli {
namespace {

// A sheet taller than this is cut: a picture must stay within what an image can hold.
constexpr int kMaxHeight = 32000;

struct SheetArgs {
    std::string dir;
    std::string prefix = "KORVEL";
    int person = 0;
    std::string out;
    int width = 1024;
    std::vector<std::pair<std::string, bool>> options;
    bool boxes = false;
    bool print = false;
};

int SheetUsage(const std::string& why) {
    if (!why.empty()) std::cerr << "sheet: " << why << '\n';
    std::cerr << "usage: stamkijker-cli [--oem 850|437] sheet DIR N --out FILE.png [--width W] "
                 "[--option NAME=0|1]... [--boxes] [--prefix P]\n";
    return 2;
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

bool EndsWith(const std::string& s, const std::string& tail) {
    if (s.size() < tail.size()) return false;
    return std::equal(tail.rbegin(), tail.rend(), s.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

// Returns the parsed arguments, or the reason they are wrong.
std::optional<SheetArgs> Parse(const std::vector<std::string>& args, std::string& why) {
    SheetArgs a;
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
        } else if (arg == "--boxes") {
            a.boxes = true;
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
    if (a.print || EndsWith(a.out, ".jpg") || EndsWith(a.out, ".bmp") || EndsWith(a.out, ".pdf")) {
        why = "only the screen build to a .png file is available in this version";
        return std::nullopt;
    }
    if (!EndsWith(a.out, ".png")) {
        why = "the output file must end in .png";
        return std::nullopt;
    }
    return a;
}

// One screen build of the sheet window `width` wide onto `image` (the window's client height is
// the image's). Errors of the tables are swallowed as the window swallows them.
void Build(sheet::SheetBuilder& builder, data::TSubject& subject, QImage& image, int width,
           const QColor& background) {
    QPainter p(&image);
    sheet::SheetTarget target;
    target.painter = &p;
    target.clientWidth = width;
    target.clientHeight = static_cast<int>(image.height() / image.devicePixelRatio());
    target.brush = background;
    builder.SetTarget(target);
    builder.Printing = false;
    try {
        builder.SetScreenMetrics(width);
        builder.BuildSheet(subject);
    } catch (...) {
    }
}

QImage NewImage(int width, int height, qreal ratio, const QColor& background) {
    QImage image(qRound(width * ratio), qRound(height * ratio), QImage::Format_RGB32);
    // 96 dots per inch: the resolution the sheet's fonts are measured at on screen.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    return image;
}

}  // namespace

int SheetCommand(const std::vector<std::string>& args) {
    std::string why;
    const std::optional<SheetArgs> a = Parse(args, why);
    if (!a) return SheetUsage(why);
    EnsureGuiApplication();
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
    const QColor background = settings.boxColor;
    const qreal ratio = qGuiApp->devicePixelRatio();

    // A first build finds the sheet's height; the picture is then built at that height.
    QImage probe = NewImage(a->width, 1, ratio, background);
    Build(builder, subject, probe, a->width, background);
    int height = builder.SheetHeight > 0 ? builder.SheetHeight : builder.LastY();
    if (height > kMaxHeight) {
        std::cerr << "sheet: cut at " << kMaxHeight << " pixels of " << height << '\n';
        height = kMaxHeight;
    }
    height = std::max(height, 1);
    QImage image = NewImage(a->width, height, ratio, background);
    Build(builder, subject, image, a->width, background);

    QImageWriter writer(QString::fromStdString(a->out), "png");
    if (!writer.write(image)) {
        throw std::runtime_error("Kan " + a->out +
                                 " niet schrijven: " + writer.errorString().toStdString());
    }

    if (a->boxes) {
        Print(JsonObject()
                  .Raw("metrics", JsonObject()
                                      .Number("width", a->width)
                                      .Number("h", builder.DataLineHeight())
                                      .Number("LeftMargin", builder.LeftMargin)
                                      .Number("Indent", builder.Indent)
                                      .Number("ColumnGap", builder.ColumnGap)
                                      .Number("TopY", builder.TopY)
                                      .Number("BoxWidth", builder.BoxWidth)
                                      .Number("BoxHeight", builder.BoxHeight)
                                      .Number("SheetHeight", builder.SheetHeight)
                                      .Str())
                  .Str() +
              '\n');
        for (int i = 0; i < hits.Count(); ++i) {
            CheckTermination();
            sheet::TRect r;
            hits.VeldRec(i, r);
            const std::string rect = "[" + std::to_string(r.Left) + "," + std::to_string(r.Top) +
                                     "," + std::to_string(r.Right) + "," +
                                     std::to_string(r.Bottom) + "]";
            Print(JsonObject()
                      .Number("i", i)
                      .Raw("rect", rect)
                      .Number("number", hits.VeldRefno(i))
                      .Number("kind", hits.VeldInfo(i))
                      .Text("info", hits.GetInfo(i))
                      .Str() +
                  '\n');
        }
    }
    return 0;
}

}  // namespace cli
