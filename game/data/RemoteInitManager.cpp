/*
 * Turns the server's replies into configuration models held by one shared instance, and runs the
 * question whether to restore them. OnInitReply replaces the live model alone, while
 * OnProfileReply fills both models and decides whether an offer is allowed. A screen event leads
 * through the switches to OfferRestore, which compares the server copy with the local record and
 * opens the dialog. The answer returns through handlers that SubscribeAnswers adds and removes, so
 * each path that ends the question has to take them out again. Awake has to run before the static
 * entry points can find an instance.
 */
#include "game/data/RemoteInitManager.h"

#include "game/common/ServerNames.h"
#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/RecordFields.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/SignedRequest.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/ChallengeTally.h"
#include "game/gameplay/RunController.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/UIManager.h"
#include "game/services/StateRegistry.h"
#include "game/services/PlayerAccount.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/NumberParse.h"

#include <memory>

namespace Game
{
namespace
{
// Null until the first Awake, which is why the static methods and OnScreenEvent test it before
// use.
brisol::ClassStatic<Ref<RemoteInitManager>> s_Instance;
// Raised by the restore when the server's names already hold this bundle version; CollectShared
// reads it to add the version to the uploaded names.
brisol::ClassStatic<bool> s_VersionBonusGiven(false);
// The initial logger lets Logger() work before any Awake has run; Awake then replaces it with one
// named after the runtime class.
brisol::ClassStatic<std::shared_ptr<GameLogger>> s_Logger(+[]() {
    return std::make_shared<GameLogger>("Game.RemoteInitManager");
});

std::string TextOf(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : text->ToUTF8();
}

// The value becomes text before it is parsed, so a status sent as the number 200 or as the text
// "200" passes alike. A missing key, a null value or text that is no integer counts as failure.
bool StatusIsSuccess(const Ref<JsonObject>& document)
{
    Ref<brisol::Object> value;
    if (!document->TryGetValue(Key(kReplyStatusKey), value) || value.IsNull())
        return false;
    int32_t status = 0;
    const Ref<brisol::String> text = Key(brisol::ObjectToText(value.Get()).c_str());
    return brisol::TryParseInt32(text.Get(), status) && status == 200;
}
} // namespace

BRISOL_REGISTER(RemoteInitManager, "Bilm", "Game")
void RemoteInitManager::Bind(brisol::ClassBuilder<RemoteInitManager>& c)
{
    c.Field("OfferAllowed", &RemoteInitManager::OfferAllowed);
    c.Field("RestoreAnswered", &RemoteInitManager::RestoreAnswered);
    c.Method<&RemoteInitManager::OnScreenEvent>("OnScreenEvent");
    c.Method<&RemoteInitManager::OfferRestore>("OfferRestore");
    c.Method<&RemoteInitManager::OnRestoreDeclined>("OnRestoreDeclined");
    c.Method<&RemoteInitManager::OnRestoreAccepted>("OnRestoreAccepted");
    c.Method<&RemoteInitManager::UploadProfile>("UploadProfile");
}

void RemoteInitManager::Awake()
{
    if (s_Instance->IsNull())
        s_Instance = Ref<RemoteInitManager>(this);
    else
        Logger().Warning("A second remote initialisation stays unused");
    s_Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
}

void RemoteInitManager::OnDestroy()
{
    SubscribeAnswers(false);
}

Ref<RemoteInitManager> RemoteInitManager::get_Instance()
{
    return *s_Instance;
}

bool RemoteInitManager::get_VersionBonusGiven()
{
    return *s_VersionBonusGiven;
}

void RemoteInitManager::set_VersionBonusGiven(bool given)
{
    s_VersionBonusGiven = given;
}

GameLogger& RemoteInitManager::Logger()
{
    return **s_Logger;
}

Ref<ConfigModel> RemoteInitManager::CreateModel(const Ref<brisol::Object>& value)
{
    return brisol::New<ConfigModel>(AsJsonObject(value));
}

// Returns true once the live model has been replaced, even when no challenge progress was copied.
// Every false return comes before the assignment, so the earlier model stays.
bool RemoteInitManager::OnInitReply(const Ref<brisol::Object>& transfer, bool succeeded,
                                    const Ref<brisol::Object>& reply)
{
    if (!succeeded)
        return false;
    if (reply.IsNull())
    {
        Logger().Error("Initialisation reply without a document: " + TextOf(TransferText(transfer)));
        return false;
    }
    const Ref<JsonObject> document = AsJsonObject(reply);
    const Ref<RemoteInitManager> instance = get_Instance();
    if (document.IsNull() || !StatusIsSuccess(document) || instance.IsNull())
        return false;
    Ref<brisol::Object> data;
    // The result needs no test: without the key, data stays null and CreateModel builds a model of
    // defaults.
    document->TryGetValue(Key(kReplyDataKey), data);
    instance->Model = CreateModel(data);
    // Both sides must have something to match: no cached event challenges, or no counters from the
    // server, leaves the cache alone.
    if (ChallengeCache::get_EventCount() < 1 || instance->Model->ChallengeCounters->get_Count() == 0)
        return true;
    const Ref<ContentManager> content = ServiceRegistry::Get<ContentManager>();
    if (content.IsNull() || content->DownloadCache.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    ChallengeCache::CopyServerProgress(content->DownloadCache->EventChallenges, instance->Model->ChallengeCounters);
    return true;
}

// A refused reply changes nothing, so models and permission from an earlier reply stay in force.
bool RemoteInitManager::OnProfileReply(const Ref<JsonList>& data, int32_t status, bool offerAllowed)
{
    if (data.IsNull() || status != 200 || data->get_Count() != 1)
        return false;
    Model = CreateModel(data->get_Item(0));
    // Built a second time instead of sharing Model: the upload writes local progress into Model,
    // and a shared object would make ProfileIsAhead compare the player with himself.
    ServerProfile = CreateModel(data->get_Item(0));
    ChallengeTally::ApplyDistanceMessages(Model->DistanceMessages);
    if (const Ref<PlayerAccount> account = PlayerAccount::Instance(); !account.IsNull())
        account->SetServerId(Model->Id);
    OfferAllowed = offerAllowed;
    return true;
}

void RemoteInitManager::ResetDistanceMessages()
{
    const Ref<RemoteInitManager> instance = get_Instance();
    if (instance.IsNull() || instance->Model.IsNull() || instance->Model->DistanceMessages.IsNull())
        return;
    const Ref<ConfigModel::MessageList>& messages = instance->Model->DistanceMessages;
    for (int32_t index = 0; index < messages->get_Count(); ++index)
    {
        // Messages with a tally of 0 keep their Shown mark; one with a tally of 500 is cleared and
        // may show again in the new run.
        if (const Ref<DistanceMessageRecord> message = messages->get_Item(index); message->BestRunTally >= 1)
            message->Shown = false;
    }
}

void RemoteInitManager::OnScreenEvent()
{
    const Ref<GameController> controller = GameController::get_Instance();
    if (controller.IsNull() || !controller->CanPause())
        return;
    // Works on the shared instance, not on this object, so an event that reaches a second copy
    // still asks about the models the first one holds.
    const Ref<RemoteInitManager> instance = get_Instance();
    if (instance.IsNull() || instance->RestoreAnswered)
        return;
    const bool offered = GameConfig::GetBool(kProgressRestoreOfferSwitch, false) ||
                         GameConfig::GetBool(kFreshInstallRestoreOfferSwitch, false);
    if (offered && !instance->ServerProfile.IsNull())
        instance->OfferRestore(get_gameObject());
}

void RemoteInitManager::OfferRestore(Ref<OrvexEngine::GameObject> context)
{
    // Stored before the tests, so the context is replaced even when no question follows.
    PromptContext = std::move(context);
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    if (!OfferAllowed || ServerProfile.IsNull() || registry.IsNull())
        return;
    const StateRecord& record = *registry->GetPlayerRecord();
    // The progress switch takes precedence: with both switches on, the fresh-install test is not
    // consulted. A local level 1 with no progress against a server level 5 then still gives no
    // question if both lifetime tallies are 10.
    const bool ask = GameConfig::GetBool(kProgressRestoreOfferSwitch, false) ? ProfileIsAhead(record)
                     : GameConfig::GetBool(kFreshInstallRestoreOfferSwitch, false) ? IsFreshInstallBehind(record)
                                                                                   : false;
    if (!ask)
        return;
    const Ref<UIManager> manager = *UIManager::Instance;
    if (manager.IsNull() || !OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(manager->confirmDialog.Get())))
    {
        Logger().Warning("No confirm dialog to ask the restore question with");
        return;
    }
    // Asked again before an answer (a second screen event), the question
    // keeps one pair of handlers, so one answer runs once.
    SubscribeAnswers(false);
    SubscribeAnswers(true);
    manager->confirmDialog->Show(Key(kRestoreQuestionKey), Key(kRestoreYesKey), Key(kRestoreNoKey));
}

void RemoteInitManager::OnRestoreDeclined()
{
    SubscribeAnswers(false);
    RestoreAnswered = true;
    if (const Ref<StateRegistry> registry = StateRegistry::Instance(); !registry.IsNull())
        registry->Save();
}

// The level may be equal but the tally must be higher. Server level 7 with tally 120 is ahead of
// local level 7 with tally 100, but not of local level 8. OfferRestore has already made sure that
// ServerProfile is set.
bool RemoteInitManager::ProfileIsAhead(const StateRecord& record) const
{
    return ServerProfile->Level >= record.GetLevel() && ServerProfile->LifetimeRunTally > record.LifetimeRunTally &&
           !RestoreAnswered;
}

// Any local progress within level 1 rules the offer out, and so does a server profile still at
// level 1.
bool RemoteInitManager::IsFreshInstallBehind(const StateRecord& record) const
{
    return record.GetLevel() == 1 && record.GetLevelProgress() == 0.0f && ServerProfile->Level >= 2;
}

// Each call makes new delegates, so removal depends on delegates being equal by target and method,
// not by identity. It must also tolerate handlers that were never added, since OfferRestore and
// OnDestroy unsubscribe without knowing.
void RemoteInitManager::SubscribeAnswers(bool subscribe)
{
    const Ref<RemoteInitManager> self(this);
    const auto accepted = brisol::MakeDelegate<ConfirmDialog::ResultHandler, &RemoteInitManager::OnRestoreAccepted>(self);
    const auto declined = brisol::MakeDelegate<ConfirmDialog::ResultHandler, &RemoteInitManager::OnRestoreDeclined>(self);
    if (subscribe)
    {
        ConfirmDialog::add_Confirmed(accepted);
        ConfirmDialog::add_Cancelled(declined);
    }
    else
    {
        ConfirmDialog::remove_Confirmed(accepted);
        ConfirmDialog::remove_Cancelled(declined);
    }
}
} // namespace Game
