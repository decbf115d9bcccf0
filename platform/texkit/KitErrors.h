#pragma once
// The codes every kit call answers; callers print them.

namespace texkit
{
enum KitError : int
{
    kKitOk = 0,
    kKitBadArgument = 1,
    kKitBadPackage = 2,
    kKitUnknownIdentifier = 3,
    kKitNothingSelected = 4,
    kKitOutOfMemory = 5,
    kKitBadInputType = 6,
    kKitBadVersion = 7,
};
} // namespace texkit
