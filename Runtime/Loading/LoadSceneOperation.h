#pragma once

#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/Loading/LoadOperation.h"
#include "Runtime/Transform/RuntimeSceneManager.h"

#include <atomic>
#include <string>

// Loads one scene: the loading thread reads the scene's preload list, its
// shared assets and the scene file; the main thread integrates the assets a
// slice per frame and then activates the scene in one step (for a single
// load, after destroying the previous scenes' objects but the survivors).
// Scene objects stay out of the instance-id map until activation.
class LoadSceneOperation : public LoadOperation
{
public:
    // The record must be in the scene manager's list; it is read on the
    // loading thread only through the paths copied here.
    LoadSceneOperation(Scene& scene, const std::string& filePath, LoadSceneMode mode,
                       bool mustCompleteSynchronously);
    // A scene never activated leaves the scene list with its operation.
    ~LoadSceneOperation() override;

    bool GetAllowSceneActivation() const override { return m_AllowSceneActivation.load(); }
    void SetAllowSceneActivation(bool allow) override { m_AllowSceneActivation.store(allow); }
    bool MustCompleteSynchronously() const override { return m_MustCompleteSynchronously; }

    void Perform() override;
    // Reports finished one call after the assets are integrated, so the
    // activation falls in a later step.
    bool IntegrateTimeSliced(int32_t budgetMilliseconds) override;
    void IntegrateMainThread() override;

    // Null once activated.
    Scene* GetScene() const { return m_Scene; }
    LoadSceneMode GetMode() const { return m_Mode; }

private:
    void ReadPreloadList(dynamic_array<int32_t>& preloadIDs);
    void ReportLoadError();
    void ActivateReplacingLoadedScenes();
    void UnloadPreviousSceneContent();
    void RegisterAndAwakeScene();
    void FinishLevelLoad();

    Scene* m_Scene;
    const int32_t m_SceneHandle;
    const std::string m_FilePath;
    const std::string m_SharedAssetsPath;
    AwakeFromLoadQueue m_AwakeQueue;
    const LoadSceneMode m_Mode;
    std::atomic<bool> m_AllowSceneActivation{true};
    bool m_IntegrationDeferred = false;
    const bool m_MustCompleteSynchronously;
};
