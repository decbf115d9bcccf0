#pragma once

// DownloadProgressBar: stretches a bar horizontally with the progress of the
// content download queue, a progress of 1 giving a width of 100.

#include "scriptapi/Component.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class DownloadProgressBar : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(DownloadProgressBar, OrvexEngine::MonoBehaviour)

public:
    void Update();

    // The component whose transform is stretched, set in the scene.
    brisol::Ref<OrvexEngine::Component> bar;
    float progress = 0.0f;
};
} // namespace Game
