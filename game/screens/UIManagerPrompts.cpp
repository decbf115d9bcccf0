/*
 * Runs the prompts as a small state machine whose state is promptStep, with -1 for idle.
 * StartPromptSequence stores the request's flags, and AdvancePromptSequence then runs steps until
 * one returns false, either because a prompt is waiting for its reply or because the sequence has
 * ended. Close, OnPromptClosed, OnPanelClosed and ContinueAfterLanguage resume it at the next
 * step. The end step sets promptStep back to -1, saves the state registry after the first sequence
 * and messages the object that asked.
 */
#include "game/common/HomeFiles.h"
#include "game/common/PromptNames.h"
#include "game/common/ScreenNames.h"
#include "game/data/LocalizationService.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/ScriptFailureText.h"
#include "game/screens/UIManager.h"
#include "game/services/PlayerAccount.h"
#include "game/services/RemoteRequestService.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/PlayerPrefs.h"

#include <string>

namespace Game
{
namespace
{
using brisol::Ref;

constexpr char kSequenceFinishedMessage[] = "OnPromptSequenceFinished";
constexpr int32_t kAccountStep = 0;
constexpr int32_t kLanguageStep = 1;
constexpr int32_t kAtlasStep = 2;
constexpr int32_t kContentStep = 3;
constexpr int32_t kEndStep = 5;

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}
} // namespace

void UIManager::StartPromptSequence(bool interactiveRequest, bool contentRequested, bool autoStart,
                                    Ref<OrvexEngine::GameObject> notifyTarget)
{
    // A start during a running sequence is dropped whole: its flags and target are not stored and
    // the count does not rise.
    if (promptStep != -1)
        return;
    sequenceNotifyTarget = notifyTarget;
    interactive = interactiveRequest;
    contentRequest = contentRequested;
    promptFlag = autoStart;
    // A request a player's action or a content screen caused is not the
    // server's automatic one.
    if (PrefabResources::Alive(Ref<brisol::Object>(requestService.Get())))
        requestService->automaticRequestAllowed = !(interactiveRequest || contentRequested);
    // Counted before the steps run, because they compare promptStartCount with the prompt
    // interval.
    promptStartCount += 1;
    OrvexEngine::PlayerPrefs::SetInt(Text(ScreenNames::kPromptStartCountKey), promptStartCount);
    OrvexEngine::PlayerPrefs::Save();
    AdvancePromptSequence();
}

// The step is raised before it runs, so a reply resumes after the step that waited. From -1 it
// begins at step 0, which is why StartPromptSequence stores its flags first.
void UIManager::AdvancePromptSequence()
{
    do
        promptStep += 1;
    while (promptStep <= kEndStep && RunPromptStep());
}

bool UIManager::RunPromptStep()
{
    if (promptStep == kAccountStep)
    {
        const Ref<PlayerAccount> account = PlayerAccount::Instance();
        if (PrefabResources::Alive(Ref<brisol::Object>(account.Get())) && !PlayerAccount::get_LoggedIn() &&
            account->IsLoginStale())
        {
            account->Login();
            ManagerLogger().Warning("The player account logs in before the start-up prompts");
        }
        // The sequence does not wait for the login's result.
        return true;
    }
    // This step returns false in each case: it waits for its prompt, or ContinueAfterLanguage has
    // already run the later steps. Returning true would make the outer loop advance a second time.
    if (promptStep == kLanguageStep)
        return RunLanguageStep();
    if (promptStep == kAtlasStep)
        return RunAtlasStep();
    if (promptStep == kContentStep)
        return RunContentStep();
    // Step 4 has no work and passes straight on to the end step.
    if (promptStep < kEndStep)
        return true;
    // Set to idle before the message goes out, so a receiver that asks IsPromptSequenceRunning
    // gets false.
    promptStep = -1;
    if (firstSequencePending)
    {
        if (const Ref<StateRegistry> state = StateRegistry::Instance())
            state->Save();
        firstSequencePending = false;
    }
    if (const Ref<OrvexEngine::GameObject> target = sequenceNotifyTarget;
        PrefabResources::Alive(Ref<brisol::Object>(target.Get())))
    {
        sequenceNotifyTarget = nullptr;
        target->SendMessage(Text(kSequenceFinishedMessage), OrvexEngine::SendMessageOptions::RequireReceiver);
    }
    sequenceNotifyTarget = nullptr;
    sequenceDone = true;
    return false;
}

void UIManager::ContinueAfterLanguage()
{
    // A language that fails to apply leaves the keys showing; the sequence
    // still ends, or it would block pausing and the launch's save for good.
    try
    {
        LocalizationService::GetOrCreate()->ApplyCurrentLanguage();
    }
    catch (const brisol::ScriptException& failure)
    {
        ManagerLogger().Error("The device's language could not be applied: " + DescribeScriptFailure(failure));
    }
    AdvancePromptSequence();
}

void UIManager::Close(bool)
{
    AdvancePromptSequence();
}

void UIManager::OnPromptClosed(bool)
{
    AdvancePromptSequence();
}

void UIManager::OnPanelClosed(bool)
{
    AdvancePromptSequence();
}

bool UIManager::IsPromptSequenceRunning()
{
    const Ref<UIManager> manager = *Instance;
    return manager && manager->promptStep != -1;
}

void UIManager::ResetPromptCounters()
{
    // A start adds 1, so a count loaded as -1 becomes 0, for which RunContentStep makes no
    // environment offer. The stored values change here, not the manager's own promptStartCount.
    OrvexEngine::PlayerPrefs::SetInt(Text(ScreenNames::kPromptStartCountKey), -1);
    OrvexEngine::PlayerPrefs::SetInt(Text(PromptNames::kEnvironmentDeclinesKey), 0);
    OrvexEngine::PlayerPrefs::SetInt(Text(PromptNames::kAtlasDeclinesKey), 0);
    OrvexEngine::PlayerPrefs::SetInt(Text(ScreenNames::kPromptLevelKey), -1);
    OrvexEngine::PlayerPrefs::Save();
}

bool UIManager::HasPersistentFile(Ref<brisol::String> text)
{
    return !text.IsNull() && !FindHomeFilesNamed(text->ToUTF8()).empty();
}
} // namespace Game
