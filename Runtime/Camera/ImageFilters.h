#pragma once

#include "Runtime/BaseClasses/PPtr.h"

#include <cstdint>
#include <vector>

class Component;
class RenderTexture;

// Reads the source (null: the back buffer) and writes the destination (null:
// the back buffer); for a script component, its OnRenderImage.
using ImageFilterCallback = void (*)(Component* component, RenderTexture* source, RenderTexture* destination);

struct ImageFilter
{
    Component* component;
    ImageFilterCallback callback;
    bool transformsToLDR; // turns an HDR chain into an LDR one
    bool opaque;          // runs right after the opaque geometry, not at the end
};

// Which image-filter stage DoRender runs.
enum ImageFilterStage : int32_t
{
    kImageFilterStageFinal = 0,
    kImageFilterStageAfterOpaque = 1,
};

// The filter call in progress, for code that runs inside a filter; each
// stage saves it on entry and puts it back on exit, so a camera rendered from
// inside a filter sees its own.
struct ImageFilterCallState
{
    bool insideFilterCall = false;
    RenderTexture* firstSource = nullptr;
    RenderTexture* finalDestination = nullptr;
};
const ImageFilterCallState& GetImageFilterCallState();

// One camera's chain of image filters: each reads the previous image and
// writes the next, through temporary render textures, in the order of their
// components on the camera's game object. Main thread only.
class ImageFilters
{
public:
    ImageFilters() = default;
    ~ImageFilters();
    ImageFilters(const ImageFilters&) = delete;
    ImageFilters& operator=(const ImageFilters&) = delete;

    void AddImageFilter(const ImageFilter& filter);
    // Every entry of that component and callback, from both stages.
    void RemoveImageFilter(const Component* component, ImageFilterCallback callback);

    // Takes this frame's two full-size targets when there is anything to
    // filter or the camera renders through an intermediate target.
    void Prepare(bool intermediate, bool hdr, int antiAliasing);
    // Runs one stage (ImageFilterStage): intermediate says the camera renders
    // into an intermediate target, chain that it renders through the filter
    // chain. The final stage gives the frame's targets back.
    void DoRender(RenderTexture* finalDestination, bool intermediate, int stage, bool chain, bool cameraHDR);
    // The camera is going: a stage in progress ends after the filter that
    // destroyed it, and the frame's targets go back to the pool. The
    // destructor does it too; a second time finds nothing to do.
    void GiveUp();

    // Where the camera draws the scene: the second target when opaque filters
    // must run before the image is final, else the first.
    RenderTexture* GetTargetTexture(bool intermediate, int extra) const;
    RenderTexture* GetFirstTarget() const { return m_FirstTarget; }
    // Where the last stage's finished image is (null: the back buffer).
    RenderTexture* GetResultTarget() const;

    const std::vector<ImageFilter>& GetOpaqueFilters() const { return m_OpaqueFilters; }
    const std::vector<ImageFilter>& GetFinalFilters() const { return m_FinalFilters; }

private:
    void ReleaseTemporary(RenderTexture* texture);
    void ReleaseFrameTargets();

    bool IsRegistered(const ImageFilter& filter, bool afterOpaque) const;

    std::vector<ImageFilter> m_OpaqueFilters;
    std::vector<ImageFilter> m_FinalFilters;
    // Set by GiveUp while a stage runs: a filter destroyed the camera.
    bool* m_DestroyedDuringStage = nullptr;
    RenderTexture* m_FirstTarget = nullptr;  // with a depth buffer
    RenderTexture* m_SecondTarget = nullptr; // without
    PPtr<RenderTexture> m_ResultTarget;
};

// A temporary of the current camera's size (halved per axis on request),
// with or without a depth buffer, in the device's default or default HDR
// format, named "ImageEffects Temp"; null when the pool has none to give.
RenderTexture* GetImageEffectTemp(bool depth, bool hdr, int antiAliasing, bool halfWidth, bool halfHeight);
