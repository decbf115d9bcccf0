#pragma once

#include "Runtime/Strings/EngineString.h"

#include <cstdint>

// A shader property name interned to a small id, so that property lookups
// compare integers. Ids are handed out in the order names are first seen; the
// same text always gives the same id for the life of the process.
struct FastPropertyName
{
    static constexpr int32_t kInvalidIndex = -1;

    int32_t index = kInvalidIndex;

    FastPropertyName() = default;
    explicit FastPropertyName(const char* name) { Init(name); }

    // Interns the name and takes its id.
    void Init(const char* name);
    // The interned text; empty for an unset name.
    const char* GetName() const;
    bool IsValid() const { return index != kInvalidIndex; }

    static const char* GetTypeString() { return "FastPropertyName"; }

    // Stored as its text: "name" of type "string".
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    friend bool operator==(const FastPropertyName&, const FastPropertyName&) = default;
};

template <class TransferFunction>
void FastPropertyName::Transfer(TransferFunction& transfer)
{
    EngineString name(GetName());
    transfer.Transfer(name, "name");
    if constexpr (TransferFunction::IsReading())
    {
        // The safe reader tells whether the stored object had the field at all.
        bool found = true;
        if constexpr (requires { transfer.DidReadLastField(); })
            found = transfer.DidReadLastField();
        if (found)
            Init(name.c_str());
    }
}
