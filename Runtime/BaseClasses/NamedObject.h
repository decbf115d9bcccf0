#pragma once

#include "Runtime/BaseClasses/ConstantStringTransfer.h"
#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Strings/ConstantString.h"

// The base of every asset: an object with a serialized name.
class NamedObject : public EditorExtension
{
    ORVEX_DECLARE_CLASS(NamedObject, EditorExtension, ClassID::NamedObject, true)
    ORVEX_DECLARE_SERIALIZE(NamedObject)
public:
    NamedObject(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    const char* GetName() const override { return m_Name.c_str(); }
    // An unchanged text allocates nothing; a new one is copied under the
    // object's own label.
    void SetName(const char* name) override;

protected:
    ConstantString m_Name;
};

template <class TransferFunction>
void NamedObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Names held by the file's objects are accounted as strings.
    TransferConstantString(transfer, m_Name, "m_Name", kMetaInternalNode, kMemString);
}
