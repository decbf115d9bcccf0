/*
 * Builds content objects and keeps four shared ones, which the static constructor makes once. Temp
 * fills a shared object in place and returns it, so GUILayout can wrap a string for one control
 * without allocating new content. The static entry points make sure the static constructor has run
 * before they touch a shared object.
 */
#include "scriptapi/GUIContent.h"

#include "platform/brisol/ClassStatics.h"

namespace OrvexEngine
{

namespace
{
brisol::ClassStatic<Ref<GUIContent>> s_TempText;
brisol::ClassStatic<Ref<GUIContent>> s_TempImage;
brisol::ClassStatic<Ref<GUIContent>> s_TempTextImage;
brisol::ClassStatic<Ref<GUIContent>> s_None;

Ref<brisol::String> EmptyString()
{
    return brisol::NewStringFromUTF8("");
}
} // namespace

BRISOL_REGISTER(GUIContent, "OrvexEngine", "OrvexEngine")
void GUIContent::Bind(brisol::ClassBuilder<GUIContent>& c)
{
    // Native code reads these three in this order.
    c.Field("text", &GUIContent::m_Text);
    c.Field("image", &GUIContent::m_Image);
    c.Field("tooltip", &GUIContent::m_Tooltip);
    c.StaticConstructor(&GUIContent::StaticConstructor);
    c.Method<&GUIContent::get_text>("get_text");
    c.Method<&GUIContent::set_text>("set_text");
    c.Method<&GUIContent::get_image>("get_image");
    c.Method<&GUIContent::set_image>("set_image");
    c.Method<&GUIContent::get_tooltip>("get_tooltip");
    c.Method<&GUIContent::set_tooltip>("set_tooltip");
    c.Method<&GUIContent::get_none>("get_none");
    // Both overloads register under one name, so the casts pick which function each line means.
    c.Method<static_cast<Ref<GUIContent> (*)(Ref<brisol::String>)>(&GUIContent::Temp)>("Temp");
    c.Method<static_cast<Ref<GUIContent> (*)(Ref<Texture>)>(&GUIContent::Temp)>("Temp");
    c.Method<&GUIContent::ClearTemps>("ClearTemps");
}

void GUIContent::StaticConstructor()
{
    s_TempText = brisol::New<GUIContent>();
    s_TempImage = brisol::New<GUIContent>();
    s_TempTextImage = brisol::New<GUIContent>();
    s_None = brisol::New<GUIContent>(EmptyString());
}

void GUIContent::ctor()
{
    m_Text = EmptyString();
    m_Tooltip = EmptyString();
}

void GUIContent::ctor(Ref<brisol::String> text)
{
    ctor();
    // A null text is stored as it is and replaces the empty string that ctor() set.
    m_Text = std::move(text);
}

void GUIContent::ctor(Ref<GUIContent> other)
{
    ctor();
    if (other.IsNull())
        brisol::RaiseNullReference();
    // The copy is shallow: both contents refer to the same strings and texture.
    m_Text = other->m_Text;
    m_Image = other->m_Image;
    m_Tooltip = other->m_Tooltip;
}

Ref<GUIContent> GUIContent::get_none()
{
    StaticClass()->EnsureStaticInitialized();
    return *s_None;
}

Ref<GUIContent> GUIContent::Temp(Ref<brisol::String> text)
{
    StaticClass()->EnsureStaticInitialized();
    Ref<GUIContent> temporary = *s_TempText;
    // The earlier caller's object is overwritten: after Temp("a") and then Temp("b"), both
    // returned refs read "b". Resetting the tooltip keeps one left by the previous use from
    // reaching the next control.
    temporary->m_Text = std::move(text);
    temporary->m_Tooltip = EmptyString();
    return temporary;
}

Ref<GUIContent> GUIContent::Temp(Ref<Texture> image)
{
    StaticClass()->EnsureStaticInitialized();
    Ref<GUIContent> temporary = *s_TempImage;
    temporary->m_Image = std::move(image);
    temporary->m_Tooltip = EmptyString();
    return temporary;
}

void GUIContent::ClearTemps()
{
    // The temporaries are dereferenced right below, so they have to exist even if no Temp call
    // came first.
    StaticClass()->EnsureStaticInitialized();
    (*s_TempText)->m_Text = nullptr;
    (*s_TempText)->m_Tooltip = EmptyString();
    (*s_TempImage)->m_Image = nullptr;
    (*s_TempImage)->m_Tooltip = EmptyString();
    (*s_TempTextImage)->m_Text = nullptr;
    (*s_TempTextImage)->m_Image = nullptr;
}

} // namespace OrvexEngine
