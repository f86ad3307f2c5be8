// ReplacingStream: a std::ostream onto a ReplacingFile, for writers that write to a stream (the
// GEDCOM export). Nothing reaches the target before Commit; a write that fails stops the stream
// (badbit) and Commit reports it.
#pragma once

#include <exception>
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "files/replacing_file.h"

namespace files {

class ReplacingStream : public std::ostream {
  public:
    // `betweenPieces` is called before each piece of the buffer goes to the file: a point where
    // the caller may end the program (the temporary then goes with RemoveUnfinishedTemporaries).
    explicit ReplacingStream(const std::string& target, std::function<void()> betweenPieces = {});
    ~ReplacingStream() override;

    // Writes out what is buffered and puts the file in place; throws FileWriteError for the
    // first write that failed, or for a failing flush, close or rename. The target is then as
    // it was and the temporary is gone.
    void Commit();
    const std::string& TemporaryPath() const { return m_file.TemporaryPath(); }

  private:
    class Buffer : public std::streambuf {
      public:
        Buffer(ReplacingFile& file, std::function<void()> betweenPieces);
        // Writes out the buffer; false after a failure (kept in Failure()).
        bool WriteOut();
        std::exception_ptr Failure() const { return m_failure; }

      protected:
        int_type overflow(int_type c) override;
        int sync() override;

      private:
        ReplacingFile& m_file;
        std::function<void()> m_betweenPieces;
        std::vector<char> m_space;
        std::exception_ptr m_failure;
    };

    ReplacingFile m_file;
    Buffer m_buffer;
};

}  // namespace files
