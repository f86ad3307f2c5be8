// The operators and functions of the expression language, shared by compiler and evaluator.
#pragma once

#include <cstdint>

namespace dbf::expr {

enum Operator : uint8_t {
    kAdd,
    kSub,
    kMul,
    kDiv,
    kPow,
    kEq,
    kExactEq,
    kNe,
    kLt,
    kGt,
    kLe,
    kGe,
    kContains,
    kNot,
    kAnd,
    kOr,
    kPlus,
    kNeg,
};

enum Function : uint8_t {
    kAbs,
    kAsc,
    kAt,
    kCdow,
    kChr,
    kCmonth,
    kCtod,
    kDate,
    kDay,
    kDeleted,
    kDow,
    kDtoc,
    kDtos,
    kIif,
    kInt,
    kLeft,
    kLen,
    kLower,
    kLtrim,
    kMax,
    kMin,
    kMod,
    kMonth,
    kRecno,
    kReplicate,
    kRight,
    kRound,
    kRtrim,
    kSoundex,
    kSpace,
    kStr,
    kStuff,
    kSubstr,
    kTrim,
    kUpper,
    kVal,
    kYear,
};

struct FunctionInfo {
    Function id;
    const char* name;        // full name
    int minAbbrev;           // shortest accepted spelling (0: only the full name)
    const char* signatures;  // accepted argument lists, '|' between them, then "=R" result
    int poolRoom;
};

// Signatures: letters of the argument types; several lists separated by '|', e.g. "NN|DD".
// A result letter 'A' means "the type of the first argument".
inline constexpr FunctionInfo kFunctions[] = {
    {kAbs, "ABS", 0, "N=N", 0},
    {kAsc, "ASC", 0, "C=N", 0},
    {kAt, "AT", 0, "CC=N", 0},
    {kCdow, "CDOW", 0, "D=C", 15},
    {kChr, "CHR", 0, "N=C", 2},
    {kCmonth, "CMONTH", 4, "D=C", 15},
    {kCtod, "CTOD", 0, "C=D", 0},
    {kDate, "DATE", 0, "=D", 0},
    {kDay, "DAY", 0, "D=N", 0},
    {kDeleted, "DELETED", 4, "=L", 0},
    {kDow, "DOW", 0, "D=N", 0},
    {kDtoc, "DTOC", 0, "D=C", 11},
    {kDtos, "DTOS", 0, "D=C", 9},
    {kIif, "IIF", 0, "LCC=C", 256},
    {kInt, "INT", 0, "N=N", 0},
    {kLeft, "LEFT", 0, "CN=C", 0},
    {kLen, "LEN", 0, "C=N", 0},
    {kLower, "LOWER", 4, "C=C", 0},
    {kLtrim, "LTRIM", 4, "C=C", 0},
    {kMax, "MAX", 0, "NN|DD=A", 0},
    {kMin, "MIN", 0, "NN|DD=A", 0},
    {kMod, "MOD", 0, "NN=N", 0},
    {kMonth, "MONTH", 4, "D=N", 0},
    {kRecno, "RECNO", 4, "=N", 0},
    {kReplicate, "REPLICATE", 4, "CN=C", 256},
    {kRight, "RIGHT", 4, "CN=C", 0},
    {kRound, "ROUND", 4, "NN=N", 0},
    {kRtrim, "RTRIM", 4, "C=C", 0},
    {kSoundex, "SOUNDEX", 4, "C=C", 15},
    {kSpace, "SPACE", 4, "N=C", 256},
    {kStr, "STR", 0, "N|NN|NNN=C", 256},
    {kStuff, "STUFF", 4, "CNNC=C", 0},
    {kSubstr, "SUBSTR", 4, "CNN=C", 0},
    {kTrim, "TRIM", 0, "C=C", 0},
    {kUpper, "UPPER", 4, "C=C", 0},
    {kVal, "VAL", 0, "C=N", 0},
    {kYear, "YEAR", 0, "D=N", 0},
};

}  // namespace dbf::expr
