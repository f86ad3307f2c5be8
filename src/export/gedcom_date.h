// Date texts of the family tables as GEDCOM dates. The tables hold dates as free text as they
// were typed ("20-06-1650", "ca. 1850", "voor 1700", "onbekend"); what reads as a date becomes a
// GEDCOM date, everything else a date phrase "(text)", so nothing typed is lost.
#pragma once

#include <string>
#include <string_view>

namespace exporting {

// The GEDCOM DATE value for a table's date text (Windows-1252), "" for an empty text.
//   dd-mm-yyyy, d-m-yyyy (also with / or .)   -> "20 JUN 1650"
//   mm-yyyy                                    -> "JUN 1701"
//   yyyy (3 or 4 digits)                       -> "1879"
//   day month-name year, month-name year       -> Dutch month names, full or abbreviated
//   ca. / ca / circa / c. / omstreeks / omstr. / ongeveer / ong. / rond / +/- / \xB1  DATE
//                                              -> "ABT DATE"
//   voor / v\xF3\xF3r DATE -> "BEF DATE";  na DATE -> "AFT DATE"
//   tussen DATE en DATE                        -> "BET DATE AND DATE"
// Words ignore letter case; blanks around and between the parts do not matter. A day that the
// month does not have, or anything else, gives the phrase "(text)" of the trimmed text.
std::string GedcomDate(std::string_view text);

}  // namespace exporting
