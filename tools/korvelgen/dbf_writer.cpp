/*
 * Builds dBASE tables and memo files as byte vectors in memory; WriteFile puts such a vector on
 * disk. AddRecord turns values into fixed-width record strings, and Bytes lays out a header for
 * the chosen version and appends those records, converted to OEM on request. MemoWriter grows its
 * file by whole blocks and returns block numbers for M fields, so a memo is added before the
 * record that names it. Numbers are stored low byte first, except in the FoxPro memo layout.
 */
#include "korvelgen/dbf_writer.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "dbf/ansi_text.h"
#include "dbf/code_page.h"

namespace korvelgen {
namespace {

// Stores the low 16 bits, low byte first; the vector must already reach past at + 1.
void Put16(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}

void Put32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// High byte first, as FoxPro memo files need: 1 becomes 00 00 00 01.
void Put32Be(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * (3 - i))) & 0xFF;
}

// These versions get a 68-byte fixed header and 48-byte field descriptors instead of 32 and 32.
// HeaderLength and Bytes both rely on this, so their sizes agree.
bool IsLevel7(uint8_t v) { return v == 0x04 || v == 0x8C; }

// Returns exactly width bytes: "7" at width 4 becomes three blanks and "7" when right-aligned, and
// longer text keeps its first bytes.
std::string Fit(std::string text, int width, bool rightAlign) {
    if (static_cast<int>(text.size()) > width) text.resize(static_cast<std::size_t>(width));
    // The cut above must come first, or this unsigned subtraction would wrap around for long text.
    const std::string pad(static_cast<std::size_t>(width) - text.size(), ' ');
    return rightAlign ? pad + text : text + pad;
}

}  // namespace

DbfWriter::DbfWriter(TableSpec spec) : m_spec(std::move(spec)) {}

int DbfWriter::RecordLength() const {
    // The 1 is the deletion flag in front of the fields.
    int length = 1;
    for (const FieldSpec& f : m_spec.fields) length += f.width;
    return length;
}

int DbfWriter::HeaderLength() const {
    const int fields = static_cast<int>(m_spec.fields.size());
    // Version 0x02 has a fixed header: 8 bytes, 32 descriptors of 16 bytes and one closing byte
    // make 521, however many fields are used.
    if (m_spec.version == 0x02) return 521;
    if (IsLevel7(m_spec.version)) return 68 + 48 * fields + 1 + m_spec.headerPadding;
    // Three fields without padding give 32 + 96 + 1 = 129.
    return 32 + 32 * fields + 1 + m_spec.headerPadding;
}

void DbfWriter::AddRecord(const std::vector<std::string>& values, bool deleted) {
    std::string record(1, deleted ? '*' : ' ');
    for (std::size_t i = 0; i < m_spec.fields.size(); ++i) {
        const FieldSpec& f = m_spec.fields[i];
        // Missing trailing values become blanks and surplus ones are ignored, so each record has
        // RecordLength() bytes.
        const std::string value = i < values.size() ? values[i] : "";
        const bool right = f.type == 'N' || f.type == 'F' || f.type == 'M';
        record += Fit(value, f.width, right);
    }
    m_records.push_back(std::move(record));
}

std::string DbfWriter::FieldText(std::size_t record, std::size_t field) const {
    // Starts behind the deletion flag and skips the widths of the earlier fields. The result keeps
    // its padding blanks.
    std::size_t offset = 1;
    for (std::size_t i = 0; i < field; ++i)
        offset += static_cast<std::size_t>(m_spec.fields[i].width);
    return m_records[record].substr(offset, static_cast<std::size_t>(m_spec.fields[field].width));
}

std::vector<uint8_t> DbfWriter::Bytes(bool oem) const {
    const int headerLength = HeaderLength();
    const int recordLength = RecordLength();
    std::vector<uint8_t> b(static_cast<std::size_t>(headerLength), 0);
    // A headerCount of 0 or more replaces the real count, which lets a test write a header that
    // disagrees with its records.
    const int32_t count =
        m_spec.headerCount >= 0 ? m_spec.headerCount : static_cast<int32_t>(m_records.size());
    if (m_spec.version == 0x02) {
        b[0] = 0x02;
        Put16(b, 1, static_cast<uint32_t>(count));
        b[3] = static_cast<uint8_t>(m_spec.month);
        b[4] = static_cast<uint8_t>(m_spec.day);
        b[5] = static_cast<uint8_t>(m_spec.year - 1900);
        Put16(b, 6, static_cast<uint32_t>(recordLength));
        std::size_t at = 8;
        for (const FieldSpec& f : m_spec.fields) {
            // The buffer is zero-filled, so a name cut to 10 bytes still ends in a zero before the
            // type at offset 11.
            std::memcpy(&b[at], f.name.data(), std::min<std::size_t>(f.name.size(), 10));
            b[at + 11] = static_cast<uint8_t>(f.type);
            b[at + 12] = static_cast<uint8_t>(f.width);
            b[at + 15] = static_cast<uint8_t>(f.decimals);
            at += 16;
        }
        // Closes a list of fewer than 32 fields. With all 32, at is 520 and the fixed closing byte
        // below does the job.
        if (at < 520) b[at] = 0x0D;
        b[520] = 0x0D;
    } else {
        b[0] = m_spec.version;
        b[1] = static_cast<uint8_t>(m_spec.year - 1900);
        b[2] = static_cast<uint8_t>(m_spec.month);
        b[3] = static_cast<uint8_t>(m_spec.day);
        Put32(b, 4, static_cast<uint32_t>(count));
        Put16(b, 8, static_cast<uint32_t>(headerLength));
        Put16(b, 10, static_cast<uint32_t>(recordLength));
        b[28] = m_spec.productionIndex ? 1 : 0;
        b[29] = 0x57;  // language driver: ANSI
        const bool level7 = IsLevel7(m_spec.version);
        std::size_t at = level7 ? 68 : 32;
        for (const FieldSpec& f : m_spec.fields) {
            std::memcpy(&b[at], f.name.data(), std::min<std::size_t>(f.name.size(), 11));
            if (level7) {
                b[at + 32] = static_cast<uint8_t>(f.type);
                b[at + 33] = static_cast<uint8_t>(f.width);
                b[at + 34] = static_cast<uint8_t>(f.decimals);
                at += 48;
            } else {
                b[at + 11] = static_cast<uint8_t>(f.type);
                b[at + 16] = static_cast<uint8_t>(f.width);
                b[at + 17] = static_cast<uint8_t>(f.decimals);
                at += 32;
            }
        }
        // The header padding follows this terminator and stays zero; the stored header length
        // already includes it.
        b[at] = 0x0D;
    }
    for (const std::string& r : m_records) {
        std::string stored = r;
        // Skips the deletion flag. The conversion works in place, so the record length in the
        // header still holds.
        if (oem) dbf::AnsiToOemInPlace(stored.data() + 1, stored.size() - 1);
        b.insert(b.end(), stored.begin(), stored.end());
    }
    if (m_spec.eofMarker) b.push_back(0x1A);
    return b;
}

