// Evaluator of compiled expressions.
//
// Texts live in the expression's working pool in stack order: each value's text starts where
// the text of the value under it ends, so an operation writes its result at the start of its
// first argument's text and a concatenation of two neighbours costs nothing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "dbf/ascii_text.h"
#include "dbf/date_format.h"
#include "dbf/engine_error.h"
#include "dbf/julian_day.h"
#include "dbf/key_expression.h"
#include "dbf/key_expression_ops.h"
#include "dbf/memo_file.h"
#include "dbf/table_file.h"
#include "dbf/work_areas.h"

namespace dbf {
namespace {

// Indexed by weekday number minus one, so Sunday must stay first: the date functions count Sunday
// as 1.
const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                             "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};

// The American sound code: first letter, then up to three digits.
std::string Soundex(std::string_view s) {
    // One digit per letter from A to Z. '0' marks letters that add no digit of their own.
    static const char kCodes[] = "01230120022455012623010202";
    std::string out;
    char last = 0;
    for (char raw : s) {
        const char c = UpperAnsi(raw);
        if (c < 'A' || c > 'Z') continue;
        const char code = kCodes[c - 'A'];
        if (out.empty()) {
            out += c;
            // The first letter's own digit is remembered although it is not written, so a second
            // letter of the same group is dropped: "Pfister" gives P236, not P123.
            last = code;
            continue;
        }
        if (code != '0' && code != last) out += code;
        // A vowel resets `last`, so equal digits on both sides of it are both written. H and W
        // leave it alone and do not separate: in "Ashcraft" the S writes 2, the C after the H is
        // dropped, and the result is A261.
        if (c != 'H' && c != 'W') last = code;
        if (out.size() == 4) break;
    }
    // A text without letters stays empty and is not padded to "0000".
    if (out.empty()) return "";
    out.resize(4, '0');
    return out;
}

// Runs a program. The first error (a full working pool, a division by zero) is kept and stops
// the run; the steps after it do nothing.
class Machine {
  public:
    // The stack and its text offsets are parallel vectors and must grow and shrink together. The
    // pool itself is neither cleared nor resized: stack values hold views into it, and moving its
    // storage would leave them dangling.
    explicit Machine(ParsedExpression& e) : m_e(e) {
        m_e.stack.clear();
        m_e.textStart.clear();
    }

    Status Run() {
        for (const ExprStep& s : m_e.program) {
            Step(s);
            // Checked after every step, because a failed step may have pushed no value and the
            // next one would then pop too much.
            if (!m_failure.ok()) return m_failure;
        }
        return {};
    }

  private:
    void PoolOverflow() {
        if (m_failure.ok()) {
            m_failure = Status(ErrorCode::kPoolOverflow, "Working pool overflow [PARSER/Allocate]");
        }
    }

    void DivideByZero() {
        if (m_failure.ok()) {
            m_failure = Status(ErrorCode::kEvaluationError,
                               "Error during evaluation: Divide by 0 [Evaluate/Engine]");
        }
    }

    // A number that no integer can hold (also NaN and the infinities): converting it would be
    // undefined, so the evaluation stops as the runtime's range check does.
    void RangeCheck() {
        if (m_failure.ok()) {
            m_failure = Status(ErrorCode::kRangeCheck,
                               "Error during evaluation: Range check error [Evaluate/Engine]");
        }
    }

    // Truncates toward zero, so the bounds lie one beyond the int limits: -2147483648.5 still
    // passes and becomes -2147483648. The negated test also sends NaN to the range error, since
    // every comparison with NaN is false. On failure `out` is left unset and the caller must
    // return.
    bool ToInt(double n, int* out) {
        if (!(n > -2147483649.0 && n < 2147483648.0)) {
            RangeCheck();
            return false;
        }
        *out = static_cast<int>(n);
        return true;
    }

    // Pool top: the end of the topmost text on the stack.
    uint32_t Top() const {
        // Numbers, dates, logicals and memo texts take no pool room, so the search goes down to
        // the nearest 'C' value. With none on the stack the pool counts as empty.
        for (std::size_t i = m_e.stack.size(); i-- > 0;) {
            if (m_e.stack[i].type == 'C') {
                return m_e.textStart[i] + static_cast<uint32_t>(m_e.stack[i].text.size());
            }
        }
        return 0;
    }

