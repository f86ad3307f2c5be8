// Errors inside the engine travel as values: a Status carries the error number and the context
// text. A command turns the Status of its work into the reported error exactly once, through the
// error entry (engine_error.h); nothing below the commands reports or decides how the program
// ends.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace dbf {

// The engine's own error numbers. Numbers 1 to 106 and 150 to 162 are the platform's file I/O
// errors, passed through as they come (Status::Io).
enum class ErrorCode : uint16_t {
    kNone = 0,
    kFileNotFound = 2,
    kPathNotFound = 3,
    kTooManyOpenFiles = 4,
    kAccessDenied = 5,
    kNotEnoughMemory = 8,
    kSharingViolation = 32,
    kFileExists = 80,
    kDiskRead = 100,
    kDiskWrite = 101,
    kRangeCheck = 201,
    kNotDbaseFile = 210,
    kInvalidFieldType = 211,
    kBeyondRange = 212,
    kUnexpectedEof = 213,
    kNoDatabase = 215,
    kInsufficientMemory = 217,
    kInvalidParameter = 220,
    kIndexNotOpen = 221,
    kCorruptIndex = 222,
    kInternal = 254,
    kInvalidSize = 266,
    kExpressionError = 351,
    kPoolOverflow = 354,
    kEvaluationError = 358,
    kInvalidMemoAddress = 1003,
    kMemoAlreadyOpen = 1007,
    kNoMemoFile = 1019,
    kInvalidOperation = 1103,
    kSemaphore = 1202,
};

class [[nodiscard]] Status {
  public:
    // Success.
    Status() = default;
    Status(ErrorCode code, std::string context)
        : m_number(static_cast<int>(code)), m_context(std::move(context)) {}
    // An I/O error number of the platform, or any number a lower status carried.
    static Status Number(int number, std::string context) {
        Status s;
        s.m_number = number;
        s.m_context = std::move(context);
        return s;
    }

    bool ok() const { return m_number == 0; }
    int number() const { return m_number; }
    const std::string& context() const { return m_context; }

  private:
    int m_number = 0;
    std::string m_context;
};

}  // namespace dbf
