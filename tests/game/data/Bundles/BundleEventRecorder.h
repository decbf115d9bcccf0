/*
 * Gives a test a transcript of what the bundle manager reported, in order, that can be compared
 * line by line. Subscribe comes before the load under test and Unsubscribe after it, on the same
 * object.
 */
#pragma once

// Records the bundle manager's two events as text lines.

#include "game/data/BundleManager.h"

#include <functional>
#include <string>
#include <vector>

class BundleEventRecorder : public brisol::Object
{
    BRISOL_CLASS(BundleEventRecorder, brisol::Object)

public:
    void OnLoaded(brisol::Ref<brisol::String> name, int32_t version, bool cacheOnly)
    {
        // Version 4 with cacheOnly set gives "loaded environment-harbour 4 cache-only". The line
        // is stored before the hook runs, so whatever the hook causes is listed after it.
        lines.push_back("loaded " + brisol::StringToUTF8(name.Get()) + " " + std::to_string(version) +
                        (cacheOnly ? " cache-only" : ""));
        if (onLoaded)
            onLoaded(name, cacheOnly);
    }
    void OnFailed(brisol::Ref<brisol::String> name, int32_t version, brisol::Ref<brisol::String> error)
    {
        // A null error prints as the word null, an empty one as two quotes with nothing between.
        lines.push_back("failed " + brisol::StringToUTF8(name.Get()) + " " + std::to_string(version) + " \"" +
                        (error.IsNull() ? std::string("null") : brisol::StringToUTF8(error.Get())) + "\"");
    }

    void Subscribe()
    {
        brisol::Ref<BundleEventRecorder> self(this);
        // Kept in fields because Unsubscribe hands these same two delegates back for removal.
        loaded = brisol::MakeDelegate<Game::BundleLoadedHandler, &BundleEventRecorder::OnLoaded>(self);
        failed = brisol::MakeDelegate<Game::BundleFailedHandler, &BundleEventRecorder::OnFailed>(self);
        Game::BundleManager::add_BundleLoaded(loaded);
        Game::BundleManager::add_BundleFailed(failed);
    }
    void Unsubscribe()
    {
        Game::BundleManager::remove_BundleLoaded(loaded);
        Game::BundleManager::remove_BundleFailed(failed);
    }

    std::vector<std::string> lines;
    // What a handler does besides recording, while the manager raises.
    std::function<void(brisol::Ref<brisol::String>, bool)> onLoaded;
    brisol::Ref<Game::BundleLoadedHandler> loaded;
    brisol::Ref<Game::BundleFailedHandler> failed;
};
