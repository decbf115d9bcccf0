/*
 * Implements the toolkit's shared static helpers over the engine's objects. The sound volume and
 * the listener are cached in class statics, which PlaySound reads and fills on first use. Colour
 * markup has a single recogniser, SymbolAt; ParseSymbol, MarkupLength and StripSymbols differ in
 * whether they ask it to check the digits and in what they do with the colour. The hierarchy
 * helpers recurse through transforms and expect a valid object unless they test for null
 * themselves.
 */
#include "toolkit/UITools.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Application.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Random.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIMath.h"

#include <cstdio>
#include <string>

namespace Toolkit
{

using brisol::Ref;
using brisol::String;
using OrvexEngine::Color;
using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

namespace
{

// Tells whether the cached volume came from the preferences or a setter; until then the 1.0 beside
// it is only a starting value.
brisol::ClassStatic<bool> s_SoundVolumeLoaded(false);
brisol::ClassStatic<float> s_SoundVolumeCache(1.0f);
brisol::ClassStatic<Ref<OrvexEngine::AudioListener>> s_AudioListener;

Ref<String> Text(const char* utf8)
{
    return brisol::NewStringFromUTF8(utf8);
}

char16_t UpperHexDigit(char16_t c)
{
    // EncodeColor writes upper-case digits, so SymbolAt lifts lower-case letters with this before
    // comparing. Other characters pass unchanged.
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

void ResetLocal(const Ref<Transform>& transform)
{
    transform->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
    transform->set_localRotation(OrvexEngine::Quaternion::identity);
    transform->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
}

} // namespace

float UITools::get_soundVolume()
{
    // Only the first call reads the preferences, with 1 as the default; later calls answer from
    // the cache.
    if (!*s_SoundVolumeLoaded)
    {
        *s_SoundVolumeLoaded = true;
        *s_SoundVolumeCache = OrvexEngine::PlayerPrefs::GetFloat(Text(Literals::kSoundVolumeKey), 1.0f);
    }
    return *s_SoundVolumeCache;
}

// A changed value also marks the cache as loaded, so a later get_soundVolume keeps it instead of
// reading the preference over it.
void UITools::set_soundVolume(float value)
{
    if (*s_SoundVolumeCache == value)
        return;
    *s_SoundVolumeLoaded = true;
    *s_SoundVolumeCache = value;
    OrvexEngine::PlayerPrefs::SetFloat(Text(Literals::kSoundVolumeKey), value);
}

Ref<OrvexEngine::AudioSource> UITools::PlaySound(Ref<OrvexEngine::AudioClip> clip)
{
    return PlaySound(clip, 1.0f, 1.0f);
}

Ref<OrvexEngine::AudioSource> UITools::PlaySound(Ref<OrvexEngine::AudioClip> clip, float volume)
{
    return PlaySound(clip, volume, 1.0f);
}

namespace
{

// The scene's listener, or one added to the main (or else any) camera.
Ref<OrvexEngine::AudioListener> FindOrAddListener()
{
    using OrvexEngine::Camera;
    if (Ref<OrvexEngine::AudioListener> listener = OrvexEngine::Object::FindObjectOfType<OrvexEngine::AudioListener>())
        return listener;
    Ref<Camera> camera = Camera::get_main();
    if (!camera)
        camera = OrvexEngine::Object::FindObjectOfType<Camera>();
    // With no camera to carry a listener the answer is null, and PlaySound then plays nothing.
    if (!camera)
        return nullptr;
    return camera->get_gameObject()->AddComponent<OrvexEngine::AudioListener>();
}

} // namespace

Ref<OrvexEngine::AudioSource> UITools::PlaySound(Ref<OrvexEngine::AudioClip> clip, float volume, float pitch)
{
    volume *= get_soundVolume();
    // Tested after scaling: a volume of 0.5 at a sound volume of 0.01 gives 0.005 and is dropped.
    // Written as a negated comparison, the test also turns away NaN.
    if (!clip || !(volume > 0.01f))
        return nullptr;
    // The search runs only while the cached reference tests false, so a scene that had neither
    // listener nor camera is tried again at the next sound.
    if (!*s_AudioListener)
        *s_AudioListener = FindOrAddListener();
    if (!*s_AudioListener)
        return nullptr;
    Ref<GameObject> owner = (*s_AudioListener)->get_gameObject();
    // An AudioSource already on the listener's object is reused, so the pitch and priority set
    // below stay on it after this sound.
    Ref<OrvexEngine::AudioSource> source = owner->GetComponent<OrvexEngine::AudioSource>();
    if (!source)
        source = owner->AddComponent<OrvexEngine::AudioSource>();
    source->set_pitch(pitch);
    source->set_priority(255);
    source->PlayOneShot(clip, volume);
    return source;
}

int32_t UITools::HexToDecimal(char16_t character)
{
    return UIMath::HexDigitValue(character);
}

// Reads six characters from `offset` without checking the length, so the caller must know they
// exist; SymbolAt does so by first finding the closing bracket behind them.
Color UITools::ParseColor(const String* text, int32_t offset)
{
    const char16_t* chars = text->GetChars();
    const auto pair = [&](int32_t at)
    {
        // The first digit is the high half of the byte: "80" is 8 * 16 + 0 = 128, and 128 / 255 is
        // about 0.502.
        return static_cast<float>((HexToDecimal(chars[at]) << 4) | HexToDecimal(chars[at + 1])) *
               (1.0f / 255.0f);
    };
    return Color(pair(offset), pair(offset + 2), pair(offset + 4), 1.0f);
}

Ref<String> UITools::EncodeColor(Color color)
{
    // Shifting out the lowest byte leaves 24 bits, so the number never needs more than six digits
    // and fits the buffer with its terminator.
    const uint32_t rgb = static_cast<uint32_t>(UIMath::ColorToInt(color)) >> 8;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06X", rgb);
    return Text(digits);
}

namespace
{

// The length of the sequence at `index` (a '['), 0 when there is none:
// [-] is 3; [RRGGBB] is 8, and only with `checked` must its digits survive
// the round trip through a colour, which then lands in `parsed`.
int32_t SymbolAt(const String* text, int32_t index, bool checked, Color* parsed)
{
    const int32_t length = text->GetLength();
    const char16_t* chars = text->GetChars();
    // The shortest sequence takes three characters, so a bracket with fewer than two characters
    // after it is plain text.
    if (index + 2 >= length)
        return 0;
    // A dash settles the matter: either the bracket closes right behind it or there is no
    // sequence, since a dash cannot be a colour digit.
    if (chars[index + 1] == u'-')
        return chars[index + 2] == u']' ? 3 : 0;
    if (index + 7 >= length || chars[index + 7] != u']')
        return 0;
    // Unchecked, any six characters between the brackets count, so "[abcxyz]" is 8 long here but 0
    // when checked.
    if (!checked)
        return 8;
    // The encoded text holds only 0-9 and A-F, so a character that is no hexadecimal digit cannot
    // match its place and the sequence is refused. `parsed` is written only on success.
    const Color color = UITools::ParseColor(text, index + 1);
    const Ref<String> encoded = UITools::EncodeColor(color);
    for (int32_t digit = 0; digit < 6; ++digit)
        if (encoded->GetChars()[digit] != UpperHexDigit(chars[index + 1 + digit]))
            return 0;
    *parsed = color;
    return 8;
}

} // namespace

int32_t UITools::ParseSymbol(const String* text, int32_t index, GrowableList<Color>* colors)
{
    Color color;
    const int32_t symbol = SymbolAt(text, index, colors != nullptr, &color);
    // Without a stack only the length matters, and the colour was never parsed.
    if (colors == nullptr || symbol == 0)
        return symbol;
    if (symbol == 3)
    {
        // The first colour stays as the base for the text. A surplus [-] pops nothing but still
        // returns 3, so it is skipped and not printed.
        if (colors->count > 1)
            colors->RemoveAt(colors->count - 1);
        return symbol;
    }
    // ParseColor answers alpha 1; taking the alpha on top of the stack lets a faded text keep its
    // fade through colour changes.
    if (colors->count > 0)
        color.a = colors->get_Item(colors->count - 1).a;
    colors->Add(color);
    return symbol;
}

int32_t UITools::MarkupLength(const String* text, int32_t index)
{
    Color unused;
    // Asks for the checked form, as ParseSymbol does with a stack, and throws the colour away.
    return SymbolAt(text, index, true, &unused);
}

Ref<String> UITools::StripSymbols(const String* text)
{
    if (text == nullptr)
        return nullptr;
    // The two-character escape shrinks to one character, so the length and the characters must be
    // taken from the replaced text.
    Ref<String> unescaped = brisol::Replace(text, brisol::NewString(Literals::kLineBreakEscape, 2).Get(),
                                            brisol::NewString(Literals::kLineBreakText, 1).Get());
    // A sequence is recognised by the characters from its bracket on, so
    // what was removed before it never matters: one pass over the text.
    const char16_t* chars = unescaped->GetChars();
    const int32_t length = unescaped->GetLength();
    std::u16string result;
    result.reserve(static_cast<size_t>(length));
    for (int32_t position = 0; position < length;)
    {
        // Passing no stack selects the unchecked form. A bracket that starts no sequence gives 0
        // and is copied like any other character.
        const int32_t symbol = chars[position] == u'[' ? ParseSymbol(unescaped.Get(), position, nullptr) : 0;
        if (symbol > 0)
        {
            position += symbol;
            continue;
        }
        result.push_back(chars[position]);
        ++position;
    }
    return brisol::NewString(result.data(), result.size());
}

int32_t UITools::RandomRange(int32_t min, int32_t max)
{
    // Equal bounds return at once without drawing a random number.
    if (min == max)
        return min;
    // The upper bound given to Range is one past `max`, so 1 and 3 become Range(1, 4) and 3 can be
    // drawn.
    return OrvexEngine::Random::Range(min, max + 1);
}

Ref<String> UITools::GetHierarchy(Ref<GameObject> gameObject)
{
    std::string path = gameObject->get_name()->ToUTF8();
    // Walks up and puts each ancestor's name in front, so the path reads from the root down to the
    // object.
    for (Ref<Transform> parent = gameObject->get_transform()->get_parent(); parent;
         parent = parent->get_parent())
        path = parent->get_name()->ToUTF8() + Literals::kHierarchySeparator + path;
    const std::string quoted = std::string(Literals::kHierarchyQuote) + path + Literals::kHierarchyQuote;
    return Text(quoted.c_str());
}

bool UITools::IsChild(Ref<Transform> parent, Ref<Transform> child)
{
    if (!parent || !child)
        return false;
    for (Ref<Transform> walk = child; walk; walk = walk->get_parent())
        if (walk == parent)
            return true;
    return false;
}

Ref<GameObject> UITools::AddChild(Ref<GameObject> parent)
{
    Ref<GameObject> child = brisol::New<GameObject>();
    if (parent)
    {
        Ref<Transform> transform = child->get_transform();
        transform->set_parent(parent->get_transform());
        // Reset after parenting, because local values are relative to the parent. Without a parent
        // the new object is left as created.
        ResetLocal(transform);
        child->set_layer(parent->get_layer());
    }
    return child;
}

Ref<GameObject> UITools::AddChild(Ref<GameObject> parent, Ref<GameObject> prefab)
{
    Ref<GameObject> child = OrvexEngine::Object::Instantiate(prefab);
    if (child && parent)
    {
        Ref<Transform> transform = child->get_transform();
        transform->set_parent(parent->get_transform());
        ResetLocal(transform);
        // Only the top object of the copy takes the parent's layer; its children keep theirs.
        // SetLayer is the helper that goes down the whole hierarchy.
        child->set_layer(parent->get_layer());
    }
    return child;
}

void UITools::Destroy(Ref<OrvexEngine::Object> object)
{
    // Null is accepted, so callers such as UITexture::OnDestroy can pass a reference that may
    // never have been filled.
    if (!object)
        return;
    if (OrvexEngine::Application::get_isPlaying())
        OrvexEngine::Object::Destroy(object);
    else
        OrvexEngine::Object::DestroyImmediate(object);
}

void UITools::DestroyImmediate(Ref<OrvexEngine::Object> object)
{
    // The player is never the editor: the normal destroy.
    if (object)
        OrvexEngine::Object::Destroy(object);
}

void UITools::Broadcast(Ref<String> message)
{
    Broadcast(std::move(message), nullptr);
}

void UITools::Broadcast(Ref<String> message, Ref<brisol::Object> argument)
{
    Ref<brisol::Array> found = OrvexEngine::Object::FindObjectsOfType<GameObject>();
    for (size_t index = 0; !found.IsNull() && index < found->GetLength(); ++index)
    {
        Ref<GameObject> target = brisol::Ref<GameObject>::FromObject(found->GetObject(index).Get());
        // The message goes to whatever objects were found, and no receiver is required because
        // many will not handle it.
        if (target)
            target->SendMessage(message, argument, OrvexEngine::SendMessageOptions::DontRequireReceiver);
    }
}

void UITools::SetActive(Ref<GameObject> gameObject, bool state)
{
    if (state)
        Activate(gameObject->get_transform());
    else
        Deactivate(gameObject->get_transform());
}

void UITools::Activate(Ref<Transform> transform)
{
    transform->get_gameObject()->SetActive(true);
    // The count is read once, after the object itself is active; children added during the walk
    // are not visited.
    const int32_t children = transform->get_childCount();
    for (int32_t index = 0; index < children; ++index)
        Activate(transform->GetChild(index));
}

void UITools::Deactivate(Ref<Transform> transform)
{
    const int32_t children = transform->get_childCount();
    for (int32_t index = 0; index < children; ++index)
        Deactivate(transform->GetChild(index));
    transform->get_gameObject()->SetActive(false);
}

// Changes this object alone, where SetActive also sets the flag on its descendants.
void UITools::SetActiveSelf(Ref<GameObject> gameObject, bool state)
{
    gameObject->SetActive(state);
}

bool UITools::GetActive(Ref<GameObject> gameObject)
{
    // Null counts as inactive. The object's own flag is read, so the state of its parents plays no
    // part.
    return gameObject && gameObject->get_activeSelf();
}

void UITools::SetLayer(Ref<GameObject> gameObject, int32_t layer)
{
    gameObject->set_layer(layer);
    Ref<Transform> transform = gameObject->get_transform();
    const int32_t children = transform->get_childCount();
    for (int32_t index = 0; index < children; ++index)
        SetLayer(transform->GetChild(index)->get_gameObject(), layer);
}

Ref<OrvexEngine::Camera> UITools::FindCameraForLayer(int32_t layer)
{
    // The remainder keeps the shift below 32, where a larger one would be undefined: layer 35
    // tests bit 3.
    const uint32_t bit = 1u << (static_cast<uint32_t>(layer) % 32u);
    Ref<brisol::Array> cameras = OrvexEngine::Object::FindObjectsOfType<OrvexEngine::Camera>();
    for (size_t index = 0; !cameras.IsNull() && index < cameras->GetLength(); ++index)
    {
        Ref<OrvexEngine::Camera> camera =
            Ref<OrvexEngine::Camera>::FromObject(cameras->GetObject(index).Get());
        if (camera && camera->get_enabled() && GetActive(camera->get_gameObject()) &&
            (static_cast<uint32_t>(camera->get_cullingMask()) & bit) != 0)
            return camera;
    }
    return nullptr;
}

Vector3 UITools::Round(Vector3 value)
{
    using OrvexEngine::Mathf;
    return Vector3(Mathf::Round(value.x), Mathf::Round(value.y), Mathf::Round(value.z));
}

bool UITools::get_fileAccess()
{
    const int32_t platform = OrvexEngine::Application::get_platform();
    // Two platform numbers refuse file access; any other allows it.
    return platform != 3 && platform != 5;
}

} // namespace Toolkit
