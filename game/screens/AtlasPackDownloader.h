#pragma once

// AtlasPackDownloader: what the UI's atlas choice tells the sharper atlas
// pack's download: the pack's bundle name, the three atlases it wanted and
// missed, and whether the pack is needed. The download itself grows with
// the content download prompts.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Object.h"
#include "platform/brisol/String.h"

namespace Game
{
class AtlasPackDownloader : public brisol::Object
{
    BRISOL_CLASS(AtlasPackDownloader, brisol::Object)

public:
    static constexpr char kBundleName[] = "atlaspack";

    static inline brisol::ClassStatic<brisol::Ref<brisol::String>> wantedAtlas1;
    static inline brisol::ClassStatic<brisol::Ref<brisol::String>> wantedAtlas2;
    static inline brisol::ClassStatic<brisol::Ref<brisol::String>> wantedAtlas3;
    static inline brisol::ClassStatic<bool> packNeeded{false};
};
} // namespace Game
