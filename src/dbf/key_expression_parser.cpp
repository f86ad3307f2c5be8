// Compiler of dBASE expressions into postfix programs.
//
// Precedence, lowest first: .OR., .AND., .NOT., comparisons (= == <> # < > <= >= $), + and -,
// * and /, ** and ^, unary + and -. Binary operators group to the left.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "dbf/ascii_text.h"
#include "dbf/engine_error.h"
#include "dbf/key_expression.h"
#include "dbf/key_expression_ops.h"
#include "dbf/table_file.h"
#include "dbf/work_areas.h"

namespace dbf {
namespace {

using expr::Function;
using expr::FunctionInfo;
using expr::kFunctions;
using expr::Operator;

// Turns the text of an expression into a postfix program with a result type, width and decimals.
// CompileExpression cuts and upper-cases the text; the Compiler splits all of it into tokens and
// then walks down through one Parse method per precedence level. Operands emit their steps first
// and operators after them, while a stack of type letters mirrors the values the evaluator will
// have and rejects wrong combinations. Names of fields and aliases are looked up in the work areas
// during compiling, so a program holds area and field numbers. The pool size is added up on the
// way.
constexpr std::size_t kMaxText = 256;
// Limits nested Parse calls. One level of parentheses passes through nine of them, from ParseOr to
// ParsePrimary, so 15 nested pairs (16 x 9 = 144) still fit and a 16th fails.
constexpr int kParserStack = 150;

struct Token {
    enum Kind { kEnd, kString, kNumber, kName, kSymbol } kind = kEnd;
    std::string text;  // name (upper case), symbol, or string contents
    double number = 0;
    // Offset in the compiled text, kept for the excerpt in error messages.
    std::size_t pos = 0;
};

// The first error met: the compiler stops there.
struct CompileError {
    std::string reason;
    std::size_t pos = 0;
};

// A dot starts a name because of words like .AND. and .T., so a number needs a digit before its
// point: 0.5 is a number, .5 is not.
bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}
// The dot is left out here, so A.AND.B splits into A, .AND. and B.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The tokens of `text`, ended by a kEnd token; false (with `error`) for text that is no token.
bool Tokenize(const std::string& text, std::vector<Token>& tokens, CompileError& error) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (c == '"' || c == '\'') {
            // A string runs to the next quote of the same kind; the other kind may stand inside
            // it, and there is no escape.
            const std::size_t end = text.find(c, i + 1);
            if (end == std::string::npos) {
                error = {"Syntax error", i};
                return false;
            }
            t.kind = Token::kString;
            t.text = text.substr(i + 1, end - i - 1);
            i = end + 1;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t j = i;
            bool dot = false;
            while (j < text.size()) {
                const char d = text[j];
                if (std::isdigit(static_cast<unsigned char>(d))) {
                    ++j;
                } else if (d == '.' && !dot && j + 1 < text.size() &&
                           std::isdigit(static_cast<unsigned char>(text[j + 1]))) {
                    // A point belongs to the number only when a digit follows, so 1.AND. splits
                    // into 1 and .AND.
                    dot = true;
                    ++j;
                } else if (d == 'E' && j + 1 < text.size() &&
                           (std::isdigit(static_cast<unsigned char>(text[j + 1])) ||
                            text[j + 1] == '-' || text[j + 1] == '+')) {
                    // Takes the E together with the digit or sign after it. Only a capital E is
                    // looked for, as CompileExpression has upper-cased the text.
                    j += 2;
                } else {
                    break;
                }
            }
            t.kind = Token::kNumber;
            t.text = text.substr(i, j - i);
            t.number = std::strtod(t.text.c_str(), nullptr);
            i = j;
        } else if (IsNameStart(c)) {
            std::size_t j = i + 1;
            if (c == '.') {
                // .T. .F. .NOT. .AND. .OR.: up to and including the closing dot.
                while (j < text.size() && IsNameChar(text[j])) ++j;
                if (j < text.size() && text[j] == '.') ++j;
            } else {
                while (j < text.size() && IsNameChar(text[j])) ++j;
            }
            t.kind = Token::kName;
            t.text = text.substr(i, j - i);
            i = j;
        } else {
            // Longer symbols come first, or <= would be read as < and =, and -> as - and >.
            static const char* const kSymbols[] = {"**", "==", "<>", "<=", ">=", "->", "+",
                                                   "-",  "*",  "/",  "^",  "=",  "#",  "<",
                                                   ">",  "$",  "(",  ")",  ","};
            bool matched = false;
            for (const char* s : kSymbols) {
                const std::size_t n = std::strlen(s);
                if (text.compare(i, n, s) == 0) {
                    t.kind = Token::kSymbol;
                    t.text = s;
                    i += n;
                    matched = true;
                    break;
                }
            }
            if (!matched) {
                error = {"Syntax error", i};
                return false;
            }
        }
        tokens.push_back(std::move(t));
    }
    // The end token keeps the list from being empty. Its position, one past the last character, is
    // where a missing operand is reported, as in "A +".
    Token end;
    end.pos = text.size();
    tokens.push_back(end);
    return true;
}

