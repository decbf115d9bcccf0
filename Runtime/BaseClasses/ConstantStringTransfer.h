#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Strings/ConstantString.h"
#include "Runtime/Strings/EngineString.h"

#include <cstdint>

// Transfers a constant string as a "string" field. A read replaces the text
// only when it differs, with a copy under `readLabel`; a field the read does
// not find keeps the current text.
template <class TransferFunction>
void TransferConstantString(TransferFunction& transfer, ConstantString& text, const char* fieldName,
                            uint32_t metaFlags, MemLabelId readLabel)
{
    EngineString buffer(text.c_str());
    transfer.Transfer(buffer, fieldName, metaFlags);
    if (transfer.IsReading() && !(text == buffer.c_str()))
        text.Create(buffer.c_str(), readLabel);
}
