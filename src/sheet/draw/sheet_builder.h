// SheetBuilder: draws the family-group sheet of a subject (BuildSheet and its steps) through a
// SheetCanvas on whatever target it is given, and registers a hit box for every clickable
// element. The sheet window, the CLI, the capture and the printout all build through it.
#pragma once

#include <memory>

#include <QPoint>

#include "sheet/draw/photo_cache.h"
#include "sheet/draw/sheet_canvas.h"
#include "sheet/draw/sheet_options.h"
#include "sheet/draw/sheet_rect.h"
#include "sheet/draw/sheet_target.h"
#include "ui/setting_values.h"

namespace data {
class TDataModule1;
class TGezin;
class TPersoon;
class TSubject;
}  // namespace data

namespace sheet {

class THokLyst;

// The data and text fonts when nothing is stored: "System", 13 pixels at 96 dpi, black. "System"
// is drawn in a narrow sans that stands in for it (also when it comes from the settings file).
ui::FontSetting DefaultSheetFont();

class SheetBuilder {
  public:
    // `hits` is refilled by every build.
    SheetBuilder(data::TDataModule1& dm, THokLyst& hits);
    ~SheetBuilder();
    SheetBuilder(const SheetBuilder&) = delete;
    SheetBuilder& operator=(const SheetBuilder&) = delete;

    // What a build draws: the options and the two fonts (TktFont: names, dates, numbers, the
    // parents' text; eFont: the memo texts).
    SheetOptions Options;
    ui::FontSetting DataFont = DefaultSheetFont();
    ui::FontSetting TextFont = DefaultSheetFont();

    // Layout metrics in pixels of the target, set before each build.
    int ColumnLeft = 0;
    int TopY = 0;
    int BoxWidth = 0;
    int BoxHeight = 0;
    int ColumnGap = 0;
    int LeftMargin = 0;
    int Indent = 0;
    // Lowest y of the last build whose subject has the extended fields, and the vertical range
    // that build asked of the scroll box; a build without them leaves both as they were.
    int SheetHeight = 0;
    int ScrollRange = 0;
    // The build goes to printer pages: 4-pixel outlines for the subject's row, page breaks.
    bool Printing = false;

    // The target of the next builds; starts the canvas on its painter with its brush.
    void SetTarget(const SheetTarget& target);
    SheetCanvas& Canvas() { return m_canvas; }

    // The screen metrics for a sheet window `outerWidth` pixels wide: margins 80, indent 40,
    // gap 140, top 20, the box width from the window's width and the box height from the data
    // font's line height on the target. Selects the data font.
    void SetScreenMetrics(int outerWidth);

    // Draws the whole sheet on the target with the metrics as they stand. Errors of the tables
    // propagate (the screen build swallows them, a print or a capture reports them).
    void BuildSheet(data::TSubject& subject);

    // Line height of the data font in the last build (or SetScreenMetrics).
    int DataLineHeight() const { return m_dataH; }
    // The lowest y the last build reached (step 13's y), whatever the subject's fields.
    int LastY() const { return m_lastY; }

    // The drawing steps (they draw on the target and may register hit boxes).
    int DrawParentsBox(TRect p);
    void DrawPersonBox(TRect r, data::TPersoon& person);
    void DrawMarriageLink(const TRect& a, const TRect& b, const data::TGezin& marriage);
    int DrawChildren(data::TGezin& marriage);
    void DrawChildLink(const TRect& r);
    int DrawPersonDetails(TRect r, data::TPersoon& person);
    int DrawMarriageDetails(TRect r, const data::TGezin& marriage);
    int DrawTombstone(TRect r, const data::TPersoon& person);
    // Printing only: when r's bottom passes the page limit, the page gets its decorations, a
    // new page starts and r becomes (r.Left, TopY, r.Right, TopY + BoxHeight). Returns whether
    // a new page started.
    bool CheckPageBreak(TRect& r);
    // The same for two blocks side by side: when either passes the limit, one new page, and
    // both start at its top.
    bool CheckPageBreak(TRect& a, TRect& b);

    // Working values of the build under way (read by tests).
    TRect LeftRect;
    TRect RightRect;
    int LinkX = 0;
    int LinkY = 0;
    QPoint TrunkPoint;

    SheetPhotoCache& Photos() { return m_photos; }

  private:
    void BuildInSections(data::TSubject& subject);
    void DrawPhoto(TRect& inner, const data::TPersoon& person);
    // Whether DrawTombstone writes anything for `person`.
    bool HasTombstoneText(const data::TPersoon& person) const;

    data::TDataModule1& m_dm;
    THokLyst& m_hits;
    SheetTarget m_target;
    SheetCanvas m_canvas;
    SheetPhotoCache m_photos;
    // Reads each sibling in the parents' box; the children are read into their own subject.
    std::unique_ptr<data::TPersoon> m_siblingReader;
    std::unique_ptr<data::TSubject> m_child;
    data::TSubject* m_subject = nullptr;
    int m_h = 0;
    int m_dataH = 0;
    int m_lastY = 0;
    // The person number DrawPersonBox last wrote, beside the box m_numberBox.
    TRect m_numberBox;
    TRect m_number;
};

}  // namespace sheet
