#pragma once

// SpriteScaleNormalizer: a sprite whose scale was set to its shown size is
// split in two at start, so it stretches along one axis only: a new pivot
// parent takes the uniform part of the scale and the sprite keeps a scale
// in atlas pixels. The shown size stays. Only the default UI layout is
// authored this way; under another layout the sprite is left alone.

#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UISprite.h"

namespace Game
{
using brisol::Ref;

class SpriteScaleNormalizer : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(SpriteScaleNormalizer, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
    void Awake();
    void Start();

    Ref<Toolkit::UISprite> Sprite;
    OrvexEngine::Vector3 StartLocalPosition;
    // Local scale over the sprite's atlas size, per axis.
    float RatioX;
    float RatioY;
    Ref<OrvexEngine::GameObject> Pivot;
};
} // namespace Game
