#pragma once

// The piece models' names: a variant name of a definition is resolved to
// the resource path under which its model exists, tried under a fixed list
// of folders, and recorded so a run's pieces map variants to loadable models.

#include "platform/brisol/Object.h"
#include "platform/brisol/String.h"
#include "scriptapi/GameObject.h"

#include <array>

namespace Game
{
using brisol::Ref;

class ModelRecord : public brisol::Object
{
    BRISOL_CLASS(ModelRecord, brisol::Object)

public:
    // The resolved resource path.
    Ref<brisol::String> Name;
    Ref<OrvexEngine::GameObject> Asset;
};

namespace PieceModelNames
{
// The folders a model is looked for in, in this order; a variant without a
// recorded model is loaded from the second.
inline constexpr std::array<const char*, 7> kPrefixes = {
    "Track/", "Track/Env0/", "Track/Env2/", "Track/Special/", "Track/Env1/", "Track/Env3/", "Track/Env4/",
};
inline constexpr const char* kDefaultPrefix = kPrefixes[1];
// Variant names that start with one of these are looked for first (and
// loaded in the background) in the folder of the same position.
struct PreferredFolder
{
    const char* marker;
    const char* prefix;
};
inline constexpr std::array<PreferredFolder, 2> kTriedFirst = {{{"t0_", kPrefixes[1]}, {"ts_", kPrefixes[3]}}};
inline constexpr std::array<PreferredFolder, 4> kLoadFolders = {
    {{"t0_", kPrefixes[1]}, {"ts_", kPrefixes[3]}, {"t1_", kPrefixes[4]}, {"t2_", kPrefixes[2]}}};
inline constexpr const char* kOtherLoadPrefix = "Track/";
} // namespace PieceModelNames

} // namespace Game
