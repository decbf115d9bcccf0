#pragma once

#include "Runtime/Lines/StripGeometry.h"
#include "Runtime/Modules/GlobalCallbacks.h"

class BaseRenderer;
class Camera;
struct BatchDrawItem;
struct BatchDrawList;
struct BindingSlotSet;

// The steps line and trail renderers share to build and draw their strips;
// each kind says only what differs: when it has a strip, how its points fill
// a job record, and the cull callback list its batch build is registered in.
struct StripRendererKind
{
    // The renderer's cached strip, or null while it has too few points for one.
    StripGeometryCache* (*drawnStrip)(BaseRenderer& renderer);
    // A job record filled from the renderer for the camera, with its cache
    // and how many of the built vertices it draws.
    StripBatchEntry (*makeEntry)(BaseRenderer& renderer, Camera& camera);
    CallbackArray<void*, void*, void*> GlobalCallbacks::*prepareList;
};

// The kind's cull callback: builds, in one chunk, the strips of the listed
// renderers that have one to draw but none for the camera's view yet.
void PrepareStripBatch(const StripRendererKind& kind, void* renderers, void* count, void* camera);

// Draws the renderer's strip, building it first (through the kind's cull
// callback list) when no batch did for the current camera.
void RenderStrip(const StripRendererKind& kind, BaseRenderer& renderer, const BindingSlotSet& channels);

// Draws the strips of a run, those of one chunk in one call; returns the
// item past the run.
const BatchDrawItem* RenderStripRun(const StripRendererKind& kind, const BatchDrawList& list,
                                    const BindingSlotSet& channels);
