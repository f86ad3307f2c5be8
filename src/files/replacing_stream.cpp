/*
 * Collects stream output in a fixed buffer and passes it to a ReplacingFile piece by piece. A full
 * buffer (overflow) and a flush (sync) both go through WriteOut, which keeps the first
 * FileWriteError, because the stream itself only remembers that something failed. Commit flushes,
 * rethrows that kept error if there is one, and only then lets the file replace its target.
 */
#include "files/replacing_stream.h"

namespace files {
namespace {

constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

ReplacingStream::Buffer::Buffer(ReplacingFile& file, std::function<void()> betweenPieces)
    : m_file(file), m_betweenPieces(std::move(betweenPieces)), m_space(kPiece) {
    setp(m_space.data(), m_space.data() + m_space.size());
}

bool ReplacingStream::Buffer::WriteOut() {
    // After a failure the file has discarded its temporary, so later output is refused and the
    // first error stays the one reported.
    if (m_failure) return false;
    if (m_betweenPieces) m_betweenPieces();
    try {
        m_file.Write(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    } catch (const FileWriteError&) {
        m_failure = std::current_exception();
        return false;
    }
    setp(m_space.data(), m_space.data() + m_space.size());
    return true;
}

ReplacingStream::Buffer::int_type ReplacingStream::Buffer::overflow(int_type c) {
    if (!WriteOut()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int ReplacingStream::Buffer::sync() { return WriteOut() ? 0 : -1; }

// The base is built before m_buffer exists, so it starts with a null buffer, which sets badbit;
// rdbuf attaches the real one and clears that state.
ReplacingStream::ReplacingStream(const std::string& target, std::function<void()> betweenPieces)
    : std::ostream(nullptr), m_file(target), m_buffer(m_file, std::move(betweenPieces)) {
    rdbuf(&m_buffer);
}

ReplacingStream::~ReplacingStream() = default;

void ReplacingStream::Commit() {
    flush();
    if (const std::exception_ptr failure = m_buffer.Failure()) {
        m_file.Discard();
        std::rethrow_exception(failure);
    }
    // The stream can be bad without a kept write error, for instance when betweenPieces threw
    // during an insertion.
    if (!good()) {
        m_file.Discard();
        throw FileWriteError("Kan " + m_file.Target() + " niet schrijven", 0);
    }
    m_file.Commit();
}

}  // namespace files