// A name matches in full or as a beginning of at least minAbbrev letters: REPL and REPLI find
// REPLICATE, REP and REPX do not.
const FunctionInfo* FindFunction(const std::string& name) {
    for (const FunctionInfo& f : kFunctions) {
        const std::size_t full = std::strlen(f.name);
        if (name == f.name) return &f;
        if (f.minAbbrev > 0 && name.size() >= static_cast<std::size_t>(f.minAbbrev) &&
            name.size() < full && std::strncmp(f.name, name.c_str(), name.size()) == 0) {
            return &f;
        }
    }
    return nullptr;
}

// A recursive-descent compiler. The first error is kept and every parse step returns at once
// once there is one, so nothing is emitted after it.
class Compiler {
  public:
    Compiler(const std::string& text, ParsedExpression& out) : m_out(out) {
        // After a failed split the token list has no end token, so Run must return before anything
        // peeks at it.
        if (!Tokenize(text, m_tokens, m_error)) m_failed = true;
    }

    // False with Error() when the text does not compile.
    bool Run() {
        if (m_failed) return false;
        ParseOr();
        // A complete expression may still be followed by more tokens, as in A B, and that is an
        // error too.
        if (!m_failed && Peek().kind != Token::kEnd) Fail("Syntax error", Peek().pos);
        return !m_failed;
    }
    const CompileError& Error() const { return m_error; }

    // Counts literals and fields alike. CompileExpression reads this and the next three values to
    // choose the width and decimals of a numeric result.
    int numericItems = 0;
    int numericFields = 0;
    int lastNumericFieldWidth = 0;
    // Decimals of the last numeric field met, so it is useful only when there is just one; -1
    // until then.
    int singleNumericDecimals = -1;

  private:
    // Records the first error; every parse step returns at once after it.
    void Fail(std::string reason, std::size_t pos) {
        if (m_failed) return;
        m_failed = true;
        m_error = {std::move(reason), pos};
    }

    const Token& Peek() const { return m_tokens[m_next]; }
    // The end token stays the last one: taking past it gives it again.
    Token Take() {
        const Token& t = m_tokens[m_next];
        if (m_next + 1 < m_tokens.size()) ++m_next;
        return t;
    }
    bool IsSymbol(const char* s) const { return Peek().kind == Token::kSymbol && Peek().text == s; }
    bool IsKeyword(const char* s) const { return Peek().kind == Token::kName && Peek().text == s; }

    // Tracks the parser's stack the way a shift-reduce parser would fill it; a step that finds
    // the stack full, or an error already met, does nothing (Entered() is false).
    struct Depth {
        explicit Depth(Compiler& c, std::size_t pos) : m_c(c) {
            // The depth is counted up even when the limit is hit, since the destructor counts down
            // in every case.
            if (++m_c.m_depth > kParserStack) m_c.Fail("Parser_stack_overflow", pos);
        }
        ~Depth() { --m_c.m_depth; }
        bool Entered() const { return !m_c.m_failed; }
        Compiler& m_c;
    };

    char TypeOfTop() const { return m_types.back(); }

    // Keeps m_types in step with the values at run time: the argument types go and the result type
    // comes. Operands pass 0 pops.
    void Emit(ExprStep step, int pops) {
        if (m_failed) return;
        for (int i = 0; i < pops; ++i) m_types.pop_back();
        m_types.push_back(step.type);
        m_out.program.push_back(std::move(step));
    }

