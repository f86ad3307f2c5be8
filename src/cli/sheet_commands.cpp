/*
 * Draws one person's family sheet into a PNG and sends the other output forms to
 * SheetPrintCommand. The sheet is built twice with the same SheetJob: once on an image of height 1
 * to learn its height, then on an image of that height, which is written out. With --boxes the
 * builder's metrics and the hit list, read after the second build, are then printed as one JSON
 * object per line.
 */
#include "cli/sheet_commands.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include <QGuiApplication>
#include <QImage>

#include "cli/json_writer.h"
#include "cli/output.h"
#include "cli/qt_app.h"
#include "cli/sheet_job.h"
#include "cli/sheet_print_commands.h"
#include "sheet/print/sheet_capture.h"
#include "ui/replacing_file_device.h"

namespace cli {

int SheetCommand(const std::vector<std::string>& args) {
    std::string why;
    const std::optional<SheetArgs> a = ParseSheetArgs(args, why);
    if (!a) return SheetUsage(why);
    // SheetPrintCommand sets up its own SheetJob, so this must come before one is opened here.
    if (a->output != SheetOutput::Png) return SheetPrintCommand(*a);
    EnsureGuiApplication();
    SheetJob job(*a);
    sheet::SheetBuilder& builder = job.Builder();
    const QColor background = job.Settings().boxColor;
    // At a ratio of 2 a width of 1024 gives 2048 device pixels, while the builder still works in
    // 1024.
    const qreal ratio = qGuiApp->devicePixelRatio();

    // A first build finds the sheet's height; the picture is then built at that height.
    QImage probe = NewSheetImage(a->width, 1, ratio, background);
    job.ScreenBuild(probe, a->width);
    CheckTermination();
    int height = job.BuiltHeight();
    // Only the image is cut: the message gives the full height, and a cut sheet still ends with
    // status 0.
    if (height > sheet::kMaxCaptureHeight) {
        std::cerr << "sheet: cut at " << sheet::kMaxCaptureHeight << " pixels of " << height
                  << '\n';
        height = sheet::kMaxCaptureHeight;
    }
    // A height of 0 or less would make a null QImage, which cannot be painted on.
    height = std::max(height, 1);
    QImage image = NewSheetImage(a->width, height, ratio, background);
    job.ScreenBuild(image, a->width);

    CheckTermination();
    const QString file = QString::fromStdString(a->out);
    ui::ReplacingFileDevice out(file, [] { CheckTermination(); });
    ui::WriteImage(image, out, file, "png");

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
        for (int i = 0; i < job.Hits().Count(); ++i) {
            CheckTermination();
            sheet::TRect r;
            job.Hits().VeldRec(i, r);
            const std::string rect = "[" + std::to_string(r.Left) + "," + std::to_string(r.Top) +
                                     "," + std::to_string(r.Right) + "," +
                                     std::to_string(r.Bottom) + "]";
            Print(JsonObject()
                      .Number("i", i)
                      .Raw("rect", rect)
                      .Number("number", job.Hits().VeldRefno(i))
                      .Number("kind", job.Hits().VeldInfo(i))
                      .Text("info", job.Hits().GetInfo(i))
                      .Str() +
                  '\n');
        }
    }
    job.Close();
    return 0;
}

}  // namespace cli
