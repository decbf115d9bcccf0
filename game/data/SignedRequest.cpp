/*
 * Builds requests whose header carries a digest of the body and a configured key, and supplies
 * texts that go with them. SendSignedRequest has BuildSignedRequest make the request and then
 * queues it. The remaining functions give the language code, a body holding it, and the text of a
 * finished transfer.
 */
#include "game/data/SignedRequest.h"

#include "game/common/GameNames.h"
#include "game/common/ServerNames.h"
#include "game/data/GameConfig.h"
#include "game/data/JsonText.h"
#include "game/data/LocalizationService.h"
#include "game/data/SaveDigest.h"
#include "game/data/WebRequestQueue.h"
#include "scriptapi/WWW.h"
#include "scriptapi/WWWForm.h"

namespace Game
{
Ref<WebRequest> BuildSignedRequest(const std::string& address, const std::string& body,
                                   WebRequestCallback callback)
{
    // Without a configured key no request is made: the result is null, SendSignedRequest returns
    // false and the callback is never called.
    const std::string signing = GameConfig::GetString(kRequestSigningKey, "");
    if (signing.empty())
        return nullptr;
    Ref<WebRequest::Headers> headers = brisol::New<WebRequest::Headers>();
    // The digest covers the body with the key directly after it, while the form carries the body
    // alone. The receiver has to join them in the same order, and the body must not change between
    // the two steps.
    headers->set_Item(brisol::NewStringFromUTF8(kRequestDigestHeader),
                      brisol::NewStringFromUTF8(SaveDigest::ComputeDigestUTF8(body + signing).c_str()));
    Ref<OrvexEngine::WWWForm> form = brisol::New<OrvexEngine::WWWForm>();
    // Passed with its length, so the text does not end early at a zero byte.
    form->AddField(brisol::NewStringFromUTF8(kDigestDataKey),
                   brisol::NewStringFromUTF8(body.data(), body.size()));
    return brisol::New<WebRequest>(brisol::NewStringFromUTF8(address.data(), address.size()),
                                   Ref<brisol::Object>(form.Get()), std::move(callback), headers);
}

bool SendSignedRequest(const std::string& body, WebRequestCallback callback)
{
    const Ref<WebRequest> request = BuildSignedRequest(kPlayerRequestPath, body, std::move(callback));
    if (request.IsNull())
        return false;
    WebRequestQueue::Send(request);
    // True means only that the request was queued; its outcome arrives through the callback.
    return true;
}

std::string DownloadLanguageCode()
{
    Ref<LocalizationService> localisation = LocalizationService::GetOrCreate();
    return localisation.IsNull() ? std::string()
                                 : brisol::StringToUTF8(localisation->GetDownloadLanguageCode().Get());
}

// The language member is written even when there is no localisation service to give a code.
std::string LanguageRequestBody()
{
    const std::string code = DownloadLanguageCode();
    Ref<JsonObject> body = NewJsonObject();
    body->Add(brisol::NewStringFromUTF8(kLanguageMemberKey),
              Ref<brisol::Object>(brisol::NewStringFromUTF8(code.c_str()).Get()));
    return JsonCodec::SerializeUTF8(Ref<brisol::Object>(body.Get()));
}

Ref<brisol::String> TransferText(const Ref<brisol::Object>& transfer)
{
    // A null transfer gives an empty text, so log messages can call this without a check. The
    // class test has to precede the static_cast, which verifies nothing itself.
    if (transfer.IsNull() || !transfer->GetClass()->IsSubclassOf(brisol::ClassOf<OrvexEngine::WWW>()))
        return brisol::NewStringFromUTF8("");
    return static_cast<OrvexEngine::WWW*>(transfer.Get())->get_text();
}
} // namespace Game
