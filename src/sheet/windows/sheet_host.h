// SheetHost: what the family sheet asks of the window that hosts it (the main window): its
// pop-up lists of spouses and children, and word that a click on the sheet moved the subject.
#pragma once

#include <QPoint>

namespace data {
class TSubject;
}

namespace sheet {

class SheetHost {
  public:
    virtual ~SheetHost() = default;
    // The spouses list of `subject`, opened at `globalPos` (screen coordinates).
    virtual void ToonEchtgenotenLijst(data::TSubject& subject, QPoint globalPos) = 0;
    // The children list of `subject`'s current marriage, opened at `globalPos`.
    virtual void ToonKinderenLijst(data::TSubject& subject, QPoint globalPos) = 0;
    // A click on the sheet made another person the subject (the sheet has already redrawn).
    virtual void SubjectMoved() = 0;
};

}  // namespace sheet