    // The bytes must already be in the pool at `start`. Pushing the value is what claims them,
    // because Top() derives the pool's used length from the stack.
    void PushText(uint32_t start, std::size_t length) {
        ExprValue v;
        v.type = 'C';
        v.text = std::string_view(m_e.pool.data() + start, length);
        m_e.stack.push_back(v);
        m_e.textStart.push_back(start);
    }

    // Room for `length` more bytes at the pool top; null (and the run fails) when there is none.
    char* Reserve(uint32_t at, std::size_t length) {
        // This only checks the room. Nothing is claimed until PushText, so two calls without a
        // push between them would hand out the same bytes.
        if (at + length > m_e.pool.size()) {
            PoolOverflow();
            return nullptr;
        }
        return m_e.pool.data() + at;
    }

    void PushNew(std::string_view text) {
        const uint32_t at = Top();
        char* to = Reserve(at, text.size());
        if (to == nullptr) return;
        // An empty view may carry a null pointer, which memmove must not be given even for zero
        // bytes.
        if (!text.empty()) std::memmove(to, text.data(), text.size());
        PushText(at, text.size());
    }

    void PushNumber(char type, double n) {
        ExprValue v;
        v.type = type;
        v.number = n;
        m_e.stack.push_back(v);
        // Top() runs after the push but skips the new value, which is not a text, so it never
        // reads the offset still to be added. The entry keeps the two vectors equally long;
        // offsets are read back only for texts.
        m_e.textStart.push_back(Top());
    }

    void PushLogical(bool b) {
        ExprValue v;
        v.type = 'L';
        v.logical = b;
        m_e.stack.push_back(v);
        m_e.textStart.push_back(Top());
    }

    // Pops `argc` values; returns them and the pool offset where a result text may start.
    uint32_t Pop(int argc, ExprValue* args) {
        // The stack must hold at least `argc` values, and `args` must have room for them. The
        // first argument ends up in args[0].
        const std::size_t base = m_e.stack.size() - static_cast<std::size_t>(argc);
        // UINT32_MAX means "no text found yet". With nothing left under the arguments, the result
        // can start at 0 whatever their types.
        uint32_t start = base == 0 ? 0 : UINT32_MAX;
        for (int i = 0; i < argc; ++i) args[i] = m_e.stack[base + static_cast<std::size_t>(i)];
        // The first text among the arguments lies lowest in the pool, so everything from its start
        // on is free again. For an IIF that is the second argument, because the first is a
        // logical.
        for (int i = 0; i < argc; ++i) {
            if (args[i].type == 'C') {
                start = m_e.textStart[base + static_cast<std::size_t>(i)];
                break;
            }
        }
        // The copies in `args` still point at bytes in the pool after this. They stay readable
        // only until a result is written over them, so a result must be worked out before it is
        // stored or be moved with memmove.
        m_e.stack.resize(base);
        m_e.textStart.resize(base);
        // Arguments without a text free no pool bytes, so the result goes after the text below
        // them: with "AB" at 0 and a number 3 above it, SPACE writes its blanks from offset 2.
        return start == UINT32_MAX ? Top() : start;
    }

    // Pushes a result text that may overlap the popped arguments' texts.
    void PushResult(uint32_t at, std::string_view text) {
        char* to = Reserve(at, text.size());
        if (to == nullptr) return;
        if (!text.empty()) std::memmove(to, text.data(), text.size());
        PushText(at, text.size());
    }

