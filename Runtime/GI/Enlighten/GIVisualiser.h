#pragma once

#include "Runtime/Utilities/Hash128.h"

#include <cstdint>

class EnlightenSceneMapping;
class IGIDebugSource;
class Texture2D;

// An inspection aid drawn after a camera rendered: one GI texture kind of
// the selected renderer's system as an overlay, with a wire box around the
// renderer, optionally stepping through every mapped renderer at an
// interval. Nothing selects a renderer or turns the stepping on by itself,
// so as made it draws nothing.
class GIVisualiser
{
public:
    GIVisualiser() = default;
    ~GIVisualiser();
    GIVisualiser(const GIVisualiser&) = delete;
    GIVisualiser& operator=(const GIVisualiser&) = delete;

    // Null source: there is no runtime manager, and nothing is drawn.
    void Draw(IGIDebugSource* source);
    // Moves the selection `step` renderers on in mapping order, wrapping
    // around; a terrain counts once however many chunks it maps.
    void Step(const EnlightenSceneMapping& mapping, int step);

    int32_t rendererInstanceID = 0;
    int32_t textureKind = 3;
    Hash128 systemGuid;
    int32_t filterMode = 0;
    bool stepping = false;
    bool paused = false;
    int32_t index = 0;
    float interval = 2.0f;
    double nextStepTime = 0.0;

    const Texture2D* GetHeldTexture() const { return m_Texture; }

private:
    void RefreshTexture(IGIDebugSource& source);

    Hash128 m_TextureKey;
    Texture2D* m_Texture = nullptr;
};

// The module's one record, between its start-up and its cleanup.
void CreateGIVisualiser();
void DestroyGIVisualiser();
GIVisualiser* GetGIVisualiser();

// Index `index` moved by `step` within n entries, wrapping around.
int StepIndex(int index, int step, int n);
