#pragma once
// The page the referral store shows when it cannot reach the internet or a
// store page: part of the library, so it shows without any network or file.

namespace referralstore
{
extern const char* const kVKROfflinePage;
} // namespace referralstore
