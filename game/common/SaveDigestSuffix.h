#pragma once

// The text mixed into every digest envelope. It is part of the file format:
// every build that reads the same files carries the same text, and nothing at
// run time may change it.

namespace Game
{
inline constexpr char kSaveDigestSuffix[] = "bilm.7f3c2a91.envelope";
} // namespace Game
