// The attribution client's stored state and the service's answers from
// arbitrary text. The first byte picks what the rest is: a stored queue
// (read back, written and read again to the same count), a watched-values
// snapshot (compared with the device), an event's answer (the event leaves
// the queue, or stays with a retry 30 s on), an initialisation answer, an
// attribution answer (a wait of 0 or more, or none) or the native half's
// device information. None of them may crash or hang; the client's own
// failures are logged and it goes on.
#include "FuzzEntry.h"
#include "FuzzSupport.h"

#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Player/PlayerInternalCallList.h"
#include "game/common/GameClasses.h"
#include "game/sdkclients/attribution/AttrivaClient.h"
#include "game/sdkclients/attribution/AttrivaJson.h"
#include "game/sdkclients/attribution/AttrivaNames.h"
#include "platform/brisol/Exception.h"
#include "platform/foundation/UserDefaults.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/ScriptAPIClasses.h"

#include <cstdlib>
#include <string>

namespace
{
using brisol::Ref;
using Game::AttrivaClient;
namespace Names = Game::AttrivaNames;
using Game::AttrivaJson::Text;

constexpr char kDevice[] = R"({"IDFA":"A-1","device_limit_tracking":"0","language":"en","package_name":"p",)"
                           R"("app_short_string":"1.0","app_version":"100","orvexShimVersion":"20150123"})";

// Script failures outside the client's own handling: the engine half that
// would run the coroutines is not here, so starting one raises.
template <typename Step>
void Guarded(Step&& step)
{
    try
    {
        step();
    }
    catch (const brisol::ScriptException&)
    {
    }
}

Ref<AttrivaClient::QueuedEvent> AnEvent()
{
    Ref<AttrivaClient::QueuedEvent> queued = brisol::New<AttrivaClient::QueuedEvent>();
    queued->envelope = Game::AttrivaJson::NewData();
    Game::AttrivaJson::Put(queued->envelope, Names::kKeyAction, Text(Names::kActionEvent));
    return queued;
}

void StoredQueue(AttrivaClient& client, const Ref<brisol::String>& text)
{
    std::vector<Ref<AttrivaClient::QueuedEvent>> restored;
    try
    {
        restored = AttrivaClient::ReadStoredQueue(text);
    }
    catch (const brisol::ScriptException&)
    {
        return;
    }
    for (const Ref<AttrivaClient::QueuedEvent>& queued : restored)
        client.eventQueue->Add(queued);
    // What was restored can always be stored again, and reads back whole.
    const Ref<brisol::String> written = client.QueueText();
    if (written.IsNull() || AttrivaClient::ReadStoredQueue(written).size() != restored.size())
        std::abort();
}

void EventAnswer(AttrivaClient& client, const Ref<brisol::String>& text)
{
    const Ref<AttrivaClient::QueuedEvent> posted = AnEvent();
    client.eventQueue->Add(posted);
    client.retryAt = 0.0f;
    const bool goOn = client.OnEventAnswer(nullptr, text, 0.0f, posted);
    const bool queued = client.eventQueue->Contains(posted);
    if (goOn == queued || (!goOn && client.retryAt != AttrivaClient::kRetrySeconds))
        std::abort();
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = []
    {
        fuzz::SetUpProcess(true);
        static const char* arguments[] = {"fuzz"};
        ScriptExceptionsAreUnhandled = false;
        InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments);
        RegisterPlayerInternalCalls();
        OrvexEngine::RegisterScriptAPIClasses();
        Game::RegisterGameClasses();
        return true;
    }();
    if (!ready || size == 0 || size > 1 << 16)
        return 0;
    fuzz::InputBytes input(data, size);
    const uint8_t kind = input.TakeByte();
    const Ref<brisol::String> text =
        brisol::NewStringFromUTF8(reinterpret_cast<const char*>(input.Rest()), input.RestSize());

    foundation::UserDefaults& store = foundation::UserDefaults::Standard();
    for (const auto& [key, value] : store.GetDictionaryRepresentation())
        store.RemoveObject(key);
    Ref<AttrivaClient> client = brisol::New<AttrivaClient>();
    client->sessionTracking = Game::SessionTracking::ExitOnly;
    client->deviceInformation = Game::AttrivaJson::ReadObject(Text(kDevice));
    switch (kind % 6)
    {
    case 0:
        StoredQueue(*client, text);
        break;
    case 1:
        OrvexEngine::PlayerPrefs::SetString(Text(Names::kKeySnapshot), text);
        Guarded([&] { client->CheckForUpdate(); });
        break;
    case 2:
        EventAnswer(*client, text);
        break;
    case 3:
        Guarded([&] { client->ApplyInitialisationAnswer(Game::AttrivaJson::ReadObject(text)); });
        break;
    case 4:
        if (client->OnAttributionAnswer(text) < -1)
            std::abort();
        break;
    default:
        if (kind & 0x80)
            OrvexEngine::PlayerPrefs::SetString(Text(Names::kKeySnapshot), text);
        Guarded([&] { client->DeviceInformationCallback(text); });
        break;
    }
    return 0;
}
