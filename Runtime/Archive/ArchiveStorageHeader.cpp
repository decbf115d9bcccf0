/*
 * Works out where an archive's header, blocks info and data area lie from the signature, flags and
 * sizes in its header record. The signature and kHeaderWebSignature choose between the legacy and
 * current layouts, and the position methods build on that choice. Results count from the archive's
 * first byte.
 */
#include "Runtime/Archive/ArchiveStorageHeader.h"

// Three NULs and the 24 bytes of integers.
static constexpr uint64_t kHeaderFixedBytes = 27;
// The web-signature variant: the "OrvexWeb" signature and its NUL, the fixed
// bytes, and one padding byte.
static constexpr uint64_t kWebHeaderFixedBytes = sizeof(kArchiveSignatureWeb) - 1 + kHeaderFixedBytes + 1;

void ArchiveStorageHeader::SetWebSignature()
{
    signature = kArchiveSignatureWeb;
    flags |= kHeaderWebSignature;
}

bool ArchiveStorageHeader::IsLegacyStream() const
{
    if (signature == std::string_view(kArchiveSignatureRaw))
        return true;
    return signature == std::string_view(kArchiveSignatureWeb) && (flags & kHeaderWebSignature) == 0;
}

bool ArchiveStorageHeader::IsLegacyArchive() const
{
    return signature == std::string_view(kArchiveSignatureLegacy);
}

uint64_t ArchiveStorageHeader::GetHeaderSize() const
{
    // With texts of 5 and 10 characters this gives 5 + 10 + 36 = 51 bytes; "OrvexFS" gives 7 + 5 +
    // 10 + 27 = 49.
    if (flags & kHeaderWebSignature)
        return engineVersion.size() + engineRevision.size() + kWebHeaderFixedBytes;
    return signature.size() + engineVersion.size() + engineRevision.size() + kHeaderFixedBytes;
}

uint64_t ArchiveStorageHeader::GetBlocksInfoOffset() const
{
    // A size below that of the blocks info would wrap the subtraction. Size 1000 with 100 bytes of
    // info gives 900.
    if (flags & kHeaderBlocksInfoAtEnd)
        return size == 0 || size < compressedBlocksInfoSize ? kArchiveUnknownOffset
                                                            : size - compressedBlocksInfoSize;
    return GetHeaderSize();
}

uint64_t ArchiveStorageHeader::GetDataOffset() const
{
    if (!IsCurrentFormat())
        return compressedBlocksInfoSize;
    if (flags & kHeaderBlocksInfoAtEnd)
        return GetHeaderSize();
    return GetHeaderSize() + compressedBlocksInfoSize;
}

uint64_t ArchiveStorageHeader::GetBlocksInfoEnd() const
{
    if (IsLegacyStream())
        return GetDataOffset();
    const uint64_t offset = GetBlocksInfoOffset();
    // Adding to the all-ones marker would wrap to a small, plausible end.
    return offset == kArchiveUnknownOffset ? 0 : offset + compressedBlocksInfoSize;
}
