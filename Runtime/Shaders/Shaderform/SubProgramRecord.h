#pragma once

#include "Runtime/Shaders/Shaderform/ParserSubProgram.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

// The binary form of compiled variants: a shader's sub-program blob is a table
// of records, each one variant of one stage (program type, keywords, code,
// bindings, parameters, resources), little-endian throughout.
namespace Shaderform
{
constexpr uint32_t kSubProgramRecordVersion = 0x0C02C8A6;

// Record `index` of the blob; nothing when the blob has no such record or the
// table places it outside the blob (a bad record counts as missing).
std::optional<std::span<const uint8_t>> GetSubProgramData(std::span<const uint8_t> blob, uint32_t index);

// The program type of a record, 0 when it is too short or not a record.
int PeekSubProgramType(std::span<const uint8_t> record);

// The variant a record describes (blob index -1); null when any field runs
// past the record or the version word is wrong. Keyword names get their
// indices from the keyword table.
std::unique_ptr<ParserSubProgram> DecodeSubProgramRecord(std::span<const uint8_t> record);
} // namespace Shaderform
