/*
 * Compiles dBASE-style expressions against an open one-record table and checks the result type,
 * the computed value or the exact error text. An expression goes through AssignExpr into a parsed
 * program, which Evaluate then runs on the current record of the selected area. Field names are
 * looked up in that area, so the table has to be open before anything is compiled. Errors arrive
 * as exceptions, which the base fixture turns into text that can be compared.
 */
#include "dbf/key_expression.h"

#include <gtest/gtest.h>

#include "dbf/date_format.h"
#include "dbf/julian_day.h"
#include "engine_fixture.h"

namespace {

class KeyExpressionTest : public EngineTest {
  protected:
    // The base set-up has to run first: it starts the engine, makes errors raise and installs the
    // in-memory file system from which USE reads the table. A failed ASSERT here keeps the test
    // body from running without a table.
    void SetUp() override {
        EngineTest::SetUp();
        korvelgen::TableSpec spec;
        spec.fields = {{"REFNO", 'N', 4, 0},
                       {"NAAM", 'C', 10, 0},
                       {"BEDRAG", 'N', 8, 2},
                       {"DATUM", 'D', 8, 0},
                       {"OK", 'L', 1, 0}};
        korvelgen::DbfWriter w(spec);
        // BEDRAG is given three decimals although its field declares two; the tests expect the
        // value 2.567 back, not one cut to the declared decimals.
        w.AddRecord({"12", "JANSEN", "2.567", "20010305", "T"});
        fs.Put("/t/P.DBF", w.Bytes());
        ASSERT_EQ(Use("/t/P.DBF"), "");
    }

    std::unique_ptr<dbf::ParsedExpression> Compile(const std::string& text) {
        return dbf::AssignExpr(text);
    }

    // Evaluates `text` on the current record and gives the value as text.
    std::string Value(const std::string& text) {
        auto e = Compile(text);
        if (!e) return "<no compile>";
        dbf::ExprValue v;
        if (!dbf::Evaluate(*e, &v)) return "<no value>";
        switch (v.type) {
            case 'C':
                // The whole length is copied, zero bytes included, so the one-byte result of
                // CHR(-2147483648) does not shrink to an empty text.
                return std::string(v.text);
            case 'L':
                return v.logical ? ".T." : ".F.";
            case 'D':
                // The "D" keeps dates apart from numbers: DATUM + 30 gives "D20010404", while the
                // difference of two dates gives a plain "4".
                return "D" + dbf::StoredFromJulianDay(v.number);
            default: {
                char buf[64];
                // %g keeps six significant digits and drops trailing zeros, so expected numbers
                // must fit in six digits: 200103 still prints in full, a number of eight digits
                // would turn into exponent form.
                std::snprintf(buf, sizeof buf, "%g", v.number);
                return buf;
            }
        }
    }
};

// Only a lone field, with or without its alias, passes on its own length and decimals. In REFNO +
// 1 the decimals become 2 instead of the field's 0, and computed character results report length
// 0.
TEST_F(KeyExpressionTest, SingleFieldsCarryTheirTypeLengthAndDecimals) {
    struct Case {
        const char* text;
        char type;
        int length;
        int decimals;
    } cases[] = {
        {"refno", 'N', 4, 0},     {"REFNO", 'N', 4, 0},      {"NAAM", 'C', 10, 0},
        {"BEDRAG", 'N', 8, 2},    {"DATUM", 'D', 8, 2},      {"OK", 'L', 1, 2},
        {"REFNO + 1", 'N', 4, 2}, {"NAAM + 'X'", 'C', 0, 2}, {"UPPER(NAAM)", 'C', 0, 2},
        {"P->NAAM", 'C', 10, 2},
    };
    for (const Case& c : cases) {
        auto e = Compile(c.text);
        ASSERT_TRUE(e) << c.text;
        EXPECT_EQ(e->resultType, c.type) << c.text;
        EXPECT_EQ(e->resultLength, c.length) << c.text;
        // Decimals count for numeric results only; the 2 listed with the other types is not
        // compared.
        if (c.type == 'N') {
            EXPECT_EQ(e->decimals, c.decimals) << c.text;
        }
    }
    // Letter case must not matter: both spellings compile to a single step that refers to the same
    // field.
    auto a = Compile("refno");
    auto b = Compile("REFNO");
    ASSERT_EQ(a->program.size(), 1u);
    EXPECT_EQ(a->program[0].field, b->program[0].field);
}

TEST_F(KeyExpressionTest, CompileErrorsGiveReasonAndExcerpt) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"REFNR", "Syntax error\r\n[REFNR]"},
        {"NAAM(1)", "Syntax error\r\n[NAAM(1)]"},
        {"'open", "Syntax error\r\n['open]"},
        {"DTOS(DATUM)+1", "PARSER:Type mismatch in expression \"+\"\r\n[DTOS(DATUM)+1]"},
        {"UPPER(REFNO)", "PARSER:Type mismatch in function \"UPPER\"\r\n[UPPER(REFNO)]"},
        {"OK .AND. 1", "PARSER:Type mismatch in expression \".AND.\"\r\n[OK .AND. 1]"},
        {"+NAAM", "PARSER:Type mismatch in expression \"Unary +\"\r\n[+NAAM]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf([&] { Compile(c.text); }),
                  std::string("Error # 351 (Undefined error)\r\nError in expression : ") +
                      c.message + "\r\n [AssignExpr]")
            << c.text;
    }
    // Past the first 50 characters the excerpt starts 51 characters before the error.
    const std::string longText = std::string(60, ' ') + "NAAM + REFNO" + std::string(60, ' ');
    // The plus sign stands at offset 65, so the excerpt runs from offset 14 to 64: 46 blanks and
    // "NAAM ", ending just before the operator. Text is cut off on both sides, hence the dots at
    // both ends.
    EXPECT_EQ(ErrorOf([&] { Compile(longText); }),
              "Error # 351 (Undefined error)\r\nError in expression : PARSER:Type mismatch in "
              "expression \"+\"\r\n[..." +
                  longText.substr(65 - 51, 51) + "...]\r\n [AssignExpr]");
    std::string deep;
    for (int i = 0; i < 40; ++i) deep += "(";
    deep += "1";
    for (int i = 0; i < 40; ++i) deep += ")";
    // Forty open parentheses are more than the parser's stack holds. Only the reason is looked
    // for, not the whole message.
    EXPECT_NE(ErrorOf([&] { Compile(deep); }).find("Parser_stack_overflow"), std::string::npos);
}

