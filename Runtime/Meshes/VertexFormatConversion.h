#pragma once

#include <cstdint>

// Exact half to single precision: signed zeros, denormals, infinities and NaN
// (mantissa kept) included.
float HalfToFloat(uint16_t half);

// Converts one vertex's channel from (sourceFormat, sourceDimension) to
// (destinationFormat, destinationDimension). Same formats copy the common
// components and zero the rest; Float16, UNorm8 and SNorm8 widen to Float and
// Float narrows to the byte formats, filling missing components with 0 (the
// position's w with 1). False for any other pair, leaving the destination as it was.
bool ConvertVertexComponents(const uint8_t* source, uint32_t sourceFormat, uint32_t sourceDimension,
                             uint8_t* destination, uint32_t destinationFormat, uint32_t destinationDimension,
                             bool isPosition);
