#pragma once

#include <cstddef>
#include <cstdint>

// Whether downloaded bytes begin with an archive signature, decided only once
// they settle it: a whole signature and its NUL, bytes no signature begins
// with, or the end of the download. Until then a short first piece ("O",
// "Orv") stays undecided instead of ruling the body out for good.
enum class ArchiveSignatureVerdict
{
    kUndecided,
    kArchive,
    kNotArchive,
};

ArchiveSignatureVerdict SniffDownloadedArchive(const uint8_t* bytes, size_t size, bool done);