TEST_F(KeyExpressionTest, EvaluatesOperatorsAndFunctions) {
    // Some results are particular to this language. "=" accepts a right side that merely begins
    // the left one, but not an empty one, while "==" compares in full. NAAM - 'X' moves the
    // trailing blanks behind the X, giving 11 characters. MOD takes the sign of its first
    // argument, and STR fills a width that is too small with asterisks.
    struct Case {
        const char* text;
        const char* value;
    } cases[] = {
        {"NAAM", "JANSEN    "},
        {"NAAM = 'JAN'", ".T."},
        {"NAAM == 'JAN'", ".F."},
        {"NAAM = ''", ".F."},
        {"'JAN' $ NAAM", ".T."},
        {"NAAM <> 'JANSEN    '", ".F."},
        {"NAAM - 'X'", "JANSENX    "},
        {"TRIM(NAAM) + '!'", "JANSEN!"},
        {"REFNO + 1", "13"},
        {"REFNO * 2 ** 2", "48"},
        {"-REFNO", "-12"},
        {"BEDRAG", "2.567"},
        {"ROUND(BEDRAG, 2)", "2.56"},
        {"INT(-2.5)", "-2"},
        {"MOD(-7, 3)", "-1"},
        {"STR(REFNO, 5)", "   12"},
        {"STR(1234567, 3)", "***"},
        {"STR(BEDRAG, 6, 1)", "   2.6"},
        {"SUBSTR(NAAM, 2, 3)", "ANS"},
        {"LEFT(NAAM, 3) + RIGHT('ABCDE', 2)", "JANDE"},
        {"LOWER('\xC4\x8A' + 'B')",
         "\xE4\x9A"
         "b"},  // Windows-1252 letters
        {"UPPER('\xEB' + 'a')",
         "\xCB"
         "A"},
        {"LTRIM('  a ')", "a "},
        {"AT('SE', NAAM)", "4"},
        {"LEN(NAAM)", "10"},
        {"VAL('12.5x')", "12.5"},
        {"CHR(65) + SPACE(2) + REPLICATE('ab', 2)", "A  abab"},
        {"STUFF('abcdef', 2, 3, 'XY')", "aXYef"},
        {"IIF(OK, 'ja', 'nee')", "ja"},
        {"DTOS(DATUM)", "20010305"},
        {"DATUM + 30", "D20010404"},
        {"DATUM - CTOD('03/01/01')", "4"},
        {"YEAR(DATUM) * 100 + MONTH(DATUM)", "200103"},
        {"DAY(DATUM)", "5"},
        {"CDOW(DATUM)", "Monday"},
        {"CMON(DATUM)", "March"},
        {"DOW(DATUM)", "2"},
        {"MAX(REFNO, 20) + MIN(REFNO, 20)", "32"},
        {"SOUNDEX('Robert')", "R163"},
        {"RECNO()", "1"},
        {"DELETED()", ".F."},
        {".NOT. OK .OR. REFNO > 10 .AND. NAAM < 'K'", ".T."},
    };
    // CTOD reads its text in the current date format. Month first makes 03/01/01 the first of
    // March, four days before DATUM; day first would make it the third of January.
    dbf::SetDateFormat(0, false);
    for (const Case& c : cases) EXPECT_EQ(Value(c.text), c.value) << c.text;
}

