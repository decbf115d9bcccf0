#pragma once

#include "Runtime/Strings/EngineString.h"

#include <cstdint>

class Mutex;

// A shader property name interned to a 32-bit id, so that property lookups
// compare integers. Ordinary names get 0, 1, 2, ... in the order they are first
// seen. The engine's built-in vectors, matrices and textures carry a tag in the
// top two bits and their table index below it, so the device finds their values
// in its parameter block without a lookup. The same text always gives the same
// id for the life of the process.
struct FastPropertyName
{
    static constexpr int32_t kInvalidIndex = -1;
    static constexpr uint32_t kTagMask = 0xC0000000u;
    static constexpr uint32_t kBuiltinVectorTag = 0x40000000u;
    static constexpr uint32_t kBuiltinMatrixTag = 0x80000000u;
    static constexpr uint32_t kBuiltinTextureTag = 0xC0000000u;

    int32_t index = kInvalidIndex;

    FastPropertyName() = default;
    explicit FastPropertyName(const char* name) { Init(name); }

    // Interns the name and takes its id. Before the name tables exist (static
    // initialisation of other units) the id is filled in when they are built.
    void Init(const char* name);
    // The interned text; "<noninit>" for -1 and for ids never handed out.
    const char* GetName() const;
    bool IsValid() const { return index != kInvalidIndex; }

    uint32_t Tag() const { return static_cast<uint32_t>(index) & kTagMask; }
    bool IsBuiltin() const { return index != kInvalidIndex && Tag() != 0; }
    bool IsBuiltinVector() const { return index != kInvalidIndex && Tag() == kBuiltinVectorTag; }
    bool IsBuiltinMatrix() const { return index != kInvalidIndex && Tag() == kBuiltinMatrixTag; }
    bool IsBuiltinTexture() const { return index != kInvalidIndex && Tag() == kBuiltinTextureTag; }
    // The table index of a built-in id.
    int BuiltinIndex() const { return static_cast<int>(static_cast<uint32_t>(index) & ~kTagMask); }

    static const char* GetTypeString() { return "FastPropertyName"; }

    // Stored as its text: "name" of type "string".
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    friend bool operator==(const FastPropertyName&, const FastPropertyName&) = default;
};

// Property names, shader tags and keywords are interned under this one lock:
// materials and shaders are read on the loading thread as well as the main thread.
Mutex& GetPropertyNameTableMutex();

// The name hash: the low 28 bits of the name's CRC-32.
uint32_t ComputePropertyNameHash(const char* name);
// The id of an interned name with that hash (the last in name order when
// several share it), or -1.
int32_t FindPropertyByHash(uint32_t hash);

// True when the name is one of the built-in names of the group (aliases
// included); index receives its table index.
bool LookupLegacyBuiltinMatrix(const char* name, int& index);
bool LookupBuiltinVector(const char* name, int& index);
bool LookupBuiltinMatrix(const char* name, int& index);
bool LookupBuiltinTexture(const char* name, int& index);

// Builds the name tables and gives every name interned before them its id;
// a second call does nothing. Registered with the init/cleanup registry.
void PropertyNamesStaticInitialize();
// Frees the tables; names interned afterwards wait for the next initialisation.
void PropertyNamesStaticCleanup();

template <class TransferFunction>
void FastPropertyName::Transfer(TransferFunction& transfer)
{
    EngineString name(IsValid() ? GetName() : "");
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
