#pragma once

#include <cstdint>

// The animator's fixed vocabularies, named by the CRC-32 of their names.

// The index (0 to 154) of a built-in animator attribute by the hash of its
// name, -1 for none. 0 to 6 are the motion channels, 7 to 13 the root
// channels; the goals, muscles, finger muscles and translation degrees of
// freedom follow.
int GetBuiltinAnimatorAttributeIndex(uint32_t nameHash);

// The hash of the built-in curve name at an index (0 to 102), 0 outside.
uint32_t GetBuiltinCurveNameHash(int index);

enum BuiltinCurveName
{
    kBuiltinCurveGravityWeight = 43,
    kBuiltinCurvePositionX = 92,
    kBuiltinCurveQuaternionX = 95,
    kBuiltinCurveScaleX = 99,
};

// The standard CRC-32 of a text's bytes.
uint32_t HashName(const char* name);
