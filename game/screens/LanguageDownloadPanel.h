#pragma once

// LanguageDownloadPanel: carries the language pack download's progress bar;
// the downloader reaches the live panel through the static entries. The
// panel's visibility is its prefab's and its owner's.

#include "game/data/GameLogger.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UISlider.h"

#include <memory>

namespace Game
{
class LanguageDownloadPanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(LanguageDownloadPanel, OrvexEngine::MonoBehaviour)

public:
    void Awake();
    void OnDestroy();
    static void SetProgress(float value);
    static void SetVisible(bool) {}

    static inline brisol::ClassStatic<brisol::Ref<LanguageDownloadPanel>> Instance;
    static inline brisol::ClassStatic<std::shared_ptr<GameLogger>> Logger;

    brisol::Ref<Toolkit::UISlider> progressBar;
};
} // namespace Game