    void EmitOperator(Operator op, const std::string& written, std::size_t pos, int argc) {
        if (m_failed) return;
        // Each operand parsed without error has left one type, so argc types are there to look at.
        const char a = m_types[m_types.size() - static_cast<std::size_t>(argc)];
        const char b = argc == 2 ? m_types.back() : ' ';
        char result = 0;
        auto both = [&](char x, char y) { return a == x && b == y; };
        switch (op) {
            case expr::kAdd:
                // A number may stand on either side of a date in a sum; 0 means the pair is not
                // accepted.
                result = both('N', 'N')                     ? 'N'
                         : both('N', 'D') || both('D', 'N') ? 'D'
                         : both('C', 'C')                   ? 'C'
                                                            : 0;
                break;
            case expr::kSub:
                // Two dates give a number, the days between them, while a number minus a date is
                // refused.
                result = both('N', 'N')   ? 'N'
                         : both('D', 'N') ? 'D'
                         : both('D', 'D') ? 'N'
                         : both('C', 'C') ? 'C'
                                          : 0;
                break;
            case expr::kMul:
            case expr::kDiv:
            case expr::kPow:
                result = both('N', 'N') ? 'N' : 0;
                break;
            case expr::kEq:
            case expr::kNe:
                // The letters are listed because equal types are not enough: a memo compared with
                // a memo is refused.
                result = a == b && (a == 'N' || a == 'D' || a == 'L' || a == 'C') ? 'L' : 0;
                break;
            case expr::kExactEq:
            case expr::kContains:
                result = both('C', 'C') ? 'L' : 0;
                break;
            case expr::kLt:
            case expr::kGt:
            case expr::kLe:
            case expr::kGe:
                result = a == b && (a == 'N' || a == 'D' || a == 'C') ? 'L' : 0;
                break;
            case expr::kNot:
                result = a == 'L' ? 'L' : 0;
                break;
            case expr::kAnd:
            case expr::kOr:
                result = both('L', 'L') ? 'L' : 0;
                break;
            case expr::kPlus:
            case expr::kNeg:
                result = a == 'N' ? 'N' : 0;
                break;
        }
        if (result == 0) {
            Fail("PARSER:Type mismatch in expression \"" + written + "\"", pos);
            return;
        }
        ExprStep s;
        s.kind = ExprStep::kOperator;
        s.code = op;
        s.argc = static_cast<uint8_t>(argc);
        // The evaluator relies on this type in kAdd and kSub to choose between a number and a
        // date.
        s.type = result;
        Emit(std::move(s), argc);
    }

    // The entry for a whole expression, a parenthesis and each function argument. The operator is
    // emitted after its right operand, so A .OR. B .OR. C becomes A, B, .OR., C, .OR.
    void ParseOr() {
        Depth d(*this, Peek().pos);
        if (!d.Entered()) return;
        ParseAnd();
        while (!m_failed && IsKeyword(".OR.")) {
            const Token t = Take();
            ParseAnd();
            EmitOperator(expr::kOr, ".OR.", t.pos, 2);
        }
    }

    void ParseAnd() {
        Depth d(*this, Peek().pos);
        if (!d.Entered()) return;
        ParseNot();
        while (!m_failed && IsKeyword(".AND.")) {
            const Token t = Take();
            ParseNot();
            EmitOperator(expr::kAnd, ".AND.", t.pos, 2);
        }
    }

    void ParseNot() {
        Depth d(*this, Peek().pos);
        if (!d.Entered()) return;
        // The call to itself allows .NOT. to be repeated. Anything else goes down to comparisons,
        // so .NOT. A = B negates the whole comparison.
        if (IsKeyword(".NOT.")) {
            const Token t = Take();
            ParseNot();
            EmitOperator(expr::kNot, ".NOT.", t.pos, 1);
            return;
        }
        ParseComparison();
    }

    void ParseComparison() {
        Depth d(*this, Peek().pos);
        if (!d.Entered()) return;
        ParseSum();
        // Comparisons chain to the left: A = B = .T. compares the outcome of A = B with .T., while
        // 1 < 2 < 3 fails, as a logical cannot be compared with a number.
        while (!m_failed) {
            Operator op;
            if (IsSymbol("="))
                op = expr::kEq;
            else if (IsSymbol("=="))
                op = expr::kExactEq;
            else if (IsSymbol("<>") || IsSymbol("#"))
                op = expr::kNe;
            else if (IsSymbol("<"))
                op = expr::kLt;
            else if (IsSymbol(">"))
                op = expr::kGt;
            else if (IsSymbol("<="))
                op = expr::kLe;
            else if (IsSymbol(">="))
                op = expr::kGe;
            else if (IsSymbol("$"))
                op = expr::kContains;
            else
                return;
            const Token t = Take();
            ParseSum();
            EmitOperator(op, t.text, t.pos, 2);
        }
    }

