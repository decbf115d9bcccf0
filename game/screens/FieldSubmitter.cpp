/*
 * Submit wraps the value in a form, queues it together with a callback, and that callback relays
 * any reply to the target as a message.
 */
#include "game/screens/FieldSubmitter.h"

#include "game/common/UIPartNames.h"
#include "game/data/GameConfig.h"
#include "game/data/WebRequestQueue.h"
#include "scriptapi/WWWForm.h"

namespace Game
{
BRISOL_REGISTER(FieldSubmitter, "Bilm", "Game")
void FieldSubmitter::Bind(brisol::ClassBuilder<FieldSubmitter>& c)
{
    c.Method<&FieldSubmitter::Awake>("Awake");
    c.Method<&FieldSubmitter::Submit>("Submit");
}

void FieldSubmitter::Awake()
{
    // The logger is a class static, so each instance that wakes replaces the one shared by all of
    // them.
    Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
}

void FieldSubmitter::Submit(brisol::Ref<OrvexEngine::GameObject> target, brisol::Ref<brisol::String> value)
{
    const Ref<OrvexEngine::WWWForm> form = brisol::New<OrvexEngine::WWWForm>();
    form->AddField(brisol::NewStringFromUTF8(UIPartNames::kSubmitFieldName), value);
    const std::string address = GameConfig::GetString(UIPartNames::kSubmitAddressKey, UIPartNames::kSubmitDefaultAddress);
    // The lambda captures the target by value, so it holds its own reference until the callback
    // runs, and tests it before use. Only the reply argument is read; the other two are ignored. A
    // target without the reply method is accepted.
    WebRequestQueue::Send(brisol::New<WebRequest>(
        brisol::NewStringFromUTF8(address.c_str()), Ref<brisol::Object>(form.Get()),
        WebRequestCallback([target](const Ref<brisol::Object>&, bool, const Ref<brisol::Object>& reply) {
            if (target)
                target->SendMessage(brisol::NewStringFromUTF8(UIPartNames::kSubmitReplyMethod), reply,
                                    OrvexEngine::SendMessageOptions::DontRequireReceiver);
        })));
}
} // namespace Game
