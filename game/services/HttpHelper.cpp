/*
 * Runs two coroutine jobs, the catalogue load and the connection check, each guarded by a flag and
 * answering one remembered object by message. A load goes from RequestCatalogue through
 * StartLoading to LoadCatalogue, which parses the configuration's JSON and passes it to
 * OnCatalogueText to fill the catalogue and then raise bundle versions. Faults in the document
 * travel as script exceptions: Malformed raises them and OnCatalogueText logs them. A check goes
 * from CheckConnection through ConnectionCheck to AnswerConnectionCheck, which takes the listener
 * out of its field before messaging it.
 */
#include "game/services/HttpHelper.h"

#include "game/common/BundleNames.h"
#include "game/data/BundleManager.h"
#include "game/data/GameConfig.h"
#include "game/data/JsonText.h"
#include "game/data/LocalizationService.h"
#include "game/gameplay/ContentEnvironments.h"
#include "game/services/BundleDownload.h"
#include "game/services/GameplayQueries.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Invoke.h"
#include "scriptapi/Application.h"
#include "scriptapi/Debug.h"

namespace Game
{
namespace
{
constexpr char kMessagePopupClass[] = "MessagePopup";
constexpr char kErrorDetailKey[] = "error.try.later";
constexpr char kConnectedMessage[] = "StartDownload";

Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : brisol::StringToUTF8(text.Get());
}

// A fault of the document: the reading stops where it is.
[[noreturn]] void Malformed(const char* what)
{
    brisol::Raise<brisol::FormatException>(what);
}

// A missing key counts as a fault of the document, so callers can use the result without testing
// whether the key was there.
Ref<brisol::Object> Member(const Ref<JsonObject>& object, const char* key)
{
    Ref<brisol::Object> value;
    if (!object->TryGetValue(Text(key), value))
        Malformed((std::string("no member ") + key).c_str());
    return value;
}

// The reply's text for messages; a request that holds none gives nothing.
std::string ReplyText(const Ref<OrvexEngine::WWW>& request)
{
    if (request.IsNull())
        return std::string();
    // This runs while another fault is being logged, so a request that raises on reading must not
    // replace that fault; the message just goes without the text.
    try
    {
        return request->get_isDone() ? Utf8(request->get_text()) : std::string();
    }
    catch (const brisol::ScriptException&)
    {
        return std::string();
    }
}
} // namespace

BRISOL_REGISTER(HttpHelper, "Bilm", "Game")
void HttpHelper::Bind(brisol::ClassBuilder<HttpHelper>& c)
{
    c.Field("catalogue", &HttpHelper::catalogue, brisol::kFieldPrivate);
    c.Field("loadRequested", &HttpHelper::loadRequested, brisol::kFieldPrivate);
    c.Field("loading", &HttpHelper::loading, brisol::kFieldPrivate);
    c.Field("callbackTarget", &HttpHelper::callbackTarget, brisol::kFieldPrivate);
    c.Field("connectionListener", &HttpHelper::connectionListener, brisol::kFieldPrivate);
    c.Field("checkingConnection", &HttpHelper::checkingConnection, brisol::kFieldPrivate);
    c.Method<&HttpHelper::RequestCatalogue>("RequestCatalogue");
    c.Method<&HttpHelper::StartLoading>("StartLoading");
    c.Method<&HttpHelper::LoadCatalogue>("LoadCatalogue");
    c.Method<&HttpHelper::CheckBundleVersion>("CheckBundleVersion");
    c.Method<&HttpHelper::HasEntries>("HasEntries");
    c.Method<&HttpHelper::ShowError>("ShowError");
    c.Method<&HttpHelper::IsConnected>("IsConnected");
    c.Method<&HttpHelper::CheckConnection>("CheckConnection");
    c.Method<&HttpHelper::ConnectionCheck>("ConnectionCheck");
}

void HttpHelper::ctor()
{
    // Made with the object because HasEntries and CheckBundleVersion use the catalogue without a
    // null test, even before the first load.
    catalogue = brisol::New<ContentCatalogue>();
    logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
}

void HttpHelper::Awake()
{
    logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
}

