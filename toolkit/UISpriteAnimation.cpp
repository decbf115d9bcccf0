/*
 * Collects matching atlas names into a sorted list and, in play mode, steps the sprite through it
 * by elapsed time. Start and a changed prefix refill the list; after a change of atlas
 * RebuildSpriteList has to be called again. With fewer than two names Update does nothing.
 */
#include "toolkit/UISpriteAnimation.h"

#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Application.h"
#include "scriptapi/Time.h"

namespace Toolkit
{

using brisol::Ref;
using brisol::String;

BRISOL_REGISTER(UISpriteAnimation, "Bilm", "")
void UISpriteAnimation::Bind(brisol::ClassBuilder<UISpriteAnimation>& c)
{
    c.Field("framesPerSecond", &UISpriteAnimation::framesPerSecond);
    c.Field("namePrefix", &UISpriteAnimation::namePrefix);
    c.Field("loop", &UISpriteAnimation::loop);
    c.Field("sprite", &UISpriteAnimation::sprite);
    c.Field("delta", &UISpriteAnimation::delta);
    c.Field("frameIndex", &UISpriteAnimation::frameIndex);
    c.Field("active", &UISpriteAnimation::active);
    c.Field("spriteNames", &UISpriteAnimation::spriteNames);
    c.Method<&UISpriteAnimation::Start>("Start");
    c.Method<&UISpriteAnimation::Update>("Update");
}

void UISpriteAnimation::ctor()
{
    framesPerSecond = 30;
    namePrefix = brisol::NewStringFromUTF8("");
    loop = true;
    active = true;
    spriteNames = brisol::New<NameList>();
}

void UISpriteAnimation::set_namePrefix(Ref<String> value)
{
    if (brisol::CompareOrdinal(namePrefix.Get(), value.Get()) == 0)
        return;
    namePrefix = std::move(value);
    RebuildSpriteList();
}

void UISpriteAnimation::Start()
{
    RebuildSpriteList();
}

void UISpriteAnimation::RebuildSpriteList()
{
    if (!sprite)
        sprite = GetComponent<UISprite>();
    // Cleared before the check, so a missing sprite or atlas leaves an empty list and Update
    // idles.
    spriteNames->Clear();
    if (!sprite || !sprite->get_atlas())
        return;
    Ref<UIAtlas::SpriteList> entries = sprite->get_atlas()->get_spriteList();
    const bool everyEntry = brisol::IsNullOrEmpty(namePrefix.Get());
    for (int32_t index = 0; index < entries->get_Count(); ++index)
    {
        Ref<String> name = entries->get_Item(index)->name;
        if (everyEntry || (name && brisol::StartsWith(name.Get(), namePrefix.Get())))
            spriteNames->Add(name);
    }
    // Text order, not number order: run10 comes before run2 unless the numbers have leading zeros.
    spriteNames->Sort();
}

void UISpriteAnimation::Restart()
{
    active = true;
    frameIndex = 0;
}

void UISpriteAnimation::Update()
{
    if (!active || spriteNames->get_Count() < 2 || !OrvexEngine::Application::get_isPlaying() ||
        framesPerSecond < 1)
        return;
    delta += OrvexEngine::Time::get_deltaTime();
    const float rate = 1.0f / static_cast<float>(framesPerSecond);
    if (!(delta > rate))
        return;
    // Keeps the remainder: at 30 frames per second a delta of 0.05 leaves about 0.017 for the next
    // frame.
    delta = rate > 0.0f ? delta - rate : 0.0f;
    if (++frameIndex >= spriteNames->get_Count())
    {
        frameIndex = 0;
        // Without looping this ends playback, and the check below then leaves the last frame on
        // the sprite although the index is back at 0.
        active = loop;
    }
    if (active)
    {
        sprite->set_spriteName(spriteNames->get_Item(frameIndex));
        // Frames may differ in size, so the transform is fitted again to each one.
        sprite->SnapToPixels();
    }
}

} // namespace Toolkit