    void Field(const ExprStep& s) {
        WorkArea* a = AreaAt(s.area);
        if (a == nullptr) return PoolOverflow();
        // Field numbers in a step count from 1.
        const FieldDescriptor& f = a->Fields()[static_cast<std::size_t>(s.field - 1)];
        const char* src = a->Record().data() + f.offset;
        switch (f.type) {
            case 'C':
                // The text is copied out of the record because later steps change pool bytes in
                // place; a view here would let UPPER alter the record buffer.
                PushNew(std::string_view(src, f.width));
                break;
            case 'N':
            case 'F':
                PushNumber('N', f.decimals > 0 ? FieldValueDouble(*a, s.field)
                                               : FieldValueInteger(*a, s.field));
                break;
            case 'D': {
                char ymd[8];
                // A date field narrower than eight bytes is padded with blanks, so the conversion
                // never sees uninitialised bytes.
                std::memset(ymd, ' ', sizeof ymd);
                std::memcpy(ymd, src, std::min<std::size_t>(8, f.width));
                PushNumber('D', JulianDayFromStored(ymd));
                break;
            }
            case 'L': {
                const char c = f.width > 0 ? src[0] : ' ';
                PushLogical(IsTrueLogical(c));
                break;
            }
            default: {
                const bool pastEnd = a->AtEnd() || a->CurrentRecord() > a->RecordCount();
                // The memo text lives in the expression, not in this object, because the result
                // may still point at it after the run. Past the last record, or without a memo
                // file, the value is an empty text.
                m_e.memo.clear();
                if (!pastEnd && a->Memo()) {
                    Status st = ReadMemo(*a, FieldValueInteger(*a, s.field), a->IsOem(), &m_e.memo);
                    if (!st.ok() && m_failure.ok()) m_failure = std::move(st);
                }
                ExprValue v;
                v.type = 'M';
                v.text = m_e.memo;
                m_e.stack.push_back(v);
                m_e.textStart.push_back(Top());
                break;
            }
        }
    }

    void Operator(const ExprStep& s) {
        ExprValue v[2];
        const uint32_t at = Pop(s.argc, v);
        const ExprValue& a = v[0];
        const ExprValue& b = v[1];
        switch (s.code) {
            case expr::kAdd:
                if (a.type == 'C') {
                    // Relies on the second text starting exactly where the first ends. "AB" at 0
                    // and "CD" at 2 are already "ABCD", so one view over both lengths is the
                    // result and the move is onto itself.
                    PushResult(at, std::string_view(a.text.data(), a.text.size() + b.text.size()));
                } else {
                    PushNumber(s.type, a.number + b.number);
                }
                break;
            case expr::kSub:
                if (a.type == 'C') {
                    // Trailing blanks of the first text move to the end.
                    const std::size_t kept = a.text.find_last_not_of(' ') + 1;
                    std::string joined(a.text.substr(0, kept));
                    joined.append(b.text);
                    joined.append(a.text.size() - kept, ' ');
                    PushResult(at, joined);
                } else {
                    PushNumber(s.type, a.number - b.number);
                }
                break;
            case expr::kMul:
                PushNumber('N', a.number * b.number);
                break;
            case expr::kDiv:
                // Negative zero compares equal to 0 as well, so it also stops the run.
                if (b.number == 0) {
                    PushNumber('N', 1e250);
                    return DivideByZero();
                }
                PushNumber('N', a.number / b.number);
                break;
            case expr::kPow:
                PushNumber('N', std::pow(a.number, b.number));
                break;
            case expr::kEq:
                // Text equality asks whether the first text begins with the second: "SMITH" = "SM"
                // is true, "SM" = "SMITH" is false. An empty second text equals nothing, not even
                // another empty text.
                PushLogical(a.type == 'C'
                                ? !b.text.empty() && a.text.substr(0, b.text.size()) == b.text
                            : a.type == 'L' ? a.logical == b.logical
                                            : a.number == b.number);
                break;
            case expr::kExactEq:
                PushLogical(a.text == b.text);
                break;
            case expr::kNe:
                // Texts are compared over their whole length here, so this is not the negation of
                // kEq: "SMITH" and "SM" satisfy both.
                PushLogical(a.type == 'C'   ? a.text != b.text
                            : a.type == 'L' ? a.logical != b.logical
                                            : a.number != b.number);
                break;
            case expr::kLt:
            case expr::kGt:
            case expr::kLe:
            case expr::kGe: {
                // Both kinds of operand are reduced to a sign, so the four operators share one
                // test. Texts compare by unsigned byte value, and a text that is the beginning of
                // another sorts before it.
                const int c = a.type == 'C' ? a.text.compare(b.text)
                                            : (a.number < b.number ? -1 : a.number > b.number);
                const bool r = s.code == expr::kLt   ? c < 0
                               : s.code == expr::kGt ? c > 0
                               : s.code == expr::kLe ? c <= 0
                                                     : c >= 0;
                PushLogical(r);
                break;
            }
            case expr::kContains:
                // The first text is searched for in the second. An empty first text counts as
                // contained, whereas AT returns 0 for it.
                PushLogical(b.text.find(a.text) != std::string_view::npos);
                break;
            case expr::kNot:
                PushLogical(!a.logical);
                break;
            case expr::kAnd:
                // Both sides have already been evaluated when this step runs, so an error in the
                // right side, such as a division by zero, fails the run even if the left side is
                // false.
                PushLogical(a.logical && b.logical);
                break;
            case expr::kOr:
                PushLogical(a.logical || b.logical);
                break;
            case expr::kPlus:
                PushNumber('N', a.number);
                break;
            case expr::kNeg:
                PushNumber('N', -a.number);
                break;
        }
    }

