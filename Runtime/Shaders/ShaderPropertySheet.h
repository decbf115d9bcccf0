#pragma once

#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderTextureProperty.h"
#include "Runtime/Shaders/SheetValueBlocks.h"
#include "Runtime/Utilities/ThreadSharedObject.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

// A texture property's value in a sheet: the texture and the byte offsets of
// its "_ST", "_TexelSize" and "_HDR" companion vectors (-1 while missing).
struct TexturePropertyValue
{
    TextureValue texture;
    int32_t scaleOffsetOffset;
    int32_t texelSizeOffset;
    int32_t hdrOffset;
};
static_assert(sizeof(TexturePropertyValue) == 28);

// The flat, typed store of shader property values the device reads when a
// pass is applied. Each kind of property is one contiguous index range; the
// values live in one byte block at fixed offsets, so a sheet hashes, copies
// and flattens cheaply. Colours given in gamma space are stored linear when
// the engine renders in linear space and read back in gamma space.
class ShaderPropertySheet : public ThreadSharedObject
{
public:
    enum Kind : int
    {
        kFloat = 0,
        kVector = 1,
        kMatrix = 2,
        kTexture = 3,
        kBuffer = 4,
        kKindCount = 5,
    };
    // How a setter marks a property it creates (kGamma also marks an existing one).
    enum Mode : int
    {
        kModePlain = 0,
        kModeGamma = 1,
        kModeCompanion = 2,
    };
    enum Flag : uint8_t
    {
        kFlagGamma = 1,
        kFlagCompanion = 2,
    };
    using Vector = std::array<float, 4>;

    explicit ShaderPropertySheet(MemLabelId label);
    ShaderPropertySheet(const ShaderPropertySheet& other, MemLabelId label);
    ~ShaderPropertySheet() override;

    // The first property of the kind with the id: its index or byte offset, or
    // -1. Inline: passes look parameters up by the dozen before every draw.
    int FindPropertyIndex(FastPropertyName id, Kind kind) const
    {
        const int32_t* names = m_Names.data();
        const int end = m_Ranges[kind + 1];
        for (int i = m_Ranges[kind]; i < end; ++i)
        {
            if (names[i] == id.index)
                return i;
        }
        return -1;
    }
    int FindPropertyOffset(FastPropertyName id, Kind kind) const
    {
        const int index = FindPropertyIndex(id, kind);
        return index < 0 ? -1 : m_Offsets[index];
    }
    bool HasProperty(FastPropertyName id) const;

    // Values as the author gave them (gamma colours read back in gamma space).
    float GetFloatAt(int index) const;
    Vector GetVectorAt(int index) const;

    void SetFloat(FastPropertyName id, float value, Mode mode = kModePlain);
    void SetVector(FastPropertyName id, const Vector& value, Mode mode = kModePlain);
    void SetVectorComponent(FastPropertyName id, int component, float value, const Vector& defaultValue,
                            Mode mode = kModePlain);
    void SetMatrix(FastPropertyName id, const float matrix[16]);
    // Store the value of the property at the index as its flags say (gamma
    // values linear in linear space).
    void StoreFloatAt(int index, float value);
    void StoreVectorAt(int index, const Vector& value);
    // Add a property the caller knows the sheet lacks, without looking for it.
    void AppendFloat(FastPropertyName id, float value, Mode mode = kModePlain);
    void AppendVector(FastPropertyName id, const Vector& value, Mode mode = kModePlain);

    // Assigns a texture (null for none) the way materials do.
    void SetTexture(FastPropertyName id, const TexturePropertySource* texture);
    // forMaterial false: the rendering core's form, which binds the id the
    // texture reports for binding and reads its data size.
    void SetTextureWithScaleOffset(FastPropertyName id, const TexturePropertySource* texture,
                                   const float scale[2], const float offset[2], bool forMaterial = true);
    void SetTextureScaleAndOffset(FastPropertyName id, const float scale[2], const float offset[2]);
    void SetTextureScaleOffsetComponent(FastPropertyName id, int component, float value);
    // A texture by id, without companions.
    void SetTextureById(FastPropertyName id, TextureID texture, int32_t dimension);
    void SetTextureIdWithSize(FastPropertyName id, TextureID texture, int width, int height, float texelWidth,
                              float texelHeight);
    void SetTextureValue(FastPropertyName id, const TexturePropertyValue& value);

    // Adds a texture property after its three companions; returns its offset.
    int AddTextureProperty(FastPropertyName id, const TexturePropertyDeclaration* declaration);
    int FindOrAddTextureProperty(FastPropertyName id);
    // The offset of the texture's companion vector named with the suffix,
    // adding it (flagged as a companion) when missing.
    int GetCompanionVector(FastPropertyName textureID, const char* suffix);

