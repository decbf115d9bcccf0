#include "scriptapi/Font.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Font, "OrvexEngine", "OrvexEngine")
void Font::Bind(brisol::ClassBuilder<Font>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Field("textureRebuiltCallback", &Font::textureRebuiltCallback, brisol::kFieldPrivate);
    c.Method<&Font::HasCharacter>("HasCharacter");
    c.Method<&Font::InvokeTextureRebuilt_Internal>("InvokeTextureRebuilt_Internal");
}

BRISOL_REGISTER_NAMED(Font::TextureRebuiltCallback, "OrvexEngine", "OrvexEngine", "TextureRebuiltCallback")
void Font::TextureRebuiltCallback::Bind(brisol::ClassBuilder<TextureRebuiltCallback>&) {}

BRISOL_REGISTER_NAMED(Font::FontTextureRebuiltCallback, "OrvexEngine", "OrvexEngine",
                      "FontTextureRebuiltCallback")
void Font::FontTextureRebuiltCallback::Bind(brisol::ClassBuilder<FontTextureRebuiltCallback>&) {}

bool Font::HasCharacter(char16_t character)
{
    static InternalCall<bool(brisol::Object*, char16_t)> icall{"OrvexEngine.Font::HasCharacter(System.Char)"};
    return icall(this, character);
}

void Font::InvokeTextureRebuilt_Internal(Ref<Font> font)
{
    Ref<FontTextureRebuiltCallback> any = anyTextureRebuilt.Get();
    if (!any.IsNull())
        any->Invoke(font);
    if (font.IsNull())
        brisol::RaiseNullReference();
    if (!font->textureRebuiltCallback.IsNull())
        font->textureRebuiltCallback->Invoke();
}

} // namespace OrvexEngine
