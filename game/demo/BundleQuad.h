#pragma once

// A script component that shows an asset bundle's material on its own
// renderer: at start it loads `bundleFile` from the streaming-assets folder,
// takes the material named `materialName` and lets the bundle go (the
// material stays). A bundle or material that is not there is logged as an
// error and the renderer keeps what it has.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{

class BundleQuad : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(BundleQuad, OrvexEngine::MonoBehaviour)

public:
    void Start();

    // Relative to Application.streamingAssetsPath.
    brisol::Ref<brisol::String> bundleFile;
    brisol::Ref<brisol::String> materialName;
};

} // namespace Game