void HttpHelper::RequestCatalogue(Ref<OrvexEngine::GameObject> target)
{
    // Stored before the loading test: a request made during a load starts no second one but
    // replaces the object that the running load will message.
    callbackTarget = target;
    if (loading)
        return;
    // Has to be set before StartLoading, since LoadCatalogue ends at once when it finds no
    // request.
    loadRequested = true;
    StartLoading();
}

void HttpHelper::StartLoading()
{
    if (GameConfig::GetBool(kCatalogueOfflineKey, false) && GameConfig::GetBool(kCatalogueEnabledKey, true))
        return;
    StartCoroutine(LoadCatalogue());
}

Ref<brisol::IEnumerator> HttpHelper::LoadCatalogue()
{
    if (!loadRequested)
    {
        loading = false;
        co_return;
    }
    if (loading)
        logger->Error("A catalogue load is already running");
    loadRequested = false;
    loading = true;
    // The address serves the log and error texts below; the document itself comes from GameConfig.
    const std::string address = Utf8(BundleDownload::GetBaseUrl());
    brisol::FrameRef<OrvexEngine::WWW> request = brisol::New<OrvexEngine::WWW>(Text(""));
    while (!request->get_isDone())
        co_yield nullptr;
    try
    {
        const std::optional<std::string>& text = GameConfig::JsonAssetText();
        const Ref<brisol::Object> json =
            text.has_value() ? JsonText::Deserialize(Text(*text).Get()) : Ref<brisol::Object>();
        if (json.IsNull())
        {
            logger->Warning("No content catalogue at " + address);
        }
        else
        {
            // The result is not looked at, so the waiting object hears that the load is over even
            // when no entry was read.
            OnCatalogueText(request, true, json);
            if (callbackTarget)
                callbackTarget->SendMessage(Text(kCatalogueReadyMessage));
            callbackTarget = nullptr;
        }
    }
    catch (const brisol::ScriptException& raised)
    {
        const std::string parts = address + " failed: " + raised.GetException()->GetMessageUTF8();
        logger->Warning("The catalogue from " + parts);
        ShowError(Text("catalogue.error.title"), Text("Loading the catalogue from " + parts));
    }
    // Placed after the try block so that both the normal and the failed path get here. If loading
    // stayed true, RequestCatalogue would return early from then on.
    request->Dispose();
    loading = false;
}

bool HttpHelper::OnCatalogueText(Ref<OrvexEngine::WWW> request, bool ok, Ref<brisol::Object> json)
{
    if (!ok)
        return false;
    bool read = false;
    try
    {
        // The Malformed calls in this block are caught at its end, where they become a warning and
        // a false result.
        const Ref<JsonObject> document = AsJsonObject(json);
        if (document.IsNull())
        {
            logger->Warning("The catalogue is no object");
            Malformed("the catalogue is no object");
        }
        const Ref<JsonObject> root = AsJsonObject(Member(document, kCatalogueRootKey));
        if (root.IsNull())
            Malformed("the catalogue's content is no object");
        const Ref<JsonList> list = AsJsonList(Member(root, kCatalogueListKey));
        if (list.IsNull())
            Malformed("the catalogue's bundles are no list");
        // Leaving here keeps the entries of an earlier load and skips the version checks.
        if (list->get_Count() == 0)
        {
            logger->Warning("The catalogue lists no bundles");
            return false;
        }
        // Stored at once: a fault further down keeps the entries before it.
        Ref<ContentCatalogue::EntryArray> entries = brisol::New<ContentCatalogue::EntryArray>();
        // Null slots give set_Item an index to write to. A fault at index 2 of 5 leaves entries 0
        // and 1 filled and 2 to 4 null, so readers of the list must expect nulls.
        for (int32_t index = 0; index < list->get_Count(); ++index)
            entries->Add(nullptr);
        catalogue->entries = entries;
        for (int32_t index = 0; index < list->get_Count(); ++index)
        {
            const Ref<JsonObject> item = AsJsonObject(list->get_Item(index));
            if (item.IsNull())
                Malformed("a catalogue item is no object");
            Ref<CatalogueEntry> entry = brisol::New<CatalogueEntry>();
            entry->Name = AsJsonString(Member(item, kCatalogueFileKey));
            entry->VersionText = AsJsonString(Member(item, kCatalogueVersionKey));
            entry->Extra = AsJsonString(Member(item, kCatalogueExtraKey));
            entry->Url = AsJsonString(Member(item, kCatalogueUrlKey));
            // Stored after its four members are read, so a fault in one of them leaves the slot
            // null and not half filled.
            entries->set_Item(index, entry);
            read = true;
        }
    }
    catch (const brisol::ScriptException& raised)
    {
        logger->Warning("The catalogue " + ReplyText(request) + " cannot be read: " +
                        raised.GetException()->GetMessageUTF8());
        return false;
    }
    // Reached once the whole list is read, because each check asks the new catalogue for its
    // latest version. The device language's code doubles as a bundle name.
    const Ref<brisol::String> language = LocalizationService::MapLanguageCode(LocalizationService::GetDeviceLanguage());
    if (!brisol::IsNullOrEmpty(language.Get()))
        CheckBundleVersion(language);
    CheckBundleVersion(Text(kPromoBundleName));
    if (ContentEnvironments* environments = ContentEnvironments::Get(); environments != nullptr)
    {
        for (const Ref<brisol::String>& bundleName : environments->DownloadableBundleNames())
            CheckBundleVersion(bundleName);
    }
    return read;
}

