/*
 * Stores shader property values as parallel arrays of names, offsets and flags, grouped by kind,
 * with the values packed into one byte buffer that the offsets point into. Setters find or add a
 * property and write through StoreBytes, which marks the values changed only when the bytes
 * differ; a new property or flag also drops the layout stamp. A texture can have companion vectors
 * (_ST, _TexelSize, _HDR), tied to it by offsets kept in its value. A sheet can be written as one
 * flat block and read back by borrowing that block's memory.
 */
#include "Runtime/Shaders/ShaderPropertySheet.h"

#include "Runtime/GfxDevice/TextureDecodeValues.h"
#include "Runtime/GfxDevice/TextureDimension.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Shaders/PropertySheetLayouts.h"
#include "Runtime/Utilities/MurmurHash.h"

#include <cmath>
#include <cstring>
#include <string>

namespace
{
// Bytes of one value, by kind. ReadFlat adds this to an offset to see that the whole value fits;
// for the kind with 0, only the offset itself is checked.
constexpr size_t kValueSizes[ShaderPropertySheet::kKindCount] = {4, 16, 64, sizeof(TexturePropertyValue), 0};
// Starts the chain in ComputeHash. Another seed would give hashes that disagree with those already
// stored in flat forms.
constexpr uint32_t kHashSeed = 0x9747B28Cu;
// Scale sits in the first two components, offset in the last two.
const ShaderPropertySheet::Vector kIdentityScaleOffset = {1.0f, 1.0f, 0.0f, 0.0f};

bool IsLinear()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}

// Appending is the common case (per-draw values go in one kind at a time):
// it moves nothing.
template <typename T>
void InsertAt(dynamic_array<T>& array, size_t index, T value)
{
    // Growing first makes room for the move and may relocate the array, so data() is taken
    // afterwards. Inserting x at 1 into a b c gives a b c x, then moves two elements, then writes
    // a x b c. T must be trivially copyable.
    array.push_back(value);
    if (index + 1 == array.size())
        return;
    T* data = array.data();
    memmove(data + index + 1, data + index, (array.size() - 1 - index) * sizeof(T));
    data[index] = value;
}

// Memory borrowed from a flat form is never kept: it is the form's, and
// properties added later would be written into it.
template <typename T>
void EmptyArray(dynamic_array<T>& array, bool keepMemory)
{
    // The two calls differ only in case: clear() keeps the allocation for reuse, Clear() lets it
    // go.
    if (keepMemory && array.owns_data())
        array.clear();
    else
        array.Clear();
}

size_t RoundUp4(size_t value)
{
    // Adds 3, then drops the two low bits: 5 becomes 8, while 8 and 0 stay.
    return (value + 3) & ~size_t(3);
}

ShaderPropertySheet::Vector ToVector(const TextureDecodeValues& decode)
{
    return {decode.x, decode.y, decode.z, decode.w};
}

// Scale and offset snap to exactly 1 and 0, each pair as a whole, so that
// rounding noise does not mark a texture as tiled or shifted.
ShaderPropertySheet::Vector SnapScaleOffset(ShaderPropertySheet::Vector value)
{
    // A scale of {1.0000005, 2} keeps its noise, because the second half is really scaled. A NaN
    // fails the comparison and passes through.
    constexpr float kEpsilon = 1e-6f;
    if (std::fabs(value[0] - 1.0f) <= kEpsilon && std::fabs(value[1] - 1.0f) <= kEpsilon)
        value[0] = value[1] = 1.0f;
    if (std::fabs(value[2]) <= kEpsilon && std::fabs(value[3]) <= kEpsilon)
        value[2] = value[3] = 0.0f;
    return value;
}
} // namespace

ShaderPropertySheet::ShaderPropertySheet(MemLabelId label)
    : m_Data(label), m_ValueBlocks(label), m_Names(label), m_Offsets(label), m_Flags(label)
{
}

ShaderPropertySheet::ShaderPropertySheet(const ShaderPropertySheet& other, MemLabelId label)
    : ShaderPropertySheet(label)
{
    CopyFrom(other);
}

ShaderPropertySheet::~ShaderPropertySheet() = default;

