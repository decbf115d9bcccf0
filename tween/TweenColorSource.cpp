/*
 * Reads and writes an object's colour through one fixed search order over its components. Both
 * functions must test the components in the same order, or a colour read from one could be written
 * back to another. The colour-from tweens depend on this: they read the current colour, write a
 * start colour and then tween back to the first.
 */
#include "tween/TweenColorSource.h"

#include "scriptapi/GUIText.h"
#include "scriptapi/GUITexture.h"
#include "scriptapi/Light.h"
#include "scriptapi/Material.h"
#include "scriptapi/Renderer.h"

namespace Tween
{

using brisol::Ref;

OrvexEngine::Color ReadObjectColor(OrvexEngine::GameObject& object)
{
    if (Ref<OrvexEngine::GUITexture> texture = object.GetComponent<OrvexEngine::GUITexture>(); texture)
        return texture->get_color();
    if (Ref<OrvexEngine::GUIText> text = object.GetComponent<OrvexEngine::GUIText>(); text)
        return text->get_material()->get_color();
    if (Ref<OrvexEngine::Renderer> renderer = object.GetComponent<OrvexEngine::Renderer>(); renderer)
        return renderer->get_material()->get_color();
    if (Ref<OrvexEngine::Light> light = object.GetComponent<OrvexEngine::Light>(); light)
        return light->get_color();
    // A caller cannot tell this fallback from a component that really holds transparent black.
    return OrvexEngine::Color(0.0f, 0.0f, 0.0f, 0.0f);
}

void WriteObjectColor(OrvexEngine::GameObject& object, OrvexEngine::Color color)
{
    // The else-if chain writes one component at most, so an object with both a renderer and a
    // light changes only its renderer.
    if (Ref<OrvexEngine::GUITexture> texture = object.GetComponent<OrvexEngine::GUITexture>(); texture)
        texture->set_color(color);
    else if (Ref<OrvexEngine::GUIText> text = object.GetComponent<OrvexEngine::GUIText>(); text)
        text->get_material()->set_color(color);
    else if (Ref<OrvexEngine::Renderer> renderer = object.GetComponent<OrvexEngine::Renderer>(); renderer)
        renderer->get_material()->set_color(color);
    else if (Ref<OrvexEngine::Light> light = object.GetComponent<OrvexEngine::Light>(); light)
        light->set_color(color);
}

} // namespace Tween
