// Date texts of the tables as GEDCOM dates.
#include "export/gedcom_date.h"

#include <gtest/gtest.h>

namespace {

// Feeds date texts as the tables hold them to exporting::GedcomDate and compares the results
// exactly. A text it can read becomes day, English month and year, with ABT, BEF, AFT or BET in
// front when a Dutch word or sign qualifies it. A text it cannot read comes back whole in
// parentheses, its ends trimmed and its runs of blanks made one; a blank text gives an empty
// result. One test walks the table, so a new form of date needs only a new row.
struct DateCase {
    // Bytes as the column holds them, in Windows-1252: \xB1 is the plus-minus sign.
    const char* table;
    const char* gedcom;
};

TEST(GedcomDate, Cases) {
    // February is checked against the year: 29-02-1904 is a date, but 29-02-1900 stays a phrase
    // because 1900 was no leap year.
    const DateCase cases[] = {
        // plain dates
        {"20-06-1650", "20 JUN 1650"},
        {"5-6-1650", "5 JUN 1650"},
        {"05/06/1650", "5 JUN 1650"},
        {"20.06.1650", "20 JUN 1650"},
        {"06-1701", "JUN 1701"},
        {"1879", "1879"},
        {"950", "950"},
        {"  1879 ", "1879"},
        {"29-02-1904", "29 FEB 1904"},
        {"20 juni 1650", "20 JUN 1650"},
        {"3 okt. 1701", "3 OCT 1701"},
        {"Mei 1701", "MAY 1701"},
        {"mrt 1701", "MAR 1701"},
        // qualified dates
        {"ca. 1850", "ABT 1850"},
        {"ca 1850", "ABT 1850"},
        {"Ca.1850", "ABT 1850"},
        {"circa 06-1701", "ABT JUN 1701"},
        {"\xB1 1850", "ABT 1850"},
        {"+/-1850", "ABT 1850"},
        {"omstr. 1850", "ABT 1850"},
        {"voor 1700", "BEF 1700"},
        {"v\xF3\xF3r 1700", "BEF 1700"},
        {"VOOR 01-02-1700", "BEF 1 FEB 1700"},
        {"na 1700", "AFT 1700"},
        {"na  3-4-1701", "AFT 3 APR 1701"},
        {"tussen 1700 en 1710", "BET 1700 AND 1710"},
        {"tussen 05-1700 en 2-3-1710", "BET MAY 1700 AND 2 MAR 1710"},
        // empty
        {"", ""},
        {"   ", ""},
        // a line break or another control character in the column: the date stays one line
        {"\n", ""},
        {"20-06-1650\r", "20 JUN 1650"},
        {"onbe\r\nkend", "(onbe kend)"},
        // kept as a phrase
        {"onbekend", "(onbekend)"},
        {"31-02-1900", "(31-02-1900)"},
        {"29-02-1900", "(29-02-1900)"},
        {"00-06-1650", "(00-06-1650)"},
        {"13-1701", "(13-1701)"},
        {"1650?", "(1650?)"},
        {"12", "(12)"},
        {"20-06-16500", "(20-06-16500)"},
        {"20--06-1650", "(20--06-1650)"},
        {"1700-1710", "(1700-1710)"},
        {"ca.", "(ca.)"},
        {"na", "(na)"},
        {"nabij 1700", "(nabij 1700)"},
        {"tussen 1700 1710", "(tussen 1700 1710)"},
        {"  jong   overl. ", "(jong overl.)"},
        {"Zo\xEB 1650", "(Zo\xEB 1650)"},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(exporting::GedcomDate(c.table), c.gedcom) << "table text: '" << c.table << "'";
    }
}

}  // namespace
