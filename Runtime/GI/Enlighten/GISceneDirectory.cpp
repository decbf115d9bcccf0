/*
 * Works out the folder of a scene's GI data from a path, or from a scene handle by first finding
 * the path.
 */
#include "Runtime/GI/Enlighten/GISceneDirectory.h"

#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Transform/RuntimeSceneManager.h"
#include "Runtime/Transform/Scene.h"
#include "Runtime/Utilities/PathNameUtility.h"

std::string GetGIDirectoryOfScenePath(const std::string& scenePath)
{
    return AppendPathName(AppendPathName(DeleteLastPathNameComponent(scenePath), "GI"),
                          DeletePathNameExtension(GetLastPathNameComponent(scenePath)));
}

std::optional<std::string> GetGIDirectoryOfScene(int32_t sceneHandle)
{
    const Scene* scene = GetRuntimeSceneManager().GetSceneByHandle(sceneHandle);
    if (scene == nullptr)
        return std::nullopt;
    // An index of -1 marks a scene outside the build list, so its own path is used.
    if (scene->buildIndex == -1)
        return GetGIDirectoryOfScenePath(std::string(scene->path.c_str()));
    const BuildSettings* build = GetBuildSettings();
    // Negative indices are refused before the cast, which would turn them into huge values. With
    // three scenes, index 3 is refused too.
    if (build == nullptr || scene->buildIndex < 0 || size_t(scene->buildIndex) >= build->scenes.size())
        return std::nullopt;
    return GetGIDirectoryOfScenePath(std::string(build->scenes[size_t(scene->buildIndex)].c_str()));
}
