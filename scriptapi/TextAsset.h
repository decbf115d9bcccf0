#pragma once

#include "scriptapi/Object.h"

namespace OrvexEngine
{

// OrvexEngine.TextAsset: the content of a text asset (configuration tables,
// say), as text or as raw bytes.
class TextAsset : public Object
{
    BRISOL_CLASS(TextAsset, Object)

public:
    // The content read as UTF-8 up to its first zero byte.
    Ref<brisol::String> get_text();
    // Every byte of the content, zero bytes included.
    Ref<brisol::Array> get_bytes();
    Ref<brisol::String> ToString() { return get_text(); }
};

} // namespace OrvexEngine
