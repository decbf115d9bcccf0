#pragma once

// A flip-book on a sprite: steps the sprite through the atlas entries whose
// names start with a prefix, in sorted order, at most one frame per engine
// frame, the rest of the elapsed time carried over. A non-looping animation
// stops on its last frame until restarted.

#include "platform/brisol/List.h"
#include "platform/brisol/String.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UISprite.h"

#include <cstdint>

namespace Toolkit
{

class UISpriteAnimation : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UISpriteAnimation, OrvexEngine::MonoBehaviour)

public:
    using NameList = brisol::List<brisol::Ref<brisol::String>>;

    void ctor();

    int32_t get_frames() const { return spriteNames->get_Count(); }
    int32_t get_framesPerSecond() const { return framesPerSecond; }
    void set_framesPerSecond(int32_t value) { framesPerSecond = value; }
    brisol::Ref<brisol::String> get_namePrefix() const { return namePrefix; }
    void set_namePrefix(brisol::Ref<brisol::String> value);
    bool get_loop() const { return loop; }
    void set_loop(bool value) { loop = value; }
    bool get_isPlaying() const { return active; }

    void Start();
    void Update();
    void RebuildSpriteList();
    void Restart();

    int32_t framesPerSecond;
    brisol::Ref<brisol::String> namePrefix;
    bool loop;
    brisol::Ref<UISprite> sprite;
    float delta;
    int32_t frameIndex;
    bool active;
    brisol::Ref<NameList> spriteNames;
};

} // namespace Toolkit
