#pragma once

// A download batch the queue holds from its Begin until the next frame: the
// pending environments' bundles are loaded where they lie (no content
// server) and their files are missing, so the first frame's load step fails
// the batch. Environments are pending while `pending` names them.

#include "game/common/BundleNames.h"
#include "game/data/BundleManager.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/ContentDownloadQueue.h"
#include "game/gameplay/ContentEnvironments.h"
#include "scriptapi/GameObject.h"

#include <memory>
#include <vector>

class HeldBatchEnvironments : public Game::ContentEnvironments
{
public:
    std::vector<int32_t> PendingEnvironments() override { return pending; }
    brisol::Ref<brisol::String> GetEntryBundleName(int32_t index) override
    {
        return brisol::NewStringFromUTF8(Game::kEnvironmentBundleNames[index]);
    }
    bool IsBuiltIn(int32_t) override { return false; }
    std::vector<brisol::Ref<brisol::String>> DownloadableBundleNames() override { return {}; }
    void FreeUnusedPieceInstances() override {}

    std::vector<int32_t> pending;
};

class HeldBatch
{
public:
    // The queue and the bundle manager go on `holder`; Forest is pending.
    void Install(const brisol::Ref<OrvexEngine::GameObject>& holder)
    {
        Game::GameConfig::SetBool(Game::kRemoteContentKey, false, 5);
        Game::GameConfig::SetBool(Game::kBundleDownloadKey, false, 5);
        environments = std::make_shared<HeldBatchEnvironments>();
        environments->pending = {3};
        Game::ContentEnvironments::Install(environments);
        holder->AddComponent<Game::BundleManager>();
        holder->AddComponent<Game::ContentDownloadQueue>();
    }

    void Remove()
    {
        Game::ContentDownloadQueue::Cancel();
        Game::ContentEnvironments::Install(nullptr);
    }

    std::shared_ptr<HeldBatchEnvironments> environments;
};
