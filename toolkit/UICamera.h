#pragma once

// The toolkit's event camera: every one that woke is listed by camera depth,
// highest first, so a layer finds the camera that draws it; objects are
// highlighted with a count per object so hover and keyboard selection can
// highlight the same one, and hear OnHover when the count leaves or reaches
// zero.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/List.h"
#include "scriptapi/Camera.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

#include <cstdint>

namespace Toolkit
{

class UICameraHighlightEntry : public brisol::Object
{
    BRISOL_CLASS(UICameraHighlightEntry, brisol::Object)

public:
    brisol::Ref<OrvexEngine::GameObject> target;
    int32_t count;
};

class UICamera : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UICamera, OrvexEngine::MonoBehaviour)

public:
    using CameraList = brisol::List<brisol::Ref<UICamera>>;
    using HighlightList = brisol::List<brisol::Ref<UICameraHighlightEntry>>;

    brisol::Ref<OrvexEngine::Camera> get_cachedCamera();
    static brisol::Ref<UICamera> FindForLayer(int32_t layer);
    static int32_t CompareByDepth(const brisol::Ref<UICamera>& a, const brisol::Ref<UICamera>& b);
    static bool IsHighlighted(const brisol::Ref<OrvexEngine::GameObject>& target);
    static void SetHighlight(brisol::Ref<OrvexEngine::GameObject> target, bool on);
    static void Notify(const brisol::Ref<OrvexEngine::GameObject>& target, const char* message,
                       brisol::Ref<brisol::Object> argument);

    void Awake();
    void OnDestroy();

    brisol::Ref<OrvexEngine::Camera> cameraCache;

private:
    static brisol::ClassStatic<brisol::Ref<CameraList>> s_Cameras;
    static brisol::ClassStatic<brisol::Ref<HighlightList>> s_Highlights;
};

} // namespace Toolkit