bool HttpHelper::CheckBundleVersion(Ref<brisol::String> bundleName)
{
    // A bundle without a row in the version table is left alone, so a catalogue entry alone does
    // not add one.
    const Ref<BundleManager> manager = BundleManager::get_Instance();
    if (brisol::IsNullOrEmpty(bundleName.Get()) || manager.IsNull() || manager->versionTable->Find(bundleName).IsNull())
        return false;
    return manager->versionTable->SetLatest(bundleName, catalogue->GetLatestVersion(bundleName), true);
}

// The popup gets the title and a fixed detail key; the caller's detail goes to the log.
void HttpHelper::ShowError(Ref<brisol::String> title, Ref<brisol::String> detail)
{
    if (const Ref<OrvexEngine::MonoBehaviour> popup = GameplayQueries::FindComponent(kMessagePopupClass);
        !popup.IsNull())
    {
        const Ref<brisol::Object> arguments[] = {title, Text(kErrorDetailKey), brisol::Box<int32_t>(0),
                                                 brisol::Box<bool>(false)};
        // Taken and dropped, so a popup that raises does not stop the log line. LoadCatalogue also
        // calls this from its catch block, where an escaping exception would skip the request's
        // disposal and the reset of loading.
        Ref<brisol::Exception> raised;
        brisol::InvokeByName(popup.Get(), "Show", arguments, 4, &raised);
    }
    OrvexEngine::Debug::Log(Text("Content error: " + Utf8(detail) + "."));
}

bool HttpHelper::IsConnected()
{
    return OrvexEngine::Application::get_internetReachability() != 0;
}

void HttpHelper::CheckConnection(Ref<OrvexEngine::GameObject> listener)
{
    connectionListener = listener;
    if (checkingConnection)
        return;
    // Without the check the listener would wait for good: it hears at once.
    if (!GameConfig::GetBool(HttpHelper::kConnectionCheckKey, true))
    {
        AnswerConnectionCheck();
        return;
    }
    checkingConnection = true;
    StartCoroutine(ConnectionCheck());
}

Ref<brisol::IEnumerator> HttpHelper::ConnectionCheck()
{
    co_yield nullptr;
    // Cleared before answering, so a listener that asks again from inside its message starts a new
    // check. With the flag still set it would be stored and left without an answer.
    checkingConnection = false;
    AnswerConnectionCheck();
}

void HttpHelper::AnswerConnectionCheck()
{
    // Copied and cleared before the message goes out; clearing afterwards would wipe a listener
    // registered during it.
    const Ref<OrvexEngine::GameObject> listener = connectionListener;
    connectionListener = nullptr;
    if (!listener)
        return;
    if (IsConnected())
        listener->SendMessage(Text(kConnectedMessage), OrvexEngine::SendMessageOptions::DontRequireReceiver);
    else
        listener->SendMessage(Text(kFinishMessage), brisol::Box<bool>(false),
                              OrvexEngine::SendMessageOptions::DontRequireReceiver);
}
} // namespace Game