// The dBASE III layout has fixed 512-byte blocks, so the blockSize argument is ignored for it.
MemoWriter::MemoWriter(MemoLayout layout, uint32_t blockSize)
    : m_layout(layout), m_blockSize(layout == MemoLayout::Dbase3 ? 512 : blockSize) {
    // The header takes at least 512 bytes in the FoxPro layout. With 64-byte blocks the first memo
    // therefore gets number 512 / 64 = 8, not 1.
    m_bytes.assign(
        m_layout == MemoLayout::FoxPro ? std::max<uint32_t>(m_blockSize, 512) : m_blockSize, 0);
    if (m_layout == MemoLayout::FoxPro) {
        m_bytes[6] = (m_blockSize >> 8) & 0xFF;
        m_bytes[7] = m_blockSize & 0xFF;
    } else if (m_layout == MemoLayout::Dbase4) {
        m_bytes[16] = 0;
        m_bytes[18] = 0x02;
        m_bytes[19] = 0x01;
        Put16(m_bytes, 20, m_blockSize);
    } else {
        m_bytes[16] = 0x03;
    }
}

int MemoWriter::Add(const std::string& text, bool oem) {
    std::string stored = text;
    if (oem) dbf::AnsiToOemInPlace(stored.data(), stored.size());
    return AddRaw(stored);
}

int MemoWriter::AddRaw(const std::string& data) {
    // The file is kept at a whole number of blocks, so its length divided by the block size is the
    // number of the block about to be appended.
    const int block = static_cast<int>(m_bytes.size() / m_blockSize);
    std::vector<uint8_t> chunk;
    switch (m_layout) {
        case MemoLayout::Dbase3:
            chunk.assign(data.begin(), data.end());
            // This layout stores no length; the two end marks show where the text stops.
            chunk.push_back(0x1A);
            chunk.push_back(0x1A);
            break;
        case MemoLayout::Dbase4:
            chunk.assign(8, 0);
            chunk[0] = 0xFF;
            chunk[1] = 0xFF;
            chunk[2] = 0x08;
            // The stored length includes the 8 header bytes: a 5-byte text is stored as 13 here,
            // but as 5 in the FoxPro case.
            Put32(chunk, 4, static_cast<uint32_t>(data.size() + 8));
            chunk.insert(chunk.end(), data.begin(), data.end());
            break;
        case MemoLayout::FoxPro:
            chunk.assign(8, 0);
            Put32Be(chunk, 0, 1);  // text
            Put32Be(chunk, 4, static_cast<uint32_t>(data.size()));
            chunk.insert(chunk.end(), data.begin(), data.end());
            break;
    }
    // Rounds up to whole blocks: 608 bytes in 512-byte blocks become 1024.
    const std::size_t padded = (chunk.size() + m_blockSize - 1) / m_blockSize * m_blockSize;
    chunk.resize(padded, 0);
    m_bytes.insert(m_bytes.end(), chunk.begin(), chunk.end());
    // The header holds the next free block. Updating it on each addition keeps m_bytes a complete
    // file that Bytes can return at any moment.
    const uint32_t next = static_cast<uint32_t>(m_bytes.size() / m_blockSize);
    if (m_layout == MemoLayout::FoxPro) {
        Put32Be(m_bytes, 0, next);
    } else {
        Put32(m_bytes, 0, next);
    }
    return block;
}

std::vector<uint8_t> MemoWriter::Bytes() const { return m_bytes; }

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temp = path + ".tmp";
    {
        // Writes to a temporary name first, so a failed write does not leave a half-written file
        // under the real name. The inner scope closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + path);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + path);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string Ansi(const std::string& utf8) { return dbf::Utf8ToAnsi(utf8); }

}  // namespace korvelgen