    // Turns a length or position argument into 0 to 1000000: negative numbers and NaN give 0, and
    // fractions are cut, so 2.9 gives 2. The cap keeps the cast defined and the later size
    // products small.
    static int Count(double n) {
        if (!(n > 0)) return 0;
        return n > 1e6 ? 1000000 : static_cast<int>(n);
    }

    void Function(const ExprStep& s) {
        // Four is the longest argument list in the function table, that of STUFF.
        ExprValue v[4];
        const uint32_t at = Pop(s.argc, v);
        const ExprValue& a = v[0];
        char buf[64];
        switch (s.code) {
            case expr::kAbs:
                PushNumber('N', std::fabs(a.number));
                break;
            case expr::kAsc:
                // The cast keeps bytes above 127 positive where char is signed.
                PushNumber('N', a.text.empty() ? 0 : static_cast<unsigned char>(a.text[0]));
                break;
            case expr::kAt: {
                const std::size_t p =
                    a.text.empty() ? std::string_view::npos : v[1].text.find(a.text);
                // Positions count from 1, which leaves 0 to mean "not found".
                PushNumber('N', p == std::string_view::npos ? 0 : static_cast<double>(p + 1));
                break;
            }
            case expr::kCdow:
            case expr::kCmonth:
            case expr::kDay:
            case expr::kDow:
            case expr::kMonth:
            case expr::kYear:
            case expr::kDtos:
            case expr::kDtoc: {
                const std::string ymd = StoredFromJulianDay(a.number);
                // An empty date comes back as blanks. It must be caught before std::stoi, which
                // throws on blank text; its parts are then 0 and its names empty.
                const bool empty = ymd[0] == ' ';
                const int y = empty ? 0 : std::stoi(ymd.substr(0, 4));
                const int m = empty ? 0 : std::stoi(ymd.substr(4, 2));
                const int d = empty ? 0 : std::stoi(ymd.substr(6, 2));
                // Day 2451545, 1 January 2000, gives 2451546 mod 7 = 6 and so 7, a Saturday.
                const int dow = empty ? 0 : static_cast<int>(std::fmod(a.number + 1, 7.0)) + 1;
                switch (s.code) {
                    case expr::kCdow:
                        PushResult(at, empty ? "" : kDays[dow - 1]);
                        break;
                    case expr::kCmonth:
                        PushResult(at, empty ? "" : kMonths[m - 1]);
                        break;
                    case expr::kDay:
                        PushNumber('N', d);
                        break;
                    case expr::kDow:
                        PushNumber('N', dow);
                        break;
                    case expr::kMonth:
                        PushNumber('N', m);
                        break;
                    case expr::kYear:
                        PushNumber('N', y);
                        break;
                    case expr::kDtos:
                        PushResult(at, ymd);
                        break;
                    // Only DTOC is left here, since the outer case admits just these eight
                    // functions.
                    default: {
                        char out[10];
                        FormatStoredDate(ymd.c_str(), out);
                        PushResult(at, std::string_view(out, DateTextLength()));
                        break;
                    }
                }
                break;
            }
            case expr::kChr: {
                int code = 0;
                if (!ToInt(a.number, &code)) return;
                // Only the low byte counts, so 321 gives the same character as 65. The explicit
                // length of 1 lets CHR(0) yield a real one-byte text.
                buf[0] = static_cast<char>(code & 0xFF);
                PushResult(at, std::string_view(buf, 1));
                break;
            }
            case expr::kCtod:
                PushNumber('D',
                           JulianDayFromStored(StoredDateFromText(std::string(a.text)).c_str()));
                break;
            case expr::kDate: {
                const std::time_t now = std::time(nullptr);
                std::tm t{};
                localtime_r(&now, &t);
                // tm_year counts from 1900 and tm_mon from 0. The clock is read at each
                // evaluation, so the same program can give another value on another day.
                PushNumber('D', JulianDay(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday));
                break;
            }
            case expr::kDeleted: {
                // DELETED and RECNO look at the expression's own work area, while a field step
                // names its area itself. Without an area they give false and 0.
                WorkArea* area = AreaAt(m_e.area);
                PushLogical(area != nullptr && !area->Record().empty() && area->Record()[0] == '*');
                break;
            }
            case expr::kIif:
                // Both texts have been evaluated and lie in the pool. Choosing the second moves it
                // down over the first.
                PushResult(at, a.logical ? v[1].text : v[2].text);
                break;
            case expr::kInt:
                PushNumber('N', std::trunc(a.number));
                break;
            case expr::kLeft:
                PushResult(at, a.text.substr(0, static_cast<std::size_t>(Count(v[1].number))));
                break;
            case expr::kLen:
                PushNumber('N', static_cast<double>(a.text.size()));
                break;
            case expr::kLower:
            case expr::kUpper: {
                PushResult(at, a.text);
                // The argument already starts at `at`, so the push leaves its bytes where they
                // are, and the letters are then changed in place without altering the length.
                char* p = m_e.pool.data() + at;
                for (std::size_t i = 0; i < a.text.size(); ++i) {
                    p[i] = s.code == expr::kLower ? LowerAnsi(p[i]) : UpperAnsi(p[i]);
                }
                break;
            }
            case expr::kLtrim: {
                const std::size_t first = a.text.find_first_not_of(' ');
                PushResult(at, first == std::string_view::npos ? "" : a.text.substr(first));
                break;
            }
            case expr::kRtrim:
            case expr::kTrim: {
                const std::size_t last = a.text.find_last_not_of(' ');
                PushResult(at, last == std::string_view::npos ? "" : a.text.substr(0, last + 1));
                break;
            }
            case expr::kMax:
                // The result keeps the first argument's type, so the later of two dates is still a
                // date.
                PushNumber(a.type, std::max(a.number, v[1].number));
                break;
            case expr::kMin:
                PushNumber(a.type, std::min(a.number, v[1].number));
                break;
            case expr::kMod: {
                // Both arguments are cut to whole numbers first, so a divisor of 0.5 counts as
                // zero. The result takes the sign of the first argument: MOD(-7, 3) is -1.
                const double d = std::trunc(v[1].number);
                if (d == 0) return DivideByZero();
                PushNumber('N', std::fmod(std::trunc(a.number), d));
                break;
            }
            case expr::kRecno: {
                WorkArea* area = AreaAt(m_e.area);
                PushNumber('N', area == nullptr ? 0 : area->CurrentRecord());
                break;
            }
            case expr::kReplicate: {
                const std::size_t n = static_cast<std::size_t>(Count(v[1].number));
                const std::size_t len = a.text.size();
                const uint32_t from = at + static_cast<uint32_t>(len);
                // The room for all copies is checked before the first one is written.
                if (len > 0 && n > 0 && Reserve(at, len * n) == nullptr) return;
                // The first copy is the argument itself, so only n - 1 are added. For "AB" three
                // times at offset 0, `from` is 2 and the copies go to 2 and 4, six bytes in all.
                for (std::size_t i = 1; i < n && len > 0; ++i) {
                    std::memmove(m_e.pool.data() + from + (i - 1) * len, m_e.pool.data() + at, len);
                }
                PushText(at, n == 0 ? 0 : len * n);
                break;
            }
            case expr::kRight: {
                const std::size_t n = static_cast<std::size_t>(Count(v[1].number));
                PushResult(at, n >= a.text.size() ? a.text : a.text.substr(a.text.size() - n));
                break;
            }
            case expr::kRound: {
                const double scale = std::pow(10.0, std::trunc(v[1].number));
                PushNumber('N', std::trunc(a.number * scale) / scale);
                break;
            }
            case expr::kSoundex:
                PushResult(at, Soundex(a.text));
                break;
            case expr::kSpace: {
                const std::size_t n = static_cast<std::size_t>(Count(a.number));
                char* to = Reserve(at, n);
                if (to == nullptr) return;
                std::memset(to, ' ', n);
                PushText(at, n);
                break;
            }
            case expr::kStr: {
                const int width = s.argc > 1 ? Count(v[1].number) : 10;
                const int decimals = s.argc > 2 ? Count(v[2].number) : 0;
                // Starts as a row of asterisks that stays when the number does not fit: STR(12345,
                // 3) needs five characters and gives "***".
                std::string out(static_cast<std::size_t>(std::min(width, 255)), '*');
                const int n = std::snprintf(buf, sizeof buf, "%*.*f", std::min(width, 40),
                                            std::min(decimals, 18), a.number);
                if (n >= 0 && n <= width) out.assign(buf, static_cast<std::size_t>(n));
                PushResult(at, out);
                break;
            }
            case expr::kStuff: {
                std::string out(a.text);
                // The position is turned to count from 0 and held within the text, as is the count
                // after it, because replace throws for a start past the end. STUFF("ABCDE", 2, 3,
                // "x") has start 1 and count 3 and gives "AxE".
                const std::size_t start = std::min(
                    out.size(), static_cast<std::size_t>(std::max(1, Count(v[1].number))) - 1);
                const std::size_t count =
                    std::min(out.size() - start, static_cast<std::size_t>(Count(v[2].number)));
                out.replace(start, count, v[3].text);
                PushResult(at, out);
                break;
            }
            case expr::kSubstr: {
                const std::size_t start =
                    static_cast<std::size_t>(std::max(1, Count(v[1].number))) - 1;
                // The start is tested first because substr throws when it lies past the end; a
                // count that is too long is simply cut. SUBSTR("ABCDE", 2, 3) gives "BCD", and a
                // position below 1 counts as 1.
                PushResult(
                    at, start >= a.text.size()
                            ? std::string_view()
                            : a.text.substr(start, static_cast<std::size_t>(Count(v[2].number))));
                break;
            }
            case expr::kVal: {
                // strtod needs a terminating NUL, which a view into the pool does not have;
                // without the copy it could read on into the next text. Trailing characters are
                // ignored, so "12AB" gives 12, and a text with no number gives 0.
                const std::string text(a.text);
                PushNumber('N', std::strtod(text.c_str(), nullptr));
                break;
            }
        }
    }

