/*
 * Gives scripts four integer margins whose values live in a native record, so each getter and
 * setter is an internal call that takes this object. The constructors either have the engine make
 * a record through Init or point the handle at a record that belongs to a style. m_SourceStyle
 * carries that choice through to Finalize, which releases the record only when no style is set.
 * ToString reads the margins back through the same getters.
 */
#include "scriptapi/RectOffset.h"

#include "scriptapi/InternalCall.h"
#include "scriptapi/ValueText.h"

namespace OrvexEngine
{

BRISOL_REGISTER(RectOffset, "OrvexEngine", "OrvexEngine")
void RectOffset::Bind(brisol::ClassBuilder<RectOffset>& c)
{
    c.Field("m_NativeHandle", &RectOffset::m_NativeHandle, brisol::kFieldPrivate);
    c.Field("m_SourceStyle", &RectOffset::m_SourceStyle, brisol::kFieldPrivate);
    c.Method<&RectOffset::get_left>("get_left");
    c.Method<&RectOffset::set_left>("set_left");
    c.Method<&RectOffset::get_right>("get_right");
    c.Method<&RectOffset::set_right>("set_right");
    c.Method<&RectOffset::get_top>("get_top");
    c.Method<&RectOffset::set_top>("set_top");
    c.Method<&RectOffset::get_bottom>("get_bottom");
    c.Method<&RectOffset::set_bottom>("set_bottom");
    c.Method<&RectOffset::get_horizontal>("get_horizontal");
    c.Method<&RectOffset::get_vertical>("get_vertical");
    c.Method<&RectOffset::ToString>("ToString");
}

void RectOffset::ctor()
{
    Init();
}

void RectOffset::ctor(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    // The setters below work on the native record, so Init has to come first.
    Init();
    set_left(left);
    set_right(right);
    set_top(top);
    set_bottom(bottom);
}

void RectOffset::ctor(brisol::Ref<brisol::Object> sourceStyle, brisol::IntPtr source)
{
    // Keeping the reference does two jobs: it holds on to the style whose record is used, and it
    // marks the record as borrowed. sourceStyle must not be null, because Finalize would then take
    // the record for an owned one and release it.
    m_SourceStyle = std::move(sourceStyle);
    m_NativeHandle = source.value;
}

void RectOffset::Finalize()
{
    // With a style set, the record is the style's own; releasing it here would leave the style
    // pointing at a freed record.
    if (m_SourceStyle.Get() == nullptr)
        Cleanup();
}

void RectOffset::Init()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.RectOffset::Init()"};
    icall(this);
}

void RectOffset::Cleanup()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.RectOffset::Cleanup()"};
    icall(this);
}

int32_t RectOffset::get_left()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.RectOffset::get_left()"};
    return icall(this);
}

void RectOffset::set_left(int32_t value)
{
    // The name lists only the declared argument, while the function type starts with the object
    // itself and so has one parameter more.
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.RectOffset::set_left(System.Int32)"};
    icall(this, value);
}

int32_t RectOffset::get_right()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.RectOffset::get_right()"};
    return icall(this);
}

void RectOffset::set_right(int32_t value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.RectOffset::set_right(System.Int32)"};
    icall(this, value);
}

int32_t RectOffset::get_top()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.RectOffset::get_top()"};
    return icall(this);
}

void RectOffset::set_top(int32_t value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.RectOffset::set_top(System.Int32)"};
    icall(this, value);
}

int32_t RectOffset::get_bottom()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.RectOffset::get_bottom()"};
    return icall(this);
}

void RectOffset::set_bottom(int32_t value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.RectOffset::set_bottom(System.Int32)"};
    icall(this, value);
}

int32_t RectOffset::get_horizontal()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.RectOffset::get_horizontal()"};
    return icall(this);
}

int32_t RectOffset::get_vertical()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.RectOffset::get_vertical()"};
    return icall(this);
}

Rect RectOffset::Remove(Rect rect)
{
    // Rectangles cross by address: the const one is the input, the other receives the answer.
    // result starts as all zeros and is returned by value.
    static InternalCall<void(brisol::Object*, const Rect*, Rect*)> icall{
        "OrvexEngine.RectOffset::INTERNAL_CALL_Remove(OrvexEngine.RectOffset,OrvexEngine.Rect&,OrvexEngine."
        "Rect&)"};
    Rect result{};
    icall(this, &rect, &result);
    return result;
}

brisol::Ref<brisol::String> RectOffset::ToString()
{
    // Each margin is a separate internal call. Margins 1, 2, 3 and 4 read "RectOffset(left 1,
    // right 2, top 3, bottom 4)".
    const std::string text = "RectOffset(left " + IntegerText(get_left()) + ", right " +
                             IntegerText(get_right()) + ", top " + IntegerText(get_top()) + ", bottom " +
                             IntegerText(get_bottom()) + ")";
    return brisol::NewStringFromUTF8(text.c_str());
}

} // namespace OrvexEngine
