#include "scriptapi/Input.h"

#include "scriptapi/InternalCall.h"

#include <cstring>

namespace OrvexEngine
{

BRISOL_REGISTER(Input, "OrvexEngine", "OrvexEngine")
void Input::Bind(brisol::ClassBuilder<Input>& c)
{
    c.Flags(brisol::kClassAbstract | brisol::kClassSealed);
    c.Method<&Input::GetKey>("GetKey");
    c.Method<&Input::GetKeyDown>("GetKeyDown");
    c.Method<&Input::GetKeyUp>("GetKeyUp");
    c.Method<&Input::GetAxis>("GetAxis");
    c.Method<&Input::GetMouseButton>("GetMouseButton");
    c.Method<&Input::GetMouseButtonDown>("GetMouseButtonDown");
    c.Method<&Input::GetMouseButtonUp>("GetMouseButtonUp");
    c.Method<&Input::get_mousePosition>("get_mousePosition");
    c.Method<&Input::get_inputString>("get_inputString");
    c.Method<&Input::get_acceleration>("get_acceleration");
    c.Method<&Input::get_touchCount>("get_touchCount");
    c.Method<&Input::GetTouch>("GetTouch");
    c.Method<&Input::get_touches>("get_touches");
    c.Method<&Input::set_imeCompositionMode>("set_imeCompositionMode");
    c.Method<&Input::get_compositionString>("get_compositionString");
    c.Method<&Input::set_compositionCursorPos>("set_compositionCursorPos");
}

bool Input::GetKeyInt(int32_t key)
{
    static InternalCall<int32_t(int32_t)> icall{"OrvexEngine.Input::GetKeyInt(System.Int32)"};
    return icall(key) != 0;
}

bool Input::GetKeyDownInt(int32_t key)
{
    static InternalCall<int32_t(int32_t)> icall{"OrvexEngine.Input::GetKeyDownInt(System.Int32)"};
    return icall(key) != 0;
}

bool Input::GetKeyUpInt(int32_t key)
{
    static InternalCall<int32_t(int32_t)> icall{"OrvexEngine.Input::GetKeyUpInt(System.Int32)"};
    return icall(key) != 0;
}

float Input::GetAxis(brisol::Ref<brisol::String> axisName)
{
    static InternalCall<float(brisol::String*)> icall{"OrvexEngine.Input::GetAxis(System.String)"};
    return icall(axisName.Get());
}

bool Input::GetMouseButton(int32_t button)
{
    static InternalCall<int32_t(int32_t)> icall{"OrvexEngine.Input::GetMouseButton(System.Int32)"};
    return icall(button) != 0;
}

bool Input::GetMouseButtonDown(int32_t button)
{
    static InternalCall<int32_t(int32_t)> icall{"OrvexEngine.Input::GetMouseButtonDown(System.Int32)"};
    return icall(button) != 0;
}

bool Input::GetMouseButtonUp(int32_t button)
{
    static InternalCall<int32_t(int32_t)> icall{"OrvexEngine.Input::GetMouseButtonUp(System.Int32)"};
    return icall(button) != 0;
}

Vector3 Input::get_mousePosition()
{
    static InternalCall<void(Vector3*)> icall{
        "OrvexEngine.Input::INTERNAL_get_mousePosition(OrvexEngine.Vector3&)"};
    Vector3 position{};
    icall(&position);
    return position;
}

brisol::Ref<brisol::String> Input::get_inputString()
{
    static InternalCall<brisol::Ref<brisol::String>()> icall{"OrvexEngine.Input::get_inputString()"};
    return icall();
}

Vector3 Input::get_acceleration()
{
    static InternalCall<void(Vector3*)> icall{
        "OrvexEngine.Input::INTERNAL_get_acceleration(OrvexEngine.Vector3&)"};
    Vector3 acceleration{};
    icall(&acceleration);
    return acceleration;
}

int32_t Input::get_touchCount()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.Input::get_touchCount()"};
    return icall();
}

Touch Input::GetTouch(int32_t index)
{
    static InternalCall<void(int32_t, Touch*)> icall{"OrvexEngine.Input::GetTouch(System.Int32)"};
    Touch touch{};
    icall(index, &touch);
    return touch;
}

brisol::Ref<brisol::ArrayOf<Touch>> Input::get_touches()
{
    const int32_t count = get_touchCount();
    brisol::Ref<brisol::Array> touches = brisol::NewArray(Touch::StaticClass(), static_cast<size_t>(count));
    for (int32_t index = 0; index < count; ++index)
        touches->At<Touch>(static_cast<size_t>(index)) = GetTouch(index);
    return touches;
}

void Input::set_imeCompositionMode(int32_t mode)
{
    static InternalCall<void(int32_t)> icall{
        "OrvexEngine.Input::set_imeCompositionMode(OrvexEngine.IMECompositionMode)"};
    icall(mode);
}

brisol::Ref<brisol::String> Input::get_compositionString()
{
    static InternalCall<brisol::Ref<brisol::String>()> icall{"OrvexEngine.Input::get_compositionString()"};
    return icall();
}

void Input::set_compositionCursorPos(Vector2 value)
{
    static InternalCall<void(Vector2*)> icall{
        "OrvexEngine.Input::INTERNAL_set_compositionCursorPos(OrvexEngine.Vector2&)"};
    icall(&value);
}

} // namespace OrvexEngine
