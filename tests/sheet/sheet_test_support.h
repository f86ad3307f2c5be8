// Builds of the sheet onto a QImage for the tests, with fixed fonts, and the hit list as plain
// values.
#pragma once

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "sheet/draw/hok_lyst.h"
#include "sheet/draw/sheet_builder.h"
#include "sheet_family.h"

struct Hit {
    int kind;
    int number;
    sheet::TRect rect;
    bool operator==(const Hit&) const = default;
};

// The name of a hit box's kind, for failure messages ("kind 12" for a number without one).
inline std::string KindName(int kind) {
    switch (kind) {
        case sheet::hkSubject:
            return "subject";
        case sheet::hkPerson:
            return "person";
        case sheet::hkSpouse:
            return "spouse";
        case sheet::hkParents:
            return "parents";
        case sheet::hkChild:
            return "child";
        case sheet::hkMarriage:
            return "marriage";
        case sheet::hkChildSpouse:
            return "child's spouse";
        case sheet::hkPersonDetails:
            return "person details";
        case sheet::hkTombstone:
            return "tombstone";
        case sheet::hkMarriageDetails:
            return "marriage details";
        case sheet::hkSibling:
            return "sibling";
        case sheet::hkMarriageCount:
            return "marriage count";
        default:
            return "kind " + std::to_string(kind);
    }
}

inline std::ostream& operator<<(std::ostream& os, const Hit& h) {
    return os << "{" << KindName(h.kind) << ", number " << h.number << ", [" << h.rect.Left << ","
              << h.rect.Top << "," << h.rect.Right << "," << h.rect.Bottom << "]}";
}

// The first hit of `kind` in `hits`. None is a failure of the running test; the hit returned
// then has that kind, number 0 and an empty rectangle.
inline Hit FirstOfKind(const std::vector<Hit>& hits, int kind) {
    const auto it =
        std::find_if(hits.begin(), hits.end(), [kind](const Hit& h) { return h.kind == kind; });
    if (it == hits.end()) {
        ADD_FAILURE() << "no hit box of kind " << KindName(kind);
        return {kind, 0, {}};
    }
    return *it;
}

inline ui::FontSetting TestFont(const char* family, double points) {
    ui::FontSetting f;
    f.font = QFont(QString::fromLatin1(family));
    f.font.setPointSizeF(points);
    return f;
}

inline QImage SheetImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::cyan);
    return image;
}

class SheetBuildTest : public SheetFamilyTest {
  public:
    // Opens the family (closing one opened before) with a builder and `subjectNumber` read.
    void OpenAndRead(int16_t subjectNumber, const korvelgen::FamilyOptions& options = {},
                     const korvelgen::Family& family = SheetFamily()) {
        subject.reset();
        builder.reset();
        hits.reset();
        dm.reset();
        dbf::CloseAllAreas();
        Open(options, family);
        hits = std::make_unique<sheet::THokLyst>(*dm);
        builder = std::make_unique<sheet::SheetBuilder>(*dm, *hits);
        builder->DataFont = TestFont("DejaVu Sans", 10);
        builder->TextFont = TestFont("DejaVu Serif", 8);
        subject = std::make_unique<data::TSubject>(*dm);
        subject->Lees(subjectNumber);
    }

    // The metrics of the printed builds in these tests (printer pixels).
    static constexpr int kPrintIndent = 40;
    static constexpr int kPrintLeft = 90;
    static constexpr int kPrintGap = 100;
    static constexpr int kPrintTop = 30;
    static constexpr int kPrintBoxWidth = 250;

    // One printed build onto `pages`, starting with `painter` (its first page), with those
    // metrics and the box height of the data font.
    void PrintBuild(sheet::SheetPageSource& pages, QPainter* painter) {
        sheet::SheetTarget target;
        target.painter = painter;
        target.clientWidth = 800;
        target.clientHeight = 600;
        target.pages = &pages;
        builder->SetTarget(target);
        builder->Printing = true;
        builder->Canvas().SetFont(builder->DataFont.font, builder->DataFont.color);
        const int h = builder->Canvas().TextHeight();
        builder->Indent = kPrintIndent;
        builder->LeftMargin = kPrintLeft;
        builder->ColumnLeft = kPrintLeft;
        builder->ColumnGap = kPrintGap;
        builder->TopY = kPrintTop;
        builder->BoxWidth = kPrintBoxWidth;
        builder->BoxHeight = 3 * h + h / 2;
        builder->BuildSheet(*subject);
    }

    // One screen build of a sheet window `width` wide onto a fresh image.
    void Build(int width = 1024, int height = 1400) {
        image = SheetImage(std::max(width, 1), height);
        QPainter p(&image);
        sheet::SheetTarget target;
        target.painter = &p;
        target.clientWidth = width;
        target.clientHeight = height;
        target.brush = Qt::cyan;
        builder->SetTarget(target);
        builder->SetScreenMetrics(width);
        builder->BuildSheet(*subject);
    }

    std::vector<Hit> Hits() const {
        std::vector<Hit> out;
        for (int i = 0; i < hits->Count(); ++i) {
            sheet::TRect r;
            hits->VeldRec(i, r);
            out.push_back({hits->VeldInfo(i), hits->VeldRefno(i), r});
        }
        return out;
    }

    std::vector<Hit> OfKind(int kind) const {
        std::vector<Hit> out;
        for (const Hit& h : Hits()) {
            if (h.kind == kind) out.push_back(h);
        }
        return out;
    }

    // The first hit box of `kind` in the last build (see FirstOfKind).
    Hit First(int kind) const { return FirstOfKind(Hits(), kind); }

    QFontMetrics DataMetrics() const { return QFontMetrics(builder->DataFont.font, &image); }
    QFontMetrics TextMetrics() const { return QFontMetrics(builder->TextFont.font, &image); }

    std::unique_ptr<sheet::THokLyst> hits;
    std::unique_ptr<sheet::SheetBuilder> builder;
    std::unique_ptr<data::TSubject> subject;
    QImage image;
};