    void ParseSum() {
        Depth d(*this, Peek().pos);
        if (!d.Entered()) return;
        ParseProduct();
        while (!m_failed && (IsSymbol("+") || IsSymbol("-"))) {
            const Token t = Take();
            ParseProduct();
            EmitOperator(t.text == "+" ? expr::kAdd : expr::kSub, t.text, t.pos, 2);
        }
    }

    void ParseProduct() {
        Depth d(*this, Peek().pos);
        if (!d.Entered()) return;
        ParseUnary();
        while (!m_failed && (IsSymbol("*") || IsSymbol("/"))) {
            const Token t = Take();
            ParseUnary();
            EmitOperator(t.text == "*" ? expr::kMul : expr::kDiv, t.text, t.pos, 2);
        }
    }

    void ParseUnary() {
        Depth d(*this, Peek().pos);
        if (!d.Entered()) return;
        // The sign applies to a whole power: -2 ** 2 emits 2, 2, ** and then the negation, and
        // gives -4.
        if (IsSymbol("+") || IsSymbol("-")) {
            const Token t = Take();
            ParseUnary();
            EmitOperator(t.text == "+" ? expr::kPlus : expr::kNeg,
                         t.text == "+" ? "Unary +" : "Unary -", t.pos, 1);
            return;
        }
        ParsePower();
    }

    void ParsePower() {
        Depth d(*this, Peek().pos);
        if (!d.Entered()) return;
        ParsePrimary();
        while (!m_failed && (IsSymbol("**") || IsSymbol("^"))) {
            const Token t = Take();
            // The right side is a primary, so a signed exponent needs parentheses, as in 2 **
            // (-1). Powers chain to the left: 2 ** 3 ** 2 is 8 ** 2, or 64.
            ParsePrimary();
            EmitOperator(expr::kPow, t.text, t.pos, 2);
        }
    }

    void ParsePrimary() {
        Depth d(*this, Peek().pos);
        if (!d.Entered()) return;
        const Token t = Take();
        ExprStep s;
        switch (t.kind) {
            case Token::kString:
                s.kind = ExprStep::kText;
                s.type = 'C';
                s.text = t.text;
                // Room for the text and one byte more. A literal is pushed once per run, so the
                // sum covers all of them even when they are on the stack together.
                m_out.poolSize += t.text.size() + 1;
                Emit(std::move(s), 0);
                return;
            case Token::kNumber:
                s.kind = ExprStep::kNumber;
                s.type = 'N';
                s.number = t.number;
                ++numericItems;
                Emit(std::move(s), 0);
                return;
            case Token::kSymbol:
                if (t.text == "(") {
                    // Parentheses emit no step of their own, so (NAME) compiles to the same
                    // one-step program as NAME.
                    ParseOr();
                    if (m_failed) return;
                    if (!IsSymbol(")")) return Fail("Syntax error", Peek().pos);
                    Take();
                    return;
                }
                return Fail("Syntax error", t.pos);
            case Token::kName:
                ParseName(t);
                return;
            case Token::kEnd:
                return Fail("Syntax error", t.pos);
        }
    }

    void ParseName(const Token& t) {
        if (t.text == ".T." || t.text == ".F.") {
            ExprStep s;
            s.kind = ExprStep::kLogical;
            s.type = 'L';
            s.number = t.text == ".T." ? 1 : 0;
            Emit(std::move(s), 0);
            return;
        }
        // The parenthesis alone decides: DATE( is the function even if the table has a field DATE,
        // and DATE without it can only be a field.
        const bool call = IsSymbol("(");
        if (!call && TryField(t)) return;
        if (m_failed) return;
        // TryField may return false without an error of its own; a plain name then has no function
        // entry and is reported on the next line.
        const FunctionInfo* f = call ? FindFunction(t.text) : nullptr;
        if (f == nullptr) return Fail("Syntax error", t.pos);
        Take();  // (
        int argc = 0;
        // An empty list leaves argc at 0, as in DATE().
        if (!IsSymbol(")")) {
            for (;;) {
                ParseOr();
                if (m_failed) return;
                ++argc;
                if (!IsSymbol(",")) break;
                Take();
            }
        }
        if (!IsSymbol(")")) return Fail("Syntax error", Peek().pos);
        Take();
        EmitFunction(*f, argc, t.pos);
    }

