#pragma once

#include "Runtime/Archive/ArchiveBlocksInfo.h"
#include "Runtime/Archive/ArchiveStorageHeader.h"

#include <cstdint>

class FileAccessor;

// Reading and writing the parts of an archive through a file accessor
// positioned where the part begins. A successful read leaves the accessor just
// after what it read.
//
// Archive files are untrusted input: every count is checked against the bytes
// the file still has before anything is allocated for it, texts are bounded,
// and block tables whose sizes do not fit 32 bits are refused. A file that ends
// early answers kArchiveReadIncomplete (a download may still be arriving).

enum ArchiveReadResult : int
{
    kArchiveReadOk = 0,
    // The file ended early or a read or seek failed.
    kArchiveReadIncomplete = 1,
    // Not an archive this engine reads.
    kArchiveReadUnsupported = -1,
};

// Longest text (version texts, node paths) an archive may hold, NUL excluded.
inline constexpr uint32_t kMaxArchiveTextLength = 4096;

// Whether the file starts with one of the four signatures. Reads at most the
// longest signature and its NUL; a file that ends right after a signature,
// without the NUL, still answers true.
bool SniffArchiveSignature(FileAccessor& file);

// Reads the signature into the header and classifies it:
// "OrvexFS" leaves the flags alone; "OrvexArchive" and "OrvexRaw" set the low
// seven flag bits to kHeaderDirectoryInBlocksInfo; "OrvexWeb" followed by
// version 6 becomes the current format with kHeaderWebSignature, with any other
// version it stays the legacy stream (low seven flag bits cleared either way,
// the accessor left before the version).
int ReadArchiveSignature(FileAccessor& file, ArchiveStorageHeader& header);

// The current-format header fields after the signature.
int ReadArchiveHeader(FileAccessor& file, ArchiveStorageHeader& header);

// The legacy "OrvexWeb"/"OrvexRaw" header after the signature. The whole data
// stream becomes one streamed block: LZMA for "OrvexWeb", stored for "OrvexRaw".
int ReadLegacyStreamHeader(FileAccessor& file, ArchiveStorageHeader& header, ArchiveBlocksInfo& blocksInfo);

// A legacy "OrvexArchive" (header, directory and blocks) or "OrvexRaw" archive
// (header, then the directory at its data offset), after the signature. Stored
// positions count from the archive's first byte, which lies at `baseOffset`.
int ReadLegacyArchive(FileAccessor& file, uint64_t baseOffset, ArchiveStorageHeader& header,
                      ArchiveBlocksInfo& blocksInfo, dynamic_array<ArchiveNode>& nodes);

// Hash, block count and block records.
int ReadBlocksInfo(FileAccessor& file, ArchiveBlocksInfo& blocksInfo);

// The legacy entry list for "OrvexWeb" and "OrvexRaw" headers (at the start of
// the data stream), node count and node records for the current format;
// unsupported for "OrvexArchive", whose directory ReadLegacyArchive reads.
int ReadDirectory(FileAccessor& file, const ArchiveStorageHeader& header, dynamic_array<ArchiveNode>& nodes);

// Each true only when every byte was stored.
bool WriteArchiveHeader(FileAccessor& file, const ArchiveStorageHeader& header);
bool WriteBlocksInfo(FileAccessor& file, const ArchiveBlocksInfo& blocksInfo);
bool WriteDirectory(FileAccessor& file, const dynamic_array<ArchiveNode>& nodes);
