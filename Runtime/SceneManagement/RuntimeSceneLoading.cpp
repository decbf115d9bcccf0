// The load members of the runtime scene manager: they create the scene load
// operations, so they live with the loading code.
#include "Runtime/Loading/LoadSceneOperation.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/SceneManagement/SceneLoadHooks.h"
#include "Runtime/SceneManagement/SceneLoadRequests.h"
#include "Runtime/Transform/RuntimeSceneManager.h"
#include "Runtime/Utilities/FormatString.h"

namespace
{
// Unused-asset collection after a single load: only what no scene holds.
constexpr int32_t kCollectUnusedAfterSceneLoad = 1;
} // namespace

bool RuntimeSceneManager::ResolveSceneRequest(const char* name, int32_t buildIndex, SceneRequest& request)
{
    request = SceneRequest();
    const BuildSettings* build = GetBuildSettings();
    const size_t sceneCount = build != nullptr ? build->scenes.size() : 0;
    int32_t found = -1;
    if (buildIndex == -1)
    {
        // A loaded bundle's scene comes before a build scene of the same name.
        const SceneLoadHooks& hooks = GetSceneLoadHooks();
        const std::string streamed =
            hooks.findStreamedScenePath != nullptr && name != nullptr ? hooks.findStreamedScenePath(name) : "";
        if (!streamed.empty())
        {
            request.scenePath = streamed;
            request.filePath = streamed;
            request.sharedAssetsPath = streamed + ".sharedAssets";
            return true;
        }
        found = build != nullptr ? build->FindSceneIndex(name) : -1;
    }
    else
    {
        request.buildIndex = buildIndex;
        if (static_cast<uint32_t>(buildIndex) >= sceneCount)
            return false;
        found = buildIndex;
    }
    if (found != -1)
    {
        request.buildIndex = found;
        request.scenePath = build->scenes[static_cast<size_t>(found)].c_str();
        request.filePath = build->GetLevelFileName(found).c_str();
    }
    if (request.scenePath.empty() && request.filePath.empty())
    {
        ReportLogMessage(FormatString("Scene '%s' (%d) couldn't be loaded because it has not been added to the "
                                      "build settings or the AssetBundle has not been loaded.\nTo add a scene to "
                                      "the build settings use the menu File->Build Settings...",
                                      name != nullptr ? name : "", request.buildIndex)
                             .c_str(),
                         0, "", 0, kLogModeError);
        return false;
    }
    request.sharedAssetsPath = FormatString("sharedassets%d.assets", request.buildIndex);
    return true;
}

AsyncOperation* RuntimeSceneManager::LoadScene(const std::string& scenePath, const std::string& filePath,
                                               const std::string& sharedAssetsPath, int32_t buildIndex,
                                               LoadSceneMode mode, bool mustCompleteSynchronously, Scene** scene)
{
    Scene* record = CreateSceneRecord(scenePath, sharedAssetsPath, buildIndex);
    if (scene != nullptr)
        *scene = record;
    return LoadSceneOperationFor(*record, filePath, mode, mustCompleteSynchronously);
}

AsyncOperation* RuntimeSceneManager::LoadSceneOperationFor(Scene& scene, const std::string& filePath,
                                                           LoadSceneMode mode, bool mustCompleteSynchronously)
{
    LoadSceneOperation* operation = new LoadSceneOperation(scene, filePath, mode, mustCompleteSynchronously);
    scene.loadState = kSceneLoading;
    PreloadManager& preload = GetPreloadManager();
    preload.AddToQueue(operation);
    // Queued behind the scene, so it runs once the scene is active.
    const SceneLoadHooks& hooks = GetSceneLoadHooks();
    if (mode == kLoadSceneSingle && hooks.queueUnusedAssetCollection != nullptr)
    {
        if (AsyncOperation* collection = hooks.queueUnusedAssetCollection(kCollectUnusedAfterSceneLoad))
            collection->Release();
    }
    return operation;
}

Scene* RuntimeSceneManager::LoadSceneSync(const std::string& scenePath, const std::string& filePath,
                                          const std::string& sharedAssetsPath, int32_t buildIndex,
                                          LoadSceneMode mode)
{
    Scene* scene = nullptr;
    AsyncOperation* operation =
        LoadScene(scenePath, filePath, sharedAssetsPath, buildIndex, mode, true, &scene);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    operation->Release();
    return scene;
}

AsyncOperation* LoadSceneAsyncNameIndexInternal(const char* name, int32_t buildIndex, bool additive,
                                                bool mustCompleteSynchronously)
{
    SceneRequest request;
    if (!RuntimeSceneManager::ResolveSceneRequest(name, buildIndex, request))
        return nullptr;
    RuntimeSceneManager& scenes = GetRuntimeSceneManager();
    Scene* scene = nullptr;
    AsyncOperation* operation = scenes.LoadScene(request.scenePath, request.filePath, request.sharedAssetsPath,
                                                 request.buildIndex, additive ? kLoadSceneAdditive : kLoadSceneSingle,
                                                 mustCompleteSynchronously, &scene);
    if (buildIndex == -1 && name != nullptr)
        scene->name = name;
    return operation;
}
