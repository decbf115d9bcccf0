#pragma once

#include <cstddef>
#include <cstdint>

// Sheets with the same names, kinds, offsets and flags share one layout stamp,
// so a program that learned where its values sit in one material's sheet can
// copy them straight out of every other material built over the same shader.
// Stamps start at 1 (0 stands for no sheet) and stay valid for the process.
// Thread-safe: sheets are also built on the loading thread.
uint64_t InternPropertySheetLayout(const int32_t* ranges, size_t rangeCount, const int32_t* names,
                                   const int32_t* offsets, const uint8_t* flags, size_t propertyCount);
