// Where a sheet build draws: a painter on some device with the client rectangle it fills first
// and the canvas brush; when printing, the pages it continues on.
#pragma once

#include <QColor>

class QPainter;

namespace sheet {

// The pages of a printed build. The printing layer implements it over the preview printer;
// tests use a fake.
class SheetPageSource {
  public:
    virtual ~SheetPageSource() = default;
    // The lowest y a block may reach on a page: page height minus the bottom margin, in the
    // page's pixels.
    virtual int PageLimit() const = 0;
    // The number of the page being drawn, from 1.
    virtual int PageNumber() const = 0;
    // Draws the decorations (title, date, footer, number) of page `page` on the current page.
    virtual void DrawPageDecorations(int page) = 0;
    // Closes the current page and starts the next; returns its painter, whose font and pen
    // colour the build continues with. The previous painter is not used again.
    virtual QPainter* NewPage() = 0;
};

struct SheetTarget {
    QPainter* painter = nullptr;
    // The window's client rectangle (0, 0, width, height), filled with the brush first.
    int clientWidth = 0;
    int clientHeight = 0;
    // The canvas brush: the sheet's background colour on screen, white on a capture or a page.
    QColor brush = Qt::white;
    // Only for a printed build.
    SheetPageSource* pages = nullptr;
};

}  // namespace sheet