// Looks through all kinds at once. One name can be present once per kind, as a float and as a
// vector for example, since the setters search only their own kind.
bool ShaderPropertySheet::HasProperty(FastPropertyName id) const
{
    for (int i = 0; i < GetPropertyCount(); ++i)
    {
        if (m_Names[i] == id.index)
            return true;
    }
    return false;
}

// The stamp depends on ranges, names, offsets and flags but not on values, so writing a value to
// an existing property leaves it valid.
uint64_t ShaderPropertySheet::InternLayoutStamp() const
{
    const uint64_t stamp =
        InternPropertySheetLayout(m_Ranges, kKindCount + 1, m_Names.data(), m_Offsets.data(), m_Flags.data(),
                                  static_cast<size_t>(GetPropertyCount()));
    m_LayoutStamp.store(stamp, std::memory_order_relaxed);
    return stamp;
}

uint64_t ShaderPropertySheet::GiveValueStamp() const
{
    // Starts above kValuesChanged; 64 bits never wrap to it, nor to the
    // stamps blocks keep for a missing sheet.
    static std::atomic<uint64_t> lastGiven{kValuesChanged};
    // fetch_add returns the old number, so adding 1 gives a stamp that no other call gets and that
    // is never kValuesChanged.
    const uint64_t fresh = lastGiven.fetch_add(1, std::memory_order_relaxed) + 1;
    uint64_t expected = kValuesChanged;
    // Readers on two threads may race: the first stamp stored holds.
    if (m_ValueStamp.compare_exchange_strong(expected, fresh, std::memory_order_relaxed))
        return fresh;
    // The failed exchange put the winner's stamp in expected, so both threads return the same
    // number and the loser's goes unused. A weak exchange could fail without a rival and return
    // kValuesChanged here.
    return expected;
}

void ShaderPropertySheet::AddFlags(int index, uint8_t flags)
{
    if ((m_Flags[index] & flags) == flags)
        return;
    m_Flags[index] |= flags;
    // Flags are part of the layout: the stamp of the old flags no longer holds.
    m_LayoutStamp.store(kLayoutUnknown, std::memory_order_relaxed);
}

// Kind k occupies the indices from m_Ranges[k] up to, but not including, m_Ranges[k + 1]. A new
// property goes at the end of its kind and pushes every later border up: with ranges {0, 2, 3, 3,
// 3, 3}, one more of kind 0 gets index 2 and leaves {0, 3, 4, 4, 4, 4}. Its value goes at the end
// of the data whatever its kind. Offsets therefore stay valid when properties are added, while
// indices of later kinds shift.
int ShaderPropertySheet::AddProperty(FastPropertyName id, Kind kind, size_t valueSize, uint8_t flags)
{
    const size_t index = static_cast<size_t>(m_Ranges[kind + 1]);
    for (int k = kind + 1; k <= kKindCount; ++k)
        ++m_Ranges[k];
    const int32_t offset = static_cast<int32_t>(m_Data.size());
    m_LayoutStamp.store(kLayoutUnknown, std::memory_order_relaxed);
    // Needed here and not only in StoreBytes: the new bytes start as zeros, so storing a first
    // value of 0 would look like no change.
    MarkValuesChanged();
    InsertAt(m_Names, index, id.index);
    InsertAt(m_Offsets, index, offset);
    InsertAt(m_Flags, index, flags);
    m_Data.resize_with_value(m_Data.size() + valueSize, 0, kResizeDouble);
    return offset;
}

// Undoes the conversion StoreFloatAt made, so callers get back the gamma value they set. This
// holds only while the active colour space is the one the value was stored under.
float ShaderPropertySheet::GetFloatAt(int index) const
{
    float value;
    memcpy(&value, m_Data.data() + m_Offsets[index], sizeof(value));
    if ((m_Flags[index] & kFlagGamma) != 0 && IsLinear())
        value = LinearToGammaSpace(value);
    return value;
}

ShaderPropertySheet::Vector ShaderPropertySheet::GetVectorAt(int index) const
{
    Vector value = GetStoredVector(m_Offsets[index]);
    if ((m_Flags[index] & kFlagGamma) != 0 && IsLinear())
    {
        // The fourth component is never converted, here or when storing.
        for (int c = 0; c < 3; ++c)
            value[c] = LinearToGammaSpace(value[c]);
    }
    return value;
}

