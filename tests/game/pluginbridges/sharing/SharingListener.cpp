/*
 * Turns the manager's sharing events into text lines in the static list heard. Subscribe gives
 * SharingManager one delegate per event, and each handler puts its object's name in front of what
 * it heard, so lines of several listeners can be told apart. With destroysManager set, the finish
 * handler also destroys the object named "SharingManager" while that event is still being handled.
 */
#include "tests/game/pluginbridges/sharing/SharingListener.h"

#include "scriptapi/GameObject.h"

namespace SharingTests
{
using Game::SharingManager;

BRISOL_REGISTER(SharingListener, "Bilm", "SharingTests")
void SharingListener::Bind(brisol::ClassBuilder<SharingListener>& c)
{
    c.Method<&SharingListener::OnFinished>("OnFinished");
    c.Method<&SharingListener::OnCancelled>("OnCancelled");
}

void SharingListener::Subscribe()
{
    const Ref<SharingListener> self(this);
    SharingManager::add_sharingFinishedEvent(
        brisol::MakeDelegate<Game::SharingFinishedHandler, &SharingListener::OnFinished>(self));
    SharingManager::add_sharingCancelledEvent(
        brisol::MakeDelegate<Game::SharingCancelledHandler, &SharingListener::OnCancelled>(self));
}

void SharingListener::OnFinished(Ref<brisol::String> activityType)
{
    // Noted before the destruction below, so the line is kept even when the manager goes away
    // within this same call.
    heard.push_back(Name() + " finished: " + brisol::StringToUTF8(activityType.Get()));
    if (destroysManager)
        OrvexEngine::Object::DestroyImmediate(
            Ref<OrvexEngine::Object>(OrvexEngine::GameObject::Find(brisol::NewStringFromUTF8("SharingManager")).Get()));
}

void SharingListener::OnCancelled()
{
    heard.push_back(Name() + " cancelled");
}

std::string SharingListener::Name()
{
    return brisol::StringToUTF8(get_gameObject()->get_name().Get());
}
} // namespace SharingTests