TEST_F(KeyExpressionTest, PastTheEndFieldsAreBlank) {
    // The table has one record, so a single step moves past the end.
    dbf::SKIP(1);
    ASSERT_TRUE(dbf::dEOF());
    EXPECT_EQ(Value("NAAM"), "          ");
    EXPECT_EQ(Value("REFNO"), "0");
    EXPECT_EQ(Value("OK"), ".F.");
    // The empty date is compared as a raw number, because Value would first turn it into text.
    auto e = Compile("DATUM");
    dbf::ExprValue v;
    ASSERT_TRUE(dbf::Evaluate(*e, &v));
    EXPECT_EQ(v.number, dbf::kEmptyDate);
}

TEST_F(KeyExpressionTest, EvaluationErrors) {
    EXPECT_EQ(ErrorOf([&] { Value("REFNO / 0"); }),
              "Error # 358 (Undefined error)\r\nError during evaluation: Divide by 0 "
              "[Evaluate/Engine]");
    // A code no integer holds stops the evaluation; one that fits keeps its low byte.
    const std::string rangeCheck =
        "Error # 201 (Range check error)\r\nError during evaluation: Range check error "
        "[Evaluate/Engine]";
    // The second and third codes lie just outside the 32-bit signed range, one on either side; the
    // VAL cases bring in a huge number, a NaN and an infinity.
    for (const char* text : {"CHR(55550049825)", "CHR(-2147483649)", "CHR(2147483648)",
                             "CHR(VAL('1e300'))", "CHR(VAL('nan'))", "CHR(VAL('-inf'))"}) {
        EXPECT_EQ(ErrorOf([&] { Value(text); }), rangeCheck) << text;
    }
    // 321 is 256 + 65, so the low byte is "A". 2147483647.5 loses its fraction and still fits,
    // with low byte FF.
    EXPECT_EQ(Value("CHR(321)"), "A");
    EXPECT_EQ(Value("CHR(2147483647.5)"), "\xFF");
    EXPECT_EQ(Value("CHR(-2147483648)"), std::string(1, '\0'));
    // The pool holds 256 + 3 bytes for REPLICATE('ab', n): 200 copies do not fit.
    EXPECT_EQ(Value("REPLICATE('ab', 100)").size(), 200u);
    // 200 copies need 400 bytes, well over the pool's 259, whereas the 200 bytes above fit.
    EXPECT_EQ(ErrorOf([&] { Value("REPLICATE('ab', 200)"); }),
              "Error # 354 (Undefined error)\r\nWorking pool overflow [PARSER/Allocate]");
}

TEST_F(KeyExpressionTest, TextIsReadUpTo256Characters) {
    // The four letters and 252 blanks fill exactly 256 characters, so "+ 1" falls outside what is
    // read. If it were read, adding a number to a character field would raise a type mismatch.
    const std::string text = "NAAM" + std::string(252, ' ') + "+ 1";
    auto e = Compile(text);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->resultType, 'C');
    // Outside quotes, letters become capitals and blanks go; inside them both stay, and single
    // quotes become double ones.
    EXPECT_EQ(dbf::NormalizeExpressionText("naam + 'Ab c'"), "NAAM+\"Ab c\"");
}

}  // namespace
