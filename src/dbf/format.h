// The numbers of the on-disk formats the engine reads: table, memo, index and semaphore files.
// Each reader's file opens with its layout table; the numbers it uses live here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dbf {

// Table files (table_file.cpp).
constexpr uint8_t kVersionDbase2 = 0x02;
constexpr uint8_t kVersionDbase3 = 0x03;
constexpr uint8_t kVersionDbase3Memo = 0x83;
constexpr uint8_t kVersionDbase4Memo = 0x8B;
constexpr uint8_t kVersionFoxProMemo = 0xF5;
constexpr uint8_t kVersionLevel7 = 0x04;
constexpr uint8_t kVersionLevel7Memo = 0x8C;
constexpr uint8_t kVersionMemoBit = 0x80;
constexpr std::size_t kPrologSize = 32;
constexpr std::size_t kLevel7PrologExtra = 36;  // level-7 header bytes after the prolog
constexpr std::size_t kFieldDescriptorSize = 32;
constexpr std::size_t kLevel7FieldDescriptorSize = 48;
constexpr int kMaxFieldSlots = 255;
constexpr uint8_t kFieldListEnd = 0x0D;
constexpr std::size_t kProductionIndexFlagOffset = 28;
constexpr int kDbase2HeaderLength = 521;
constexpr std::size_t kDbase2DescriptorsOffset = 8;
constexpr std::size_t kDbase2DescriptorSize = 16;
constexpr int kDbase2FieldSlots = 32;
constexpr char kDeletedFlag = '*';

// Memo files (memo_file.cpp).
constexpr uint32_t kDefaultMemoBlockSize = 512;
constexpr std::size_t kDbtHeaderBytes = 24;  // dBASE IV and level-7 header, as read
constexpr std::size_t kFptHeaderBytes = 8;   // FoxPro header, as read
constexpr std::size_t kMemoBlockHeaderSize = 8;

// MDX index files (mdx_file.cpp, mdx_search.cpp).
constexpr int kPageSize = 512;
constexpr int kNodeSize = 1024;
constexpr std::size_t kMdxHeaderSize = 2048;
constexpr uint64_t kMdxMinimumSize = 3072;  // a file of 3071 bytes or fewer is refused
constexpr std::size_t kTagCountOffset = 28;
constexpr std::size_t kTagTableOffset = 512;
constexpr std::size_t kTagEntrySize = 32;
constexpr std::size_t kTagNameOffset = 4;
constexpr std::size_t kTagNameSize = 11;
constexpr std::size_t kAnchorBytes = 983;
constexpr int kMaxKeyLength = 100;
constexpr int kMaxTags = 47;
constexpr uint8_t kDescendingFlag = 0x08;
constexpr uint8_t kUniqueFlag = 0x40;
constexpr int kNumericKeyLength = 12;
constexpr int kDateKeyLength = 8;
// A deeper tree than this is taken for a damaged file (a tree of 1024-byte nodes holding at
// least two entries each needs about 31 levels for 2^31 keys).
constexpr int kMaxTreeDepth = 32;

// Semaphore files (semaphore_file.cpp).
constexpr std::size_t kSemaphoreRecordSize = 4;
constexpr uint64_t kSemaphoreLockOffset = 1;
constexpr uint64_t kSemaphoreLockLength = 4;

}  // namespace dbf