    bool TryField(const Token& t) {
        // A bare name belongs to the area selected at compile time; selecting another one later
        // does not change the program.
        int area = SelectedAreaNumber();
        std::string name = t.text;
        if (IsSymbol("->")) {
            Take();
            if (Peek().kind != Token::kName) {
                Fail("Syntax error", Peek().pos);
                return false;
            }
            area = 0;
            // 0 stands for no match. The loop runs through all slots, so if two areas share an
            // alias the higher number wins.
            for (int n = 1; n <= kAreaSlots; ++n) {
                WorkArea* a = AreaAt(n);
                // Only the first 10 characters of the written alias are compared, so a longer
                // spelling still finds its area.
                if (a != nullptr && a->Alias() == t.text.substr(0, 10)) area = n;
            }
            name = Take().text;
            if (area == 0) {
                Fail("Syntax error", t.pos);
                return false;
            }
        }
        WorkArea* a = AreaAt(area);
        // A dBASE field name has at most 10 characters, so a longer name is not looked up.
        if (a == nullptr || name.size() > 10) {
            if (area != SelectedAreaNumber()) Fail("Syntax error", t.pos);
            return false;
        }
        int field = 0;
        for (int i = 0; i < a->FieldCount(); ++i) {
            // Fields are numbered from 1, which leaves 0 for "not found"; the evaluator takes the
            // 1 off again.
            if (a->Fields()[i].name == name) field = i + 1;
        }
        if (field == 0) {
            if (area != SelectedAreaNumber()) Fail("Syntax error", t.pos);
            return false;
        }
        const FieldDescriptor& f = a->Fields()[field - 1];
        ExprStep s;
        s.kind = ExprStep::kField;
        s.area = area;
        s.field = field;
        // F fields become N here, so the type checks and signatures need only one letter for
        // numbers.
        s.type = f.type == 'F' ? 'N' : f.type;
        // The evaluator copies a text field into the pool at its full width, trailing blanks
        // included.
        if (s.type == 'C') m_out.poolSize += f.width + 1u;
        if (s.type == 'N') {
            ++numericItems;
            ++numericFields;
            lastNumericFieldWidth = f.width;
            singleNumericDecimals = f.decimals;
        }
        Emit(std::move(s), 0);
        return true;
    }

    void EmitFunction(const FunctionInfo& f, int argc, std::size_t pos) {
        if (m_failed) return;
        if (static_cast<std::size_t>(argc) > m_types.size()) return Fail("Syntax error", pos);
        const std::string_view sig(f.signatures);
        const std::size_t eq = sig.find('=');
        const std::string_view lists = sig.substr(0, eq);
        const char resultLetter = sig[eq + 1];
        // STR has the signature N|NN|NNN=C, so lists is N|NN|NNN and the result letter is C. For
        // STR(X, 8) actual is NN and matches the second list.
        const std::string actual(m_types.end() - argc, m_types.end());
        bool ok = false;
        std::size_t from = 0;
        // The <= lets an empty list be tried once, which functions without arguments need: for
        // DATE both lists and actual are empty.
        while (from <= lists.size()) {
            std::size_t bar = lists.find('|', from);
            if (bar == std::string_view::npos) bar = lists.size();
            if (lists.substr(from, bar - from) == actual) ok = true;
            from = bar + 1;
        }
        if (!ok) {
            return Fail(std::string("PARSER:Type mismatch in function \"") + f.name + "\"", pos);
        }
        ExprStep s;
        s.kind = ExprStep::kFunction;
        s.code = f.id;
        // The cast cannot cut anything, since a matching signature has at most 4 letters, the size
        // of the evaluator's argument array.
        s.argc = static_cast<uint8_t>(argc);
        // MAX has the result letter A, so for two dates it takes the D of the first argument.
        s.type = resultLetter == 'A' ? actual[0] : resultLetter;
        // Room for texts that a function makes beyond its arguments. Those with 0 either give no
        // text or fit in the place of their arguments, like STUFF, whose result is never longer
        // than its two texts together.
        m_out.poolSize += static_cast<std::size_t>(f.poolRoom);
        Emit(std::move(s), argc);
    }