    void CopyFrom(const ShaderPropertySheet& other);
    // keepMemory: the arrays keep the blocks they own and only become empty.
    void Clear(bool keepMemory);
    void Reserve(size_t count);
    int ComputeHash();
    int GetHash() const { return m_Hash; }
    // Sheets with equal stamps hold the same names at the same offsets with
    // the same flags, so where a name was found in one holds for the other;
    // materials built over one shader share a stamp. Known after the first
    // call following a change of names; main thread (or the sheet's owner).
    uint64_t GetLayoutStamp() const
    {
        const uint64_t stamp = m_LayoutStamp.load(std::memory_order_relaxed);
        return stamp != kLayoutUnknown ? stamp : InternLayoutStamp();
    }
    // The stamp if known, else 0 (which no layout is given): for checks that
    // a stamp still holds, without interning one.
    uint64_t PeekLayoutStamp() const { return m_LayoutStamp.load(std::memory_order_relaxed); }

    // A stamp of the sheet's values as they are now, which no other sheet and
    // no other state of this sheet's values is ever given: any write that
    // changes a value's bytes, or a change of names, leaves it to be given
    // anew; writing a value's own bytes again keeps it. Given on the first call
    // after a change; by the sheet's owner or a thread drawing with it.
    uint64_t GetValueStamp() const
    {
        const uint64_t stamp = m_ValueStamp.load(std::memory_order_relaxed);
        return stamp != kValuesChanged ? stamp : GiveValueStamp();
    }
    // The stamp if given, else 0, which no values are given: for checks that
    // a stamp still holds.
    uint64_t PeekValueStamp() const { return m_ValueStamp.load(std::memory_order_relaxed); }

    // The blocks of values drawers keep for the sheet (none unless kept):
    // copies are not kept, the owner of each sheet says whether it keeps
    // them. A draw may make blocks of a sheet it only reads.
    SheetValueBlocks& GetValueBlocks() const { return m_ValueBlocks; }

    // The flat form: six ranges, names, offsets, flags padded to four bytes,
    // data, hash.
    size_t GetFlatSize() const;
    void WriteFlat(void* destination) const;
    // Rebuilds the sheet over a flat form it borrows (the buffer must outlive
    // the sheet's use of it). False, leaving the sheet empty, when the bytes
    // do not hold a consistent sheet.
    bool ReadFlat(void* source, size_t size);

    int GetPropertyCount() const { return m_Ranges[kKindCount]; }
    int RangeBegin(Kind kind) const { return m_Ranges[kind]; }
    int RangeEnd(Kind kind) const { return m_Ranges[kind + 1]; }
    int32_t GetNameAt(int index) const { return m_Names[index]; }
    int32_t GetOffsetAt(int index) const { return m_Offsets[index]; }
    uint8_t GetFlagsAt(int index) const { return m_Flags[index]; }
    size_t GetDataSize() const { return m_Data.size(); }
    const uint8_t* GetValueData(int offset) const { return m_Data.data() + offset; }
    Vector GetStoredVector(int offset) const;
    TexturePropertyValue GetTextureValue(int offset) const;

    // Adds a property at the end of its kind's range; returns the offset of
    // its zero-filled value.
    int AddProperty(FastPropertyName id, Kind kind, size_t valueSize, uint8_t flags);

private:
    uint64_t InternLayoutStamp() const;
    uint64_t GiveValueStamp() const;
    void MarkValuesChanged() { m_ValueStamp.store(kValuesChanged, std::memory_order_relaxed); }
    void AssignTexture(FastPropertyName id, const TexturePropertySource* texture, bool forMaterial);
    // Adds flags to an existing property.
    void AddFlags(int index, uint8_t flags);
    // Writes the value's bytes; the values change (and lose their stamp)
    // only when the bytes differ.
    void StoreBytes(int offset, const void* bytes, size_t size);
    void StoreVector(int offset, const Vector& value);
    void StoreTextureValue(int offset, const TexturePropertyValue& value);
    int EnsureCompanion(FastPropertyName id, int textureOffset, int32_t TexturePropertyValue::*field,
                        const char* suffix);
    void StoreScaleOffset(FastPropertyName id, Vector value);
    int FindOrAddVector(FastPropertyName id, Mode mode, int& index);

    static constexpr uint64_t kLayoutUnknown = 0;
    static constexpr uint64_t kValuesChanged = 0;
    // Filled in on first use by a reader; readers on two threads may race to
    // fill it, and both store the same interned stamp. The stamp and the
    // values come first: a draw reads them and nothing else of the sheet.
    mutable std::atomic<uint64_t> m_LayoutStamp{kLayoutUnknown};
    // Given like the layout stamp, but fresh each time.
    mutable std::atomic<uint64_t> m_ValueStamp{kValuesChanged};
    dynamic_array<uint8_t> m_Data;
    mutable SheetValueBlocks m_ValueBlocks;
    int32_t m_Ranges[kKindCount + 1] = {};
    dynamic_array<int32_t> m_Names;
    dynamic_array<int32_t> m_Offsets;
    dynamic_array<uint8_t> m_Flags;
    int32_t m_Hash = 0;
};
