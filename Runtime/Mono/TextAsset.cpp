/*
 * Implements the plain text asset's virtual methods and, through the macro, its serialization.
 */
#include "Runtime/Mono/TextAsset.h"

#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

bool TextAsset::SetScriptText(const std::string& text, bool)
{
    m_Script = text;
    return true;
}

const std::string& TextAsset::GetScriptClassName() const
{
    // Static because the method returns a reference, which must outlive the call.
    static const std::string kNone;
    return kNone;
}

ORVEX_IMPLEMENT_SERIALIZE(TextAsset)
