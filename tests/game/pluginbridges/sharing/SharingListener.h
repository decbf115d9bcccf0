#pragma once

// Hears SharingManager's events and notes each as one line under its
// object's name.

#include "game/pluginbridges/sharing/SharingManager.h"
#include "scriptapi/MonoBehaviour.h"

#include <string>
#include <vector>

namespace SharingTests
{
using brisol::Ref;

class SharingListener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(SharingListener, OrvexEngine::MonoBehaviour)

public:
    void Subscribe();

    void OnFinished(Ref<brisol::String> activityType);
    void OnCancelled();

    static inline std::vector<std::string> heard;
    // Set: hearing an answer destroys the manager's object.
    static inline bool destroysManager = false;

private:
    std::string Name();
};
} // namespace SharingTests