// Gives the components as stored, without turning gamma-flagged ones back.
ShaderPropertySheet::Vector ShaderPropertySheet::GetStoredVector(int offset) const
{
    Vector value;
    memcpy(value.data(), m_Data.data() + offset, sizeof(value));
    return value;
}

TexturePropertyValue ShaderPropertySheet::GetTextureValue(int offset) const
{
    // This is a copy taken out of the byte buffer; changes to it take effect only through
    // StoreTextureValue.
    TexturePropertyValue value;
    memcpy(&value, m_Data.data() + offset, sizeof(value));
    return value;
}

void ShaderPropertySheet::StoreBytes(int offset, const void* bytes, size_t size)
{
    // Many values are written again each frame as they were (camera and
    // lighting globals): the same bytes keep the stamp, so what drawers
    // copied of the values still holds. Compared as bytes: -0 and 0 differ,
    // and a NaN stays what it was.
    uint8_t* stored = m_Data.data() + offset;
    if (memcmp(stored, bytes, size) == 0)
        return;
    memcpy(stored, bytes, size);
    MarkValuesChanged();
}

void ShaderPropertySheet::StoreVector(int offset, const Vector& value)
{
    StoreBytes(offset, value.data(), sizeof(value));
}

void ShaderPropertySheet::StoreTextureValue(int offset, const TexturePropertyValue& value)
{
    StoreBytes(offset, &value, sizeof(value));
}

void ShaderPropertySheet::SetFloat(FastPropertyName id, float value, Mode mode)
{
    int index = FindPropertyIndex(id, kFloat);
    if (index < 0)
    {
        AppendFloat(id, value, mode);
        return;
    }
    // The flag goes on before the store, which reads it to decide on conversion. It is only ever
    // added: a later plain write to a gamma property is still converted.
    if (mode == kModeGamma)
        AddFlags(index, kFlagGamma);
    StoreFloatAt(index, value);
}

// Does not search for the id. The caller must know it is absent, or the sheet ends up with two
// floats of that name.
void ShaderPropertySheet::AppendFloat(FastPropertyName id, float value, Mode mode)
{
    // The mode's value becomes the flag byte as it is, so kModeGamma must have the same bit as
    // kFlagGamma.
    AddProperty(id, kFloat, sizeof(float), static_cast<uint8_t>(mode));
    // AddProperty returns an offset, but the store needs an index: the new property is the last of
    // its kind.
    StoreFloatAt(m_Ranges[kFloat + 1] - 1, value);
}

void ShaderPropertySheet::StoreFloatAt(int index, float value)
{
    if ((m_Flags[index] & kFlagGamma) != 0 && IsLinear())
        value = GammaToLinearSpace(value);
    StoreBytes(m_Offsets[index], &value, sizeof(value));
}

// Returns the offset of a vector just added, or -1 when the id was already there; index is set in
// both cases.
int ShaderPropertySheet::FindOrAddVector(FastPropertyName id, Mode mode, int& index)
{
    index = FindPropertyIndex(id, kVector);
    if (index >= 0)
        return -1;
    const int offset = AddProperty(id, kVector, sizeof(Vector), static_cast<uint8_t>(mode));
    index = m_Ranges[kVector + 1] - 1;
    return offset;
}

void ShaderPropertySheet::SetVector(FastPropertyName id, const Vector& value, Mode mode)
{
    int index = 0;
    // A vector just added already has its flags from the mode; only one that was found may need
    // the gamma flag added.
    if (FindOrAddVector(id, mode, index) < 0 && mode == kModeGamma)
        AddFlags(index, kFlagGamma);
    StoreVectorAt(index, value);
}

// As with AppendFloat, there is no search, so the id must not be present yet.
void ShaderPropertySheet::AppendVector(FastPropertyName id, const Vector& value, Mode mode)
{
    AddProperty(id, kVector, sizeof(Vector), static_cast<uint8_t>(mode));
    StoreVectorAt(m_Ranges[kVector + 1] - 1, value);
}

void ShaderPropertySheet::StoreVectorAt(int index, const Vector& value)
{
    Vector stored = value;
    if ((m_Flags[index] & kFlagGamma) != 0 && IsLinear())
    {
        for (int c = 0; c < 3; ++c)
            stored[c] = GammaToLinearSpace(stored[c]);
    }
    StoreVector(m_Offsets[index], stored);
}

