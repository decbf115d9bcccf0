/*
 * Registers the line renderer and carries its calls to native code. The public methods in the
 * header wrap the object in a reference and hand it to the static INTERNAL_CALL functions here,
 * which make the native call. Only set_useWorldSpace goes to native code directly from the
 * instance.
 */
#include "scriptapi/LineRenderer.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(LineRenderer, "OrvexEngine", "OrvexEngine")
void LineRenderer::Bind(brisol::ClassBuilder<LineRenderer>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&LineRenderer::SetWidth>("SetWidth");
    c.Method<&LineRenderer::SetColors>("SetColors");
    c.Method<&LineRenderer::SetVertexCount>("SetVertexCount");
    c.Method<&LineRenderer::SetPosition>("SetPosition");
    c.Method<&LineRenderer::set_useWorldSpace>("set_useWorldSpace");
    // The static forms are registered beside the instance methods, so script can reach both under
    // their own names.
    c.Method<&LineRenderer::INTERNAL_CALL_SetWidth>("INTERNAL_CALL_SetWidth");
    c.Method<&LineRenderer::INTERNAL_CALL_SetColors>("INTERNAL_CALL_SetColors");
    c.Method<&LineRenderer::INTERNAL_CALL_SetVertexCount>("INTERNAL_CALL_SetVertexCount");
    c.Method<&LineRenderer::INTERNAL_CALL_SetPosition>("INTERNAL_CALL_SetPosition");
}

void LineRenderer::set_useWorldSpace(bool value)
{
    // An instance call: the signature text leaves the receiver out, though the C++ type lists it
    // first. The flag crosses as an int32, 1 or 0.
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.LineRenderer::set_useWorldSpace(System.Boolean)"};
    icall(this, value ? 1 : 0);
}

void LineRenderer::INTERNAL_CALL_SetWidth(Ref<LineRenderer> self, float start, float end)
{
    // A static call, so here the signature text does name the renderer as its first parameter.
    static InternalCall<void(brisol::Object*, float, float)> icall{
        "OrvexEngine.LineRenderer::INTERNAL_CALL_SetWidth(OrvexEngine.LineRenderer,System.Single,System.Single)"};
    icall(self.Get(), start, end);
}

void LineRenderer::INTERNAL_CALL_SetColors(Ref<LineRenderer> self, Color start, Color end)
{
    static InternalCall<void(brisol::Object*, Color*, Color*)> icall{
        "OrvexEngine.LineRenderer::INTERNAL_CALL_SetColors(OrvexEngine.LineRenderer,OrvexEngine.Color&,"
        "OrvexEngine.Color&)"};
    // These are the addresses of this function's own by-value copies, so they are valid only until
    // the call returns.
    icall(self.Get(), &start, &end);
}

void LineRenderer::INTERNAL_CALL_SetVertexCount(Ref<LineRenderer> self, int32_t count)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.LineRenderer::INTERNAL_CALL_SetVertexCount(OrvexEngine.LineRenderer,System.Int32)"};
    icall(self.Get(), count);
}

void LineRenderer::INTERNAL_CALL_SetPosition(Ref<LineRenderer> self, int32_t index, Vector3 position)
{
    // The index crosses by value and only the position by address, which is what the & in the
    // signature text marks.
    static InternalCall<void(brisol::Object*, int32_t, Vector3*)> icall{
        "OrvexEngine.LineRenderer::INTERNAL_CALL_SetPosition(OrvexEngine.LineRenderer,System.Int32,"
        "OrvexEngine.Vector3&)"};
    icall(self.Get(), index, &position);
}

} // namespace OrvexEngine
