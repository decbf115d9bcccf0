#pragma once

#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Textures/Texture.h"

#include <cstdint>
#include <cstring>
#include <map>

class ShaderPropertySheet;
struct TexturePropertySource;

// A saved texture property: the texture and its scale and offset.
struct OrvexTexEnv
{
    PPtr<Texture> m_Texture;
    Vector2f m_Scale{1.0f, 1.0f};
    Vector2f m_Offset{0.0f, 0.0f};

    static const char* GetTypeString() { return "OrvexTexEnv"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Texture, "m_Texture");
        transfer.Transfer(m_Scale, "m_Scale", kMetaColor);
        transfer.Transfer(m_Offset, "m_Offset", kMetaColor);
    }
};

// Saved maps are ordered by id (as a signed number) in memory...
struct PropertyIdLess
{
    bool operator()(FastPropertyName a, FastPropertyName b) const { return a.index < b.index; }
};
// ...and by name in files.
struct PropertyNameLess
{
    bool operator()(FastPropertyName a, FastPropertyName b) const
    {
        return std::strcmp(a.GetName(), b.GetName()) < 0;
    }
};

// What a property sheet reads of a texture.
TexturePropertySource MakeTexturePropertySource(const Texture& texture);

// The property values an author saved in a material, by name.
class OrvexPropertySheet
{
public:
    template <class Value>
    using Map = std::map<FastPropertyName, Value, PropertyIdLess>;

    static const char* GetTypeString() { return "OrvexPropertySheet"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Adds what the sheet has and the maps lack, read back as the author
    // would give it; true when anything was added.
    bool AddMissingFromSheet(const ShaderPropertySheet& sheet);
    // Writes every saved value whose name the sheet holds with that kind.
    void ApplyToSheet(ShaderPropertySheet& sheet) const;
    // Adds the source's entries whose names these maps lack.
    void AddMissingFromMaps(const OrvexPropertySheet& source);
    void Clear();

    Map<OrvexTexEnv> m_TexEnvs;
    Map<float> m_Floats;
    Map<ColorRGBAf> m_Colors;
};

// Reads keep the first entry of a name; writes order entries by name.
template <class TransferFunction, class Value>
void TransferSavedMap(TransferFunction& transfer, OrvexPropertySheet::Map<Value>& map, const char* name)
{
    using ByName = std::map<FastPropertyName, Value, PropertyNameLess>;
    if constexpr (TransferFunction::IsWriting())
    {
        ByName sorted(map.begin(), map.end());
        transfer.Transfer(sorted, name);
    }
    else if constexpr (TransferFunction::IsReading())
    {
        ByName read;
        transfer.Transfer(read, name);
        if constexpr (requires { transfer.DidReadLastField(); })
            if (!transfer.DidReadLastField())
                return;
        map.clear();
        for (const auto& entry : read)
            map.insert(entry);
    }
    else
    {
        transfer.Transfer(map, name);
    }
}

template <class TransferFunction>
void OrvexPropertySheet::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TransferSavedMap(transfer, m_TexEnvs, "m_TexEnvs");
    TransferSavedMap(transfer, m_Floats, "m_Floats");
    TransferSavedMap(transfer, m_Colors, "m_Colors");
}
