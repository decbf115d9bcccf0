#pragma once

class SafeReadTransfer;

// Reads the stored value of the safe reader's current field, whose stored type
// differs from the wanted one, and writes it converted into `destination` (an
// object of the wanted type). Returns true when it wrote.
using SafeReadConverter = bool (*)(void* destination, SafeReadTransfer& transfer);

// The engine-wide table from (stored type name, wanted type name) to a
// converter. It exists from start-up (when the numeric converters are
// registered) to shutdown; before start-up it is built on first use. Type
// names must be static texts. A later registration of a pair replaces the
// earlier one.
void RegisterSafeReadConverter(const char* storedTypeName, const char* wantedTypeName,
                               SafeReadConverter converter);
// Null when the pair has no converter.
SafeReadConverter FindSafeReadConverter(const char* storedTypeName, const char* wantedTypeName);
void ClearSafeReadConverters();

// The 75 numeric conversions: "float" and "double" both ways, "int" to
// "float", and every integer or bool stored type but "SInt64" to every integer
// or bool wanted type. Signed stored values are sign-extended, unsigned ones
// zero-extended, narrowing keeps the low bits, and a wanted bool is 1 for any
// non-zero value (a stored bool byte is copied as it is).
void RegisterNumericConverters();
