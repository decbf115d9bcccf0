#pragma once

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "scriptapi/Object.h"

namespace OrvexEngine
{

// OrvexEngine.Font: whether a font can draw a character, and the notice of
// the native font system that a font's texture was rebuilt (its glyphs moved,
// so laid-out text must be laid out again).
class Font : public Object
{
    BRISOL_CLASS(Font, Object)

public:
    class TextureRebuiltCallback : public brisol::DelegateType<void>
    {
        BRISOL_CLASS(TextureRebuiltCallback, brisol::MulticastDelegate)
    };
    class FontTextureRebuiltCallback : public brisol::DelegateType<void, Ref<Font>>
    {
        BRISOL_CLASS(FontTextureRebuiltCallback, brisol::MulticastDelegate)
    };

    // Told of every font's rebuild, before the font's own callback; null
    // when no script subscribed.
    static inline brisol::ClassStatic<Ref<FontTextureRebuiltCallback>> anyTextureRebuilt;

    bool HasCharacter(char16_t character);
    // The native font system calls this after every rebuild.
    static void InvokeTextureRebuilt_Internal(Ref<Font> font);

    Ref<TextureRebuiltCallback> textureRebuiltCallback;
};

} // namespace OrvexEngine