    void Step(const ExprStep& s) {
        switch (s.kind) {
            case ExprStep::kText:
                PushNew(s.text);
                break;
            case ExprStep::kNumber:
                PushNumber('N', s.number);
                break;
            case ExprStep::kLogical:
                // A logical constant travels in the step's number.
                PushLogical(s.number != 0);
                break;
            case ExprStep::kField:
                Field(s);
                break;
            case ExprStep::kOperator:
                Operator(s);
                break;
            case ExprStep::kFunction:
                Function(s);
                break;
        }
    }

    ParsedExpression& m_e;
    Status m_failure;
};

}  // namespace

// The expression is also the working storage, so a text result is a view into its pool, its memo
// buffer or the record. It must be used or copied before the expression is evaluated again or the
// record changes. On failure `result` is not written.
Status EvaluateExpression(ParsedExpression& e, ExprValue* result) {
    // A single field: its value straight from the record, without the pool.
    if (e.program.size() == 1 && e.program[0].kind == ExprStep::kField) {
        const ExprStep& s = e.program[0];
        WorkArea* a = AreaAt(s.area);
        // Other field types need converting and go through the machine, as does a field whose work
        // area is not there.
        if (a != nullptr && a->Fields()[static_cast<std::size_t>(s.field - 1)].type == 'C') {
            const FieldDescriptor& f = a->Fields()[static_cast<std::size_t>(s.field - 1)];
            result->type = 'C';
            result->text = std::string_view(a->Record().data() + f.offset, f.width);
            return {};
        }
    }
    Machine machine(e);
    if (Status st = machine.Run(); !st.ok()) return st;
    // A compiled program always leaves its value; an empty stack would be a program not made
    // by the compiler.
    if (e.stack.empty()) {
        return Status(ErrorCode::kPoolOverflow, "Working pool overflow [PARSER/Allocate]");
    }
    *result = e.stack.back();
    return {};
}

// For callers that want errors reported here and need only success or failure. EvaluateExpression
// leaves the status to its caller, as tag loading does when it turns a failure into a key length
// error.
bool Evaluate(ParsedExpression& e, ExprValue* result) {
    const Status st = EvaluateExpression(e, result);
    Report(st);
    return st.ok();
}

}  // namespace dbf
