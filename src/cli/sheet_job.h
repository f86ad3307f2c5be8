// What the sheet commands share: their arguments, and the family sheet set up as the sheet
// window sets it up for one person.
//   sheet DIR N --out FILE.png [--width W] [--option NAME=0|1]... [--boxes] [--prefix P]
//   sheet DIR N --out FILE.jpg|FILE.bmp [--width W] [--option NAME=0|1]... [--prefix P]
//   sheet DIR N --print --out FILE.pdf [--option NAME=0|1]... [--prefix P]
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QColor>

#include "data/subject.h"
#include "sheet/draw/hok_lyst.h"
#include "sheet/draw/sheet_builder.h"
#include "sheet/draw/sheet_settings.h"

class QImage;

namespace data {
class TDataModule1;
}

namespace cli {

// The file a sheet command writes, by the --out file's extension (and --print for a PDF).
enum class SheetOutput { Png, Jpeg, Bmp, Pdf };

struct SheetArgs {
    std::string dir;
    std::string prefix = "KORVEL";
    int person = 0;
    std::string out;
    SheetOutput output = SheetOutput::Png;
    int width = 1024;
    std::vector<std::pair<std::string, bool>> options;  // action name, on
    bool boxes = false;
};

// The parsed arguments (after "sheet"), or nothing with the reason in `why` (empty when the
// usage says it all).
std::optional<SheetArgs> ParseSheetArgs(const std::vector<std::string>& args, std::string& why);

// Prints `why` and the usage of every sheet form on stderr; returns the exit status 2.
int SheetUsage(const std::string& why);

// Person N of the family set in DIR as the subject, the sheet window's settings from the set's
// "Stamkijker.ini" with the command's options over them, and a builder with those options and
// fonts. Opening the set ends the process as the program's start-up does.
class SheetJob {
  public:
    explicit SheetJob(const SheetArgs& args);
    ~SheetJob();
    SheetJob(const SheetJob&) = delete;
    SheetJob& operator=(const SheetJob&) = delete;

    // One screen build of the sheet window `width` wide onto `image`, whose height (in device
    // independent pixels) is the window's client height. The tables' errors are swallowed as
    // the window swallows them.
    void ScreenBuild(QImage& image, int width);

    // The build's lowest y: SheetHeight, or where the drawing ended when that stays 0.
    int BuiltHeight() const;

    // Closes the tables, reporting an error of the log-out (the destructor reports nothing).
    void Close();

    const sheet::SheetSettings& Settings() const { return m_settings; }
    data::TSubject& Subject() { return m_subject; }
    sheet::THokLyst& Hits() { return m_hits; }
    sheet::SheetBuilder& Builder() { return m_builder; }

  private:
    // The tables first: what reads through them goes before them.
    std::unique_ptr<data::TDataModule1> m_dm;
    sheet::SheetSettings m_settings;
    data::TSubject m_subject;
    sheet::THokLyst m_hits;
    sheet::SheetBuilder m_builder;
};

// An image `width` x `height` device independent pixels at `ratio` device pixels each, at the
// screen's 96 dots per inch (the resolution the sheet's fonts are measured at), filled with
// `background`.
QImage NewSheetImage(int width, int height, double ratio, const QColor& background);

}  // namespace cli
