#pragma once

// The toolkit's static helpers: the UI sound volume kept in the player
// preferences, colour markup in texts ([RRGGBB] pushes a colour, [-] pops
// one), game-object helpers (children, destroying, activation, layers,
// broadcasts, hierarchy paths) and rounding to whole units.

#include "platform/brisol/String.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/AudioListener.h"
#include "scriptapi/AudioSource.h"
#include "scriptapi/Camera.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Color.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Object.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"
#include "scriptapi/WWW.h"
#include "toolkit/GrowableList.h"
#include "toolkit/UIWidget.h"

#include <cstdint>

namespace Toolkit
{

class UIAtlas;
class UISprite;

struct UITools
{
    static float get_soundVolume();
    static void set_soundVolume(float value);
    static brisol::Ref<OrvexEngine::AudioSource> PlaySound(brisol::Ref<OrvexEngine::AudioClip> clip);
    static brisol::Ref<OrvexEngine::AudioSource> PlaySound(brisol::Ref<OrvexEngine::AudioClip> clip, float volume);
    // Once, on the source beside the scene's listener (made on a camera when
    // the scene has none), at the volume scaled by the UI sound volume;
    // none without a clip, when too quiet to hear or without a listener.
    static brisol::Ref<OrvexEngine::AudioSource> PlaySound(brisol::Ref<OrvexEngine::AudioClip> clip, float volume,
                                                           float pitch);

    static int32_t HexToDecimal(char16_t character);
    // Red, green and blue from the digit pairs at `offset`; alpha 1.
    static OrvexEngine::Color ParseColor(const brisol::String* text, int32_t offset);
    // Six upper-case hexadecimal digits RRGGBB.
    static brisol::Ref<brisol::String> EncodeColor(OrvexEngine::Color color);
    // The length of the markup sequence at `index` (a '['), 0 when there is
    // none. With a stack, a colour sequence is checked by its round trip and
    // pushed with the stack's alpha, and [-] pops all but the first colour.
    static int32_t ParseSymbol(const brisol::String* text, int32_t index,
                               GrowableList<OrvexEngine::Color>* colors);
    // What printing takes as markup at `index`: the length ParseSymbol
    // answers with a stack, leaving every stack alone. Measuring and
    // wrapping skip the same sequences printing does.
    static int32_t MarkupLength(const brisol::String* text, int32_t index);
    // The text with escaped line breaks made real and every markup sequence
    // removed; null stays null.
    static brisol::Ref<brisol::String> StripSymbols(const brisol::String* text);

    // `max` included.
    static int32_t RandomRange(int32_t min, int32_t max);
    static brisol::Ref<brisol::String> GetHierarchy(brisol::Ref<OrvexEngine::GameObject> gameObject);
    // A transform counts as its own child.
    static bool IsChild(brisol::Ref<OrvexEngine::Transform> parent,
                        brisol::Ref<OrvexEngine::Transform> child);

    static brisol::Ref<OrvexEngine::GameObject> AddChild(brisol::Ref<OrvexEngine::GameObject> parent);
    static brisol::Ref<OrvexEngine::GameObject> AddChild(brisol::Ref<OrvexEngine::GameObject> parent,
                                                         brisol::Ref<OrvexEngine::GameObject> prefab);

    static void Destroy(brisol::Ref<OrvexEngine::Object> object);
    static void DestroyImmediate(brisol::Ref<OrvexEngine::Object> object);
    static void Broadcast(brisol::Ref<brisol::String> message);
    static void Broadcast(brisol::Ref<brisol::String> message, brisol::Ref<brisol::Object> argument);

    // Activation walks the hierarchy: parents first when activating,
    // children first when deactivating.
    static void SetActive(brisol::Ref<OrvexEngine::GameObject> gameObject, bool state);
    static void Activate(brisol::Ref<OrvexEngine::Transform> transform);
    static void Deactivate(brisol::Ref<OrvexEngine::Transform> transform);
    static void SetActiveSelf(brisol::Ref<OrvexEngine::GameObject> gameObject, bool state);
    static bool GetActive(brisol::Ref<OrvexEngine::GameObject> gameObject);
    static void SetLayer(brisol::Ref<OrvexEngine::GameObject> gameObject, int32_t layer);

    // The first active camera whose culling mask has the layer's bit.
    static brisol::Ref<OrvexEngine::Camera> FindCameraForLayer(int32_t layer);

    static OrvexEngine::Vector3 Round(OrvexEngine::Vector3 value);
    static bool get_fileAccess();

    // A web request for the address; none (and the error logged) when
    // starting it fails.
    static brisol::Ref<OrvexEngine::WWW> OpenURL(brisol::Ref<brisol::String> url);

    // One more than the largest depth of the active widgets on the object
    // and below it; 0 without any.
    static int32_t CalculateNextDepth(brisol::Ref<OrvexEngine::GameObject> gameObject);
    // A widget snaps itself; any other object has its local position and
    // scale rounded, and so on down its children.
    static void MakePixelPerfect(brisol::Ref<OrvexEngine::Transform> transform);
    // A trigger box around the widgets below the object, set in front of
    // them by a quarter unit per depth step.
    static brisol::Ref<OrvexEngine::BoxCollider> AddWidgetCollider(brisol::Ref<OrvexEngine::GameObject> gameObject);
    // A sliced sprite for an entry with borders, a basic sprite otherwise,
    // as the next widget below the object.
    static brisol::Ref<UISprite> AddSprite(brisol::Ref<OrvexEngine::GameObject> gameObject,
                                           brisol::Ref<UIAtlas> atlas, brisol::Ref<brisol::String> name);

    // The nearest component of a type on the object or its ancestors.
    template <typename T>
    static brisol::Ref<T> FindInParents(brisol::Ref<OrvexEngine::GameObject> gameObject)
    {
        if (!gameObject)
            return nullptr;
        for (brisol::Ref<OrvexEngine::Transform> at = gameObject->get_transform(); at; at = at->get_parent())
        {
            if (brisol::Ref<T> found = at->GetComponent<T>())
                return found;
        }
        return nullptr;
    }

    // The type's name without the toolkit's or the engine's prefix.
    static brisol::Ref<brisol::String> GetTypeName(brisol::Ref<brisol::Type> type);
    // A new child of the parent, named after T, carrying a new T.
    template <typename T>
    static brisol::Ref<T> AddNamedChild(brisol::Ref<OrvexEngine::GameObject> parent)
    {
        brisol::Ref<OrvexEngine::GameObject> child = AddChild(parent);
        child->set_name(GetTypeName(brisol::Ref<brisol::Type>(OrvexEngine::TypeObjectOf<T>())));
        return child->AddComponent<T>();
    }
    // The next widget below the parent: the next depth, local scale
    // (100, 100, 1) and the parent's layer.
    template <typename T>
    static brisol::Ref<T> AddWidget(brisol::Ref<OrvexEngine::GameObject> parent)
    {
        const int32_t depth = CalculateNextDepth(parent);
        brisol::Ref<T> widget = AddNamedChild<T>(parent);
        widget->set_depth(depth);
        brisol::Ref<OrvexEngine::Transform> transform = widget->get_transform();
        transform->set_localPosition(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
        transform->set_localRotation(OrvexEngine::Quaternion::identity);
        transform->set_localScale(OrvexEngine::Vector3(100.0f, 100.0f, 1.0f));
        widget->get_gameObject()->set_layer(parent->get_layer());
        return widget;
    }
};

} // namespace Toolkit