// For a new vector the other three components come from defaultValue, converted as a whole vector
// would be. For an existing one defaultValue and mode are both ignored, and its stored flag
// decides the conversion.
void ShaderPropertySheet::SetVectorComponent(FastPropertyName id, int component, float value,
                                             const Vector& defaultValue, Mode mode)
{
    // Checked before the search, so a bad component does not add a property.
    if (component < 0 || component > 3)
        return;
    int index = 0;
    if (FindOrAddVector(id, mode, index) >= 0)
    {
        Vector stored = defaultValue;
        if (mode == kModeGamma && IsLinear())
        {
            for (int c = 0; c < 3; ++c)
                stored[c] = GammaToLinearSpace(stored[c]);
        }
        StoreVector(m_Offsets[index], stored);
    }
    if ((m_Flags[index] & kFlagGamma) != 0 && IsLinear() && component < 3)
        value = GammaToLinearSpace(value);
    // Touches only the four bytes of this component: component 3 lies 12 bytes after the vector's
    // offset.
    StoreBytes(m_Offsets[index] + component * static_cast<int>(sizeof(float)), &value, sizeof(value));
}

// Matrices get no flags and are stored as given, whatever the colour space.
void ShaderPropertySheet::SetMatrix(FastPropertyName id, const float matrix[16])
{
    int offset = FindPropertyOffset(id, kMatrix);
    if (offset < 0)
        offset = AddProperty(id, kMatrix, 16 * sizeof(float), 0);
    StoreBytes(offset, matrix, 16 * sizeof(float));
}

// For a texture _MainTex and the suffix _ST this finds or adds the vector _MainTex_ST and flags it
// as a companion. It returns an offset, not an index, because adding the next property may shift
// indices. A vector that was already there keeps its value.
int ShaderPropertySheet::GetCompanionVector(FastPropertyName textureID, const char* suffix)
{
    const std::string name = std::string(textureID.GetName()) + suffix;
    const FastPropertyName companion(name.c_str());
    const int index = FindPropertyIndex(companion, kVector);
    if (index >= 0)
    {
        AddFlags(index, kFlagCompanion);
        return m_Offsets[index];
    }
    return AddProperty(companion, kVector, sizeof(Vector), kFlagCompanion);
}

// The companions come first, since their offsets are part of the texture's value. A vector that
// already had a companion's name is reused, but its value is replaced by the default written here.
int ShaderPropertySheet::AddTextureProperty(FastPropertyName id,
                                            const TexturePropertyDeclaration* declaration)
{
    TexturePropertyValue value;
    value.texture =
        declaration != nullptr ? MakeTextureValue(*declaration) : TextureValue{0, 0, kTexDimAny, -1};
    value.scaleOffsetOffset = GetCompanionVector(id, "_ST");
    StoreVector(value.scaleOffsetOffset, kIdentityScaleOffset);
    value.texelSizeOffset = GetCompanionVector(id, "_TexelSize");
    StoreVector(value.texelSizeOffset, {1.0f, 1.0f, 1.0f, 1.0f});
    value.hdrOffset = GetCompanionVector(id, "_HDR");
    StoreVector(value.hdrOffset, ToVector(GetTextureDecodeValues(0, false)));
    const int offset = AddProperty(id, kTexture, sizeof(TexturePropertyValue), 0);
    StoreTextureValue(offset, value);
    return offset;
}

int ShaderPropertySheet::FindOrAddTextureProperty(FastPropertyName id)
{
    const int offset = FindPropertyOffset(id, kTexture);
    return offset >= 0 ? offset : AddTextureProperty(id, nullptr);
}

// The member pointer chooses which companion offset is meant. A negative one means that the vector
// is not tied yet, as after SetTextureById; it is then found or added, and the texture's value is
// written back with the new offset.
int ShaderPropertySheet::EnsureCompanion(FastPropertyName id, int textureOffset,
                                         int32_t TexturePropertyValue::*field, const char* suffix)
{
    TexturePropertyValue value = GetTextureValue(textureOffset);
    if (value.*field < 0)
    {
        value.*field = GetCompanionVector(id, suffix);
        StoreTextureValue(textureOffset, value);
    }
    return value.*field;
}

