#include "Runtime/Web/ArchiveSignatureSniffer.h"

#include "Runtime/Archive/ArchiveStorageHeader.h"

#include <algorithm>
#include <cstring>

ArchiveSignatureVerdict SniffDownloadedArchive(const uint8_t* bytes, size_t size, bool done)
{
    static const char* const kSignatures[] = {kArchiveSignatureCurrent, kArchiveSignatureWeb, kArchiveSignatureRaw,
                                              kArchiveSignatureLegacy};
    bool stillPossible = false;
    for (const char* signature : kSignatures)
    {
        // The signature and its NUL; a download that ends right after the
        // letters still counts, as a file does.
        const size_t length = std::strlen(signature) + 1;
        const size_t compared = std::min(size, length);
        // Nothing received yet matches every signature (and may be a null pointer).
        if (compared != 0 && std::memcmp(bytes, signature, compared) != 0)
            continue;
        if (compared == length || (done && compared == length - 1))
            return ArchiveSignatureVerdict::kArchive;
        stillPossible = true;
    }
    return stillPossible && !done ? ArchiveSignatureVerdict::kUndecided : ArchiveSignatureVerdict::kNotArchive;
}
