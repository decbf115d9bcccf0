#include "game/data/RemoteInitManager.h"

#include "game/common/ServerNames.h"
#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/RecordFields.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/SignedRequest.h"
#include "game/gameplay/ChallengeTally.h"
#include "game/services/PlayerAccount.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/NumberParse.h"

#include <memory>

namespace Game
{
namespace
{
brisol::ClassStatic<Ref<RemoteInitManager>> s_Instance;
brisol::ClassStatic<bool> s_VersionBonusGiven(false);
brisol::ClassStatic<std::shared_ptr<GameLogger>> s_Logger(+[]() {
    return std::make_shared<GameLogger>("Game.RemoteInitManager");
});

std::string TextOf(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : text->ToUTF8();
}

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
}

void RemoteInitManager::Awake()
{
    if (s_Instance->IsNull())
        s_Instance = Ref<RemoteInitManager>(this);
    else
        Logger().Warning("A second remote initialisation stays unused");
    s_Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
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
    document->TryGetValue(Key(kReplyDataKey), data);
    instance->Model = CreateModel(data);
    if (ChallengeCache::get_EventCount() < 1 || instance->Model->ChallengeCounters->get_Count() == 0)
        return true;
    const Ref<ContentManager> content = ServiceRegistry::Get<ContentManager>();
    if (content.IsNull() || content->DownloadCache.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    ChallengeCache::CopyServerProgress(content->DownloadCache->EventChallenges, instance->Model->ChallengeCounters);
    return true;
}

bool RemoteInitManager::OnProfileReply(const Ref<JsonList>& data, int32_t status, bool offerAllowed)
{
    if (data.IsNull() || status != 200 || data->get_Count() != 1)
        return false;
    Model = CreateModel(data->get_Item(0));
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
        if (const Ref<DistanceMessageRecord> message = messages->get_Item(index); message->BestRunTally >= 1)
            message->Shown = false;
    }
}
} // namespace Game