void ShaderPropertySheet::AssignTexture(FastPropertyName id, const TexturePropertySource* texture,
                                        bool forMaterial)
{
    const int offset = FindOrAddTextureProperty(id);
    TexturePropertyValue value = GetTextureValue(offset);
    // These defaults stay for a null texture: a size of 1 in every component and the decode values
    // of usage mode 0.
    Vector texelSize = {1.0f, 1.0f, 1.0f, 1.0f};
    TextureDecodeValues decode = GetTextureDecodeValues(0, false);
    if (texture != nullptr)
    {
        // Materials use the texture's own id and its GPU size; other callers use the binding id
        // and the data size.
        ShaderTextureProperty::Assign(value.texture, forMaterial ? texture->textureID : texture->bindingID,
                                      texture->dimension, id);
        texelSize = {texture->texelWidth, texture->texelHeight,
                     static_cast<float>(forMaterial ? texture->gpuWidth : texture->dataWidth),
                     static_cast<float>(forMaterial ? texture->gpuHeight : texture->dataHeight)};
        decode = GetTextureDecodeValues(texture->usageMode, IsLinear() && texture->storedColorSpaceSRGB);
    }
    else
    {
        ShaderTextureProperty::Assign(value.texture, 0, 0, id);
    }
    // Must come before the companions. EnsureCompanion reads the stored value back and may add an
    // offset to it, so storing this older copy afterwards would put the -1 back.
    StoreTextureValue(offset, value);
    StoreVector(EnsureCompanion(id, offset, &TexturePropertyValue::texelSizeOffset, "_TexelSize"), texelSize);
    StoreVector(EnsureCompanion(id, offset, &TexturePropertyValue::hdrOffset, "_HDR"), ToVector(decode));
}

void ShaderPropertySheet::SetTexture(FastPropertyName id, const TexturePropertySource* texture)
{
    AssignTexture(id, texture, true);
}

void ShaderPropertySheet::SetTextureWithScaleOffset(FastPropertyName id, const TexturePropertySource* texture,
                                                    const float scale[2], const float offset[2],
                                                    bool forMaterial)
{
    AssignTexture(id, texture, forMaterial);
    SetTextureScaleAndOffset(id, scale, offset);
}

void ShaderPropertySheet::StoreScaleOffset(FastPropertyName id, Vector value)
{
    const int offset = FindOrAddTextureProperty(id);
    StoreVector(EnsureCompanion(id, offset, &TexturePropertyValue::scaleOffsetOffset, "_ST"),
                SnapScaleOffset(value));
}

void ShaderPropertySheet::SetTextureScaleAndOffset(FastPropertyName id, const float scale[2],
                                                   const float offset[2])
{
    StoreScaleOffset(id, {scale[0], scale[1], offset[0], offset[1]});
}

void ShaderPropertySheet::SetTextureScaleOffsetComponent(FastPropertyName id, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    const int offset = FindOrAddTextureProperty(id);
    // An _ST that is not tied yet counts as identity. The whole vector goes back through
    // StoreScaleOffset, so snapping sees the pair as it is after the change: scale {2, 1} with
    // component 0 set to 1.0000005 becomes exactly {1, 1}.
    const int scaleOffset = GetTextureValue(offset).scaleOffsetOffset;
    Vector current = scaleOffset >= 0 ? GetStoredVector(scaleOffset) : kIdentityScaleOffset;
    current[component] = value;
    StoreScaleOffset(id, current);
}

void ShaderPropertySheet::SetTextureById(FastPropertyName id, TextureID texture, int32_t dimension)
{
    int offset = FindPropertyOffset(id, kTexture);
    if (offset < 0)
    {
        offset = AddProperty(id, kTexture, sizeof(TexturePropertyValue), 0);
        // Adds no companions, hence the three offsets of -1; a later setter that needs one creates
        // it through EnsureCompanion. Companions that already exist keep their values here.
        StoreTextureValue(offset, TexturePropertyValue{TextureValue{0, 0, kTexDimAny, -1}, -1, -1, -1});
    }
    TexturePropertyValue value = GetTextureValue(offset);
    ShaderTextureProperty::Assign(value.texture, texture, dimension, id);
    StoreTextureValue(offset, value);
}

