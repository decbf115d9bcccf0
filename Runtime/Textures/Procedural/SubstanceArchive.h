#pragma once
// A package of the procedural-texture kit as an asset: the assembly bytes the
// materials of its graphs link from.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Utilities/dynamic_array.h"

class SubstancePackageData;

class SubstanceArchive : public NamedObject
{
    ORVEX_DECLARE_CLASS(SubstanceArchive, NamedObject, ClassID::SubstanceArchive, false)
    ORVEX_DECLARE_SERIALIZE(SubstanceArchive)
public:
    SubstanceArchive(MemLabelId label, ObjectCreationMode mode);

    void Cleanup() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void SetAssembly(const uint8_t* bytes, size_t count);
    // The shared record of the current assembly (made on first use; the
    // archive keeps one reference, callers take their own).
    SubstancePackageData* GetPackageData();

private:
    dynamic_array<uint8_t> m_PackageData;
    SubstancePackageData* m_Shared = nullptr;
};

template <class TransferFunction>
void SubstanceArchive::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_PackageData, "m_PackageData");
    transfer.Align();
}
