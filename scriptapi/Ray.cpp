/*
 * Registers the ray and the trigger-query enum with the script runtime and builds the ray's text.
 * Origin and direction each format themselves, and ToString joins the two pieces.
 */
#include "scriptapi/Ray.h"

#include "scriptapi/ValueText.h"

BRISOL_REGISTER_ENUM(OrvexEngine::QueryTriggerInteraction, "OrvexEngine", "OrvexEngine", "QueryTriggerInteraction")
{
    c.Value("UseGlobal", OrvexEngine::QueryTriggerInteraction::UseGlobal);
    c.Value("Ignore", OrvexEngine::QueryTriggerInteraction::Ignore);
    c.Value("Collide", OrvexEngine::QueryTriggerInteraction::Collide);
}

namespace OrvexEngine
{

BRISOL_REGISTER(Ray, "OrvexEngine", "OrvexEngine")
void Ray::Bind(brisol::ClassBuilder<Ray>& c)
{
    c.Field("m_Origin", &Ray::m_Origin);
    c.Field("m_Direction", &Ray::m_Direction);
    c.Method<&Ray::get_origin>("get_origin");
    c.Method<&Ray::get_direction>("get_direction");
    c.Method<&Ray::GetPoint>("GetPoint");
    c.Method<&Ray::ToString>("ToString");
}

brisol::Ref<brisol::String> Ray::ToString() const
{
    // Both temporary script strings live until the end of this statement, long enough for the
    // concatenation to copy their text into the std::string.
    const std::string text = "Ray(origin " + m_Origin.ToString()->ToUTF8() + ", direction " +
                             m_Direction.ToString()->ToUTF8() + ")";
    return brisol::NewStringFromUTF8(text.c_str());
}

} // namespace OrvexEngine
