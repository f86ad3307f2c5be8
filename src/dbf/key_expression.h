// dBASE expressions as tags use them for keys and FOR conditions: compiled once into a postfix
// program with a known result type, evaluated on the current record of their table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/status.h"

namespace dbf {

// A value of type 'C' (text), 'N' (number), 'L' (logical), 'D' (day number, kEmptyDate for an
// empty date) or 'M' (memo text).
struct ExprValue {
    char type = 'C';
    std::string_view text;  // C and M
    double number = 0;      // N and D
    bool logical = false;   // L
};

struct ExprStep {
    enum Kind : uint8_t { kText, kNumber, kLogical, kField, kFunction, kOperator };
    Kind kind = kNumber;
    uint8_t code = 0;  // function or operator
    uint8_t argc = 0;
    char type = 'N';  // type of the value the step leaves
    int area = 0;     // kField: work area and field number (1-based)
    int field = 0;
    double number = 0;
    std::string text;
};

class ParsedExpression {
  public:
    std::string source;
    int area = 0;  // the table the expression was compiled for
    char resultType = 'C';
    int resultLength = 0;  // C: width of a single character field, else 0; D 8; L 1
    int decimals = 2;      // N: the field's decimals for a single numeric field, else 2
    std::vector<ExprStep> program;
    std::size_t poolSize = 0;  // room for the texts made while evaluating

    // Evaluation state, kept to avoid allocating per evaluation.
    std::vector<ExprValue> stack;
    std::vector<uint32_t> textStart;  // pool offset of each stack value's text
    std::vector<char> pool;
    std::string memo;
};

// Compiles `text` against the fields of the selected table (and of other open tables by
// ALIAS->FIELD); 351 with the reason and an excerpt when it does not compile.
Status CompileExpression(const std::string& text, std::unique_ptr<ParsedExpression>* result);
// The same, reporting the error; null when the text did not compile.
std::unique_ptr<ParsedExpression> AssignExpr(const std::string& text);

// Runs the program on the current record of its table. Texts in `result` stay valid until the
// next evaluation of this expression or the next move of its table. Errors: 354 (working pool
// full), 358 (division by zero).
Status EvaluateExpression(ParsedExpression& expression, ExprValue* result);
// The same, reporting the error; false after one.
bool Evaluate(ParsedExpression& expression, ExprValue* result);

// The normal form the index gives key expressions and FOR conditions before compiling them:
// outside quotes letters are upper-cased and blanks and tabs are dropped; both quote
// characters become the double quote.
std::string NormalizeExpressionText(std::string_view text);

}  // namespace dbf
