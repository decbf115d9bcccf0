#pragma once

#include "Runtime/BaseClasses/NamedObject.h"

#include <string>

// An asset of text or raw bytes, kept with its exact length; the base of
// scripts and shader sources.
class TextAsset : public NamedObject
{
    ORVEX_DECLARE_CLASS(TextAsset, NamedObject, ClassID::TextAsset, false)
    ORVEX_DECLARE_SERIALIZE(TextAsset)
public:
    TextAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    const std::string& GetScriptText() const { return m_Script; }
    // The flag is accepted for the shader assets' form and ignored; true.
    virtual bool SetScriptText(const std::string& text, bool ignored);
    bool SetScriptText(const std::string& text) { return SetScriptText(text, false); }
    // The class a script asset names; no class for a plain text.
    virtual const std::string& GetScriptClassName() const;

    const std::string& GetPathName() const { return m_PathName; }
    void SetPathName(const std::string& pathName) { m_PathName = pathName; }

protected:
    std::string m_Script;
    std::string m_PathName;
};

template <class TransferFunction>
void TextAsset::Transfer(TransferFunction& transfer)
{
    // The content may be any bytes; the flag tells tools not to show it as text.
    constexpr TransferMetaFlags kScriptMetaFlags = 0x4000000 | kMetaInternalNode;
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Script, "m_Script", kScriptMetaFlags);
    transfer.Transfer(m_PathName, "m_PathName", kMetaInternalNode);
}