void ShaderPropertySheet::SetTextureIdWithSize(FastPropertyName id, TextureID texture, int width, int height,
                                               float texelWidth, float texelHeight)
{
    const int offset = FindOrAddTextureProperty(id);
    TexturePropertyValue value = GetTextureValue(offset);
    // Id 0 means no texture: the dimension becomes kTexDimNone and the size falls back to ones,
    // whatever sizes were passed.
    value.texture.textureID = texture;
    value.texture.dimension = texture != 0 ? kTexDim2D : kTexDimNone;
    StoreTextureValue(offset, value);
    const Vector texelSize = texture != 0 ? Vector{texelWidth, texelHeight, float(width), float(height)}
                                          : Vector{1.0f, 1.0f, 1.0f, 1.0f};
    StoreVector(EnsureCompanion(id, offset, &TexturePropertyValue::texelSizeOffset, "_TexelSize"), texelSize);
    StoreVector(EnsureCompanion(id, offset, &TexturePropertyValue::hdrOffset, "_HDR"),
                ToVector(GetTextureDecodeValues(0, false)));
}

// The companion offsets in the value are stored unchecked, so they must be -1 or point at vectors
// in this sheet's own data.
void ShaderPropertySheet::SetTextureValue(FastPropertyName id, const TexturePropertyValue& value)
{
    int offset = FindPropertyOffset(id, kTexture);
    if (offset < 0)
        offset = AddProperty(id, kTexture, sizeof(TexturePropertyValue), 0);
    StoreTextureValue(offset, value);
}

void ShaderPropertySheet::CopyFrom(const ShaderPropertySheet& other)
{
    // Assigning the arrays from their own elements could read memory that is being replaced.
    if (&other == this)
        return;
    memcpy(m_Ranges, other.m_Ranges, sizeof(m_Ranges));
    m_Names.assign(other.m_Names.begin(), other.m_Names.end());
    m_Offsets.assign(other.m_Offsets.begin(), other.m_Offsets.end());
    m_Flags.assign(other.m_Flags.begin(), other.m_Flags.end());
    // Offsets count from the start of the data, so they hold in the copy unchanged.
    m_Data.assign(other.m_Data.begin(), other.m_Data.end());
    m_Hash = other.m_Hash;
    // An equal layout may share its stamp. The values are marked changed instead, so the copy
    // draws a value stamp of its own.
    m_LayoutStamp.store(other.m_LayoutStamp.load(std::memory_order_relaxed), std::memory_order_relaxed);
    MarkValuesChanged();
}

void ShaderPropertySheet::Clear(bool keepMemory)
{
    memset(m_Ranges, 0, sizeof(m_Ranges));
    // The same value ComputeHash gives an empty sheet.
    m_Hash = 0;
    m_LayoutStamp.store(kLayoutUnknown, std::memory_order_relaxed);
    MarkValuesChanged();
    EmptyArray(m_Names, keepMemory);
    EmptyArray(m_Offsets, keepMemory);
    EmptyArray(m_Flags, keepMemory);
    EmptyArray(m_Data, keepMemory);
}

// The data is left out, because its size depends on the kinds of the properties and not only on
// their count.
void ShaderPropertySheet::Reserve(size_t count)
{
    m_Names.reserve(count);
    m_Offsets.reserve(count);
    m_Flags.reserve(count);
}

// The setters do not refresh the hash, so call this after the last change and before using it or
// writing the flat form.
int ShaderPropertySheet::ComputeHash()
{
    if (GetPropertyCount() == 0)
    {
        m_Hash = 0;
        return m_Hash;
    }
    // Each result seeds the next step. Offsets are included, so the same properties added in
    // another order can hash differently.
    uint32_t hash = MurmurHash2A(m_Names.data(), m_Names.size() * sizeof(int32_t), kHashSeed);
    hash = MurmurHash2A(m_Offsets.data(), m_Offsets.size() * sizeof(int32_t), hash);
    hash = MurmurHash2A(m_Flags.data(), m_Flags.size(), hash);
    hash = MurmurHash2A(m_Data.data(), m_Data.size(), hash);
    m_Hash = static_cast<int32_t>(hash);
    return m_Hash;
}

size_t ShaderPropertySheet::GetFlatSize() const
{
    const size_t count = static_cast<size_t>(GetPropertyCount());
    // Each property takes 8 bytes for name and offset plus a flag byte, padded as a group; the 28
    // covers the six range borders and the hash. A float and a vector give 20 + 4 + 16 + 28 = 68.
    return m_Data.size() + RoundUp4(count) + 8 * count + 28;
}

