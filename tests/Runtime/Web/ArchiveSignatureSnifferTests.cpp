/*
 * Feeds byte strings to SniffDownloadedArchive together with a flag saying whether the download
 * has ended, and compares the three-way verdict. While the flag is false, a piece that could still
 * grow into a signature must stay undecided; once it is true, the same call has to settle on yes
 * or no.
 */
#include "Runtime/Web/ArchiveSignatureSniffer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
ArchiveSignatureVerdict Sniff(const std::string& bytes, bool done)
{
    return SniffDownloadedArchive(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), done);
}

TEST(ArchiveSignatureSniffer, WaitsForTheLongestSignatureBeforeSayingNo)
{
    using V = ArchiveSignatureVerdict;
    // The explicit length keeps the embedded NULs: seven letters, four NULs and the last byte make
    // 12. Built from the bare literal, the string would stop after "OrvexFS" and test another row.
    const std::string current("OrvexFS\0\0\0\0\6", 12);
    const struct
    {
        std::string bytes;
        bool done;
        V verdict;
    } cases[] = {
        {"O", false, V::kUndecided},       // a first piece of one byte decides nothing
        {"Orvex", false, V::kUndecided},
        {"OrvexFS", false, V::kUndecided}, // its NUL has not come yet
        {current, false, V::kArchive},
        {std::string("OrvexWeb\0", 9), false, V::kArchive},
        {std::string("OrvexArchive\0", 13), false, V::kArchive},
        {"OrvexFS", true, V::kArchive},    // ended right after the letters
        {"Orvex", true, V::kNotArchive},
        {"<html>", false, V::kNotArchive},
        {"OrvexFX", false, V::kNotArchive},
        {"", true, V::kNotArchive},
        {"", false, V::kUndecided},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(Sniff(entry.bytes, entry.done), entry.verdict) << entry.bytes << (entry.done ? " (end)" : "");
}

TEST(ArchiveSignatureSniffer, ABodyWithNoBytesYetMayComeAsANullPointer)
{
    // A download's first header callback arrives before any buffer exists.
    EXPECT_EQ(SniffDownloadedArchive(nullptr, 0, false), ArchiveSignatureVerdict::kUndecided);
    EXPECT_EQ(SniffDownloadedArchive(nullptr, 0, true), ArchiveSignatureVerdict::kNotArchive);
}
} // namespace
