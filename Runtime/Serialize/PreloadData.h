#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Strings/EngineString.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <vector>

// The list of assets a file needs loaded before the rest of it (the global
// managers' assets, a scene's or a bundle's).
class PreloadData : public NamedObject
{
    ORVEX_DECLARE_CLASS(PreloadData, NamedObject, ClassID::PreloadData, false)
    ORVEX_DECLARE_SERIALIZE(PreloadData)
public:
    PreloadData(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode), m_Assets(label) {}

    // Replaces the caller's array with the assets' instance ids, in list order.
    void GetAssetInstanceIDs(dynamic_array<int32_t>& instanceIDs) const;
    dynamic_array<PPtr<Object>>& GetAssets() { return m_Assets; }
    // Names of the asset bundles whose objects must be loaded too.
    std::vector<EngineString>& GetDependencies() { return m_Dependencies; }

private:
    dynamic_array<PPtr<Object>> m_Assets;
    std::vector<EngineString> m_Dependencies;
};

template <class TransferFunction>
void PreloadData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Assets, "m_Assets");
    transfer.Transfer(m_Dependencies, "m_Dependencies");
}
