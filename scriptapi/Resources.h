#pragma once

// OrvexEngine.Resources: assets the build placed in resource folders, loaded
// by path, and the release of loaded assets.

#include "platform/brisol/Type.h"
#include "scriptapi/AsyncOperation.h"
#include "scriptapi/Object.h"
#include "scriptapi/ResourceRequest.h"

namespace OrvexEngine
{

class Resources : public brisol::Object
{
    BRISOL_CLASS(Resources, brisol::Object)

public:
    // The first asset under the path (backslashes read as slashes) that is of
    // the type, or the first component of the type of a game object stored
    // there; null when none is. A null type raises NullReferenceException.
    static Ref<OrvexEngine::Object> Load(Ref<brisol::String> path, Ref<brisol::Type> systemTypeInstance);
    // Any engine object under the path.
    static Ref<OrvexEngine::Object> Load(Ref<brisol::String> path);
    // The same lookup once a background load of the path's entries is done.
    static Ref<ResourceRequest> LoadAsync(Ref<brisol::String> path, Ref<brisol::Type> type);
    static Ref<ResourceRequest> LoadAsync(Ref<brisol::String> path);
    // Every loaded object of the type, assets and hidden objects included.
    static Ref<brisol::Array> FindObjectsOfTypeAll(Ref<brisol::Type> type);
    // The asset's data leaves memory; its next use reads it again.
    static void UnloadAsset(Ref<OrvexEngine::Object> assetToUnload);
    // Starts the collection of every asset nothing references; done once the
    // loading queue has run it.
    static Ref<AsyncOperation> UnloadUnusedAssets();
    // The objects as a new array of T: null stays null, an object that is no
    // T raises InvalidCastException.
    template <typename T>
    static Ref<brisol::Array> ConvertObjects(Ref<brisol::Array> rawObjects)
    {
        return ConvertObjectsTo(rawObjects, brisol::ClassOf<T>());
    }
};

} // namespace OrvexEngine