    std::vector<Token> m_tokens;
    std::size_t m_next = 0;
    ParsedExpression& m_out;
    std::string m_types;  // types of the values the program leaves, as a stack
    int m_depth = 0;
    bool m_failed = false;
    CompileError m_error;
};

// The window is 51 characters wide, and dots mark a side where text was left out. With pos 60 in a
// text of 100 characters start is 9 and both sides get dots.
std::string Excerpt(const std::string& text, std::size_t pos) {
    if (pos <= 50) {
        const bool cut = text.size() > 51;
        return "[" + text.substr(0, 51) + (cut ? "...]" : "]");
    }
    const std::size_t start = pos - 51;
    const bool cut = text.size() > start + 51;
    return "[..." + text.substr(start, 51) + (cut ? "...]" : "]");
}

}  // namespace

// Brings texts that differ only in blanks, letter case or quote style outside their strings to one
// form: name = 'Abc d' becomes NAME="Abc d". Inside a string blanks and case are kept.
std::string NormalizeExpressionText(std::string_view text) {
    std::string out;
    char quote = 0;
    for (char c : text) {
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
                out += '"';
            } else {
                out += c;
            }
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            out += '"';
        } else if (c != ' ' && c != '\t') {
            out += UpperAscii(c);
        }
    }
    return out;
}

Status CompileExpression(const std::string& input, std::unique_ptr<ParsedExpression>* result) {
    // Emptied first, so the caller holds a null pointer after an error.
    result->reset();
    // At most 256 characters; a NUL ends the text; letters outside strings in upper case.
    std::string text = input.substr(0, std::min(input.find('\0'), kMaxText));
    // Follows the same quote rule as Tokenize, so strings keep their letters. Function names,
    // keywords and the E of numbers are matched in upper case later.
    char quote = 0;
    for (char& c : text) {
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else {
            c = UpperAscii(c);
        }
    }
    auto out = std::make_unique<ParsedExpression>();
    out->source = text;
    // DELETED() and RECNO() look at this area at run time.
    out->area = SelectedAreaNumber();
    Compiler compiler(text, *out);
    if (!compiler.Run()) {
        const CompileError& e = compiler.Error();
        return Status(ErrorCode::kExpressionError, "Error in expression : " + e.reason + "\r\n" +
                                                       Excerpt(text, e.pos) + "\r\n [AssignExpr]");
    }
    {
        // In postfix order the last step yields the whole result, and a successful compile has
        // emitted at least one step.
        out->resultType = out->program.back().type;
        switch (out->resultType) {
            case 'C': {
                const ExprStep& only = out->program.front();
                // Only a lone field has its width taken over; other texts, such as NAME + CITY,
                // get 0.
                out->resultLength = out->program.size() == 1 && only.kind == ExprStep::kField
                                        ? AreaAt(only.area)->Fields()[only.field - 1].width
                                        : 0;
                break;
            }
            case 'D':
                out->resultLength = 8;
                break;
            case 'L':
                out->resultLength = 1;
                break;
            case 'N': {
                // A single numeric field with no other field or literal number beside it keeps its
                // own decimals. PRICE * 2 counts two numeric items and gets 2.
                out->decimals = compiler.numericItems == 1 && compiler.numericFields == 1
                                    ? compiler.singleNumericDecimals
                                    : 2;
                const int width = compiler.lastNumericFieldWidth;
                // The field width is used only when it has room for the decimals, the point and
                // one digit. With 2 decimals a width of 8 stays 8, while 3 is less than 4 and
                // gives 2 + 11 = 13.
                out->resultLength = compiler.numericFields > 0 && width >= out->decimals + 2
                                        ? width
                                        : out->decimals + 11;
                break;
            }
            default:
                out->resultLength = 0;
                break;
        }
    }
    // Sized last, when every step has added its share. Text views point into this buffer during a
    // run, so it must not be resized while one is in use.
    out->pool.resize(out->poolSize);
    *result = std::move(out);
    return {};
}

// The short form for callers that want no Status: it goes to Report, and the returned pointer is
// null when the text did not compile.
std::unique_ptr<ParsedExpression> AssignExpr(const std::string& text) {
    std::unique_ptr<ParsedExpression> e;
    Report(CompileExpression(text, &e));
    return e;
}

}  // namespace dbf
