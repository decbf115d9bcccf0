#pragma once

#include "Runtime/Strings/EngineString.h"
#include "Runtime/Utilities/EngineLiterals.h"

#include <cstdint>

// The header of an archive file. Every integer of an archive is big-endian;
// texts are stored with their NUL and no length prefix.
//
// Current layout: header, blocks info, data area; with kHeaderBlocksInfoAtEnd:
// header, data area, blocks info. The legacy formats are read into the same
// record: their data offset stands in for both blocks-info sizes.

// Header flag bits.
enum ArchiveHeaderFlags : uint32_t
{
    kHeaderCompressionMask = 0x3F,
    kHeaderDirectoryInBlocksInfo = 0x40,
    kHeaderBlocksInfoAtEnd = 0x80,
    kHeaderWebSignature = 0x100,
};

// The four signatures, each stored with its NUL.
inline constexpr const char kArchiveSignatureCurrent[] = "OrvexFS";
inline constexpr const char kArchiveSignatureWeb[] = "OrvexWeb";
inline constexpr const char kArchiveSignatureRaw[] = "OrvexRaw";
inline constexpr const char kArchiveSignatureLegacy[] = "OrvexArchive";

inline constexpr uint32_t kArchiveCurrentVersion = 6;
inline constexpr uint32_t kArchiveLegacyVersion = 5;
inline constexpr const char kArchiveEngineVersion[] = "5.x.x";

// Derived positions that cannot be known (blocks info at the end of a file of
// unknown size) have all bits set.
inline constexpr uint64_t kArchiveUnknownOffset = ~uint64_t(0);

struct ArchiveStorageHeader
{
    EngineString signature = kArchiveSignatureCurrent;
    uint32_t version = kArchiveCurrentVersion;
    EngineString engineVersion = kArchiveEngineVersion;
    EngineString engineRevision = kEngineVersionString;
    uint64_t size = 0;
    uint32_t compressedBlocksInfoSize = 0;
    uint32_t uncompressedBlocksInfoSize = 0;
    uint32_t flags = 0;

    // Gives the file the "OrvexWeb" signature with the current layout.
    void SetWebSignature();

    bool IsLegacyStream() const;  // "OrvexWeb" (not the web-signature variant) or "OrvexRaw"
    bool IsLegacyArchive() const; // "OrvexArchive"
    bool IsCurrentFormat() const { return !IsLegacyStream() && !IsLegacyArchive(); }
    uint32_t GetBlocksInfoCompression() const { return flags & kHeaderCompressionMask; }

    // Bytes of the stored header fields; the web-signature variant counts one
    // padding byte after them.
    uint64_t GetHeaderSize() const;
    // kArchiveUnknownOffset when the blocks info is at the end and size is 0.
    uint64_t GetBlocksInfoOffset() const;
    uint64_t GetDataOffset() const;
    // How much of the file a reader needs before it can parse header and
    // blocks info; 0 when that cannot be known yet.
    uint64_t GetBlocksInfoEnd() const;
};