// The order is ranges, names, offsets, flags, padding, data, hash, and ReadFlat relies on it. The
// destination must hold GetFlatSize() bytes.
void ShaderPropertySheet::WriteFlat(void* destination) const
{
    uint8_t* out = static_cast<uint8_t*>(destination);
    const size_t count = static_cast<size_t>(GetPropertyCount());
    const auto put = [&out](const void* bytes, size_t size)
    {
        // An empty array may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (size != 0)
            memcpy(out, bytes, size);
        out += size;
    };
    put(m_Ranges, sizeof(m_Ranges));
    put(m_Names.data(), count * sizeof(int32_t));
    put(m_Offsets.data(), count * sizeof(int32_t));
    put(m_Flags.data(), count);
    // The padding puts the data on a 4-byte boundary; zeroing it makes the block's bytes depend on
    // the sheet alone.
    memset(out, 0, RoundUp4(count) - count);
    out += RoundUp4(count) - count;
    put(m_Data.data(), m_Data.size());
    put(&m_Hash, sizeof(m_Hash));
}

// Borrows the block instead of copying it, so the memory must outlive the sheet's use of it, and
// setters may write into it. On failure the sheet is left empty, because it is cleared before the
// checks.
bool ShaderPropertySheet::ReadFlat(void* source, size_t size)
{
    Clear(false);
    uint8_t* in = static_cast<uint8_t*>(source);
    int32_t ranges[kKindCount + 1];
    // The sheet reads its borrowed arrays in place, as 32-bit words.
    if (size < sizeof(ranges) + sizeof(int32_t) ||
        reinterpret_cast<uintptr_t>(source) % alignof(int32_t) != 0)
        return false;
    memcpy(ranges, in, sizeof(ranges));
    // Ranges must start at 0 and never fall; the count must fit the bytes.
    if (ranges[0] != 0)
        return false;
    for (int k = 0; k < kKindCount; ++k)
    {
        if (ranges[k + 1] < ranges[k])
            return false;
    }
    const size_t count = static_cast<size_t>(ranges[kKindCount]);
    const size_t fixed = sizeof(ranges) + sizeof(int32_t);
    // A property needs at least 9 bytes: name 4, offset 4, flag 1. Dividing avoids a product that
    // could overflow for a huge count.
    if (count > (size - fixed) / 9)
        return false;
    const size_t headerSize = sizeof(ranges) + 8 * count + RoundUp4(count);
    // Counts the flag padding, which the test above leaves out: 37 bytes pass there with one
    // property, but 36 + 4 = 40 bytes are needed.
    if (headerSize + sizeof(int32_t) > size)
        return false;
    const size_t dataSize = size - headerSize - sizeof(int32_t);
    int32_t* names = reinterpret_cast<int32_t*>(in + sizeof(ranges));
    int32_t* offsets = names + count;
    uint8_t* flags = reinterpret_cast<uint8_t*>(offsets + count);
    // Every value must lie inside the data.
    for (size_t i = 0; i < count; ++i)
    {
        int32_t offset;
        memcpy(&offset, offsets + i, sizeof(offset));
        // Finds the kind whose range holds index i. With ranges {0, 1, 2, 2, 2, 2}, index 1 passes
        // the first border and stops at kind 1, so 16 bytes must fit.
        int kind = 0;
        while (kind < kKindCount - 1 && static_cast<int32_t>(i) >= ranges[kind + 1])
            ++kind;
        // The sign is tested first, since a negative offset would turn into a huge size_t in the
        // cast.
        if (offset < 0 || static_cast<size_t>(offset) + kValueSizes[kind] > dataSize)
            return false;
    }
    // The sheet takes on the block only from here, once all checks have passed.
    memcpy(m_Ranges, ranges, sizeof(ranges));
    m_Names.assign_external(names, count);
    m_Offsets.assign_external(offsets, count);
    m_Flags.assign_external(flags, count);
    m_Data.assign_external(in + headerSize, dataSize);
    // Taken from the last four bytes as written, not computed again.
    memcpy(&m_Hash, in + size - sizeof(int32_t), sizeof(m_Hash));
    m_LayoutStamp.store(kLayoutUnknown, std::memory_order_relaxed);
    MarkValuesChanged();
    return true;
}
