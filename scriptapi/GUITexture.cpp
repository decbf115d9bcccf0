/*
 * Forwards the script-visible colour and texture members of GUITexture to the engine: Bind
 * publishes them by name, and each accessor resolves its native function through a signature
 * string and calls it with this object.
 */
#include "scriptapi/GUITexture.h"

#include "scriptapi/InternalCall.h"
#include "scriptapi/InternalCallFronts.h"

namespace OrvexEngine
{

BRISOL_REGISTER(GUITexture, "OrvexEngine", "OrvexEngine")
void GUITexture::Bind(brisol::ClassBuilder<GUITexture>& c)
{
    c.Method<&GUITexture::get_color>("get_color");
    c.Method<&GUITexture::set_color>("set_color");
    c.Method<&GUITexture::set_texture>("set_texture");
}

Color GUITexture::get_color()
{
    static InternalCall<void(brisol::Object*, Color*)> icall{
        "OrvexEngine.GUITexture::INTERNAL_get_color(OrvexEngine.Color&)"};
    return InternalGet<Color>(icall, this);
}

void GUITexture::set_color(Color value)
{
    static InternalCall<void(brisol::Object*, Color*)> icall{
        "OrvexEngine.GUITexture::INTERNAL_set_color(OrvexEngine.Color&)"};
    InternalSet<Color>(icall, this, value);
}

void GUITexture::set_texture(Ref<Texture> value)
{
    static InternalCall<void(brisol::Object*, brisol::Object*)> icall{
        "OrvexEngine.GUITexture::set_texture(OrvexEngine.Texture)"};
    // Only the raw pointer crosses; the by-value Ref keeps the texture referenced until the native
    // call returns.
    icall(this, value.Get());
}

} // namespace OrvexEngine
