#pragma once

// The game's persistent root component: on waking it adds the game's service
// components to its own object and registers each under its engine text form
// ("GameRoot (Game.WebRequestQueue)"), so any component fetches a service by
// class. A second registry destroys its own object and sets up nothing.

#include "game/data/GameService.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/MonoBehaviour.h"

#include <string>

namespace Game
{
class ServiceRegistry : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ServiceRegistry, OrvexEngine::MonoBehaviour)

public:
    using Services = brisol::Dictionary<Ref<brisol::String>, Ref<brisol::Object>>;

    void Awake();
    void Start();

    // The service registered for T; a stored null gives null; an unregistered
    // class raises KeyNotFoundException, another class InvalidCastException.
    template <typename T>
    static Ref<T> Get()
    {
        Ref<brisol::Object> service = TheServices()->get_Item(KeyOf(T::StaticClass()->GetFullName()));
        if (service.IsNull())
            return nullptr;
        if (!service->GetClass()->IsSubclassOf(T::StaticClass()))
            brisol::RaiseInvalidCast(service->GetClass(), T::StaticClass());
        return Ref<T>(static_cast<T*>(service.Get()));
    }
    // The service registered for T, or null when none is (or it is no T).
    template <typename T>
    static Ref<T> Find()
    {
        Ref<brisol::Object> service;
        TheServices()->TryGetValue(KeyOf(T::StaticClass()->GetFullName()), service);
        if (service.IsNull() || !service->GetClass()->IsSubclassOf(T::StaticClass()))
            return nullptr;
        return Ref<T>(static_cast<T*>(service.Get()));
    }
    // Stores the service under the class name's key, replacing an earlier one.
    static bool Register(const std::string& className, const Ref<brisol::Object>& service);
    static bool IsReady();
    static Ref<ServiceRegistry> Instance();

    static Ref<brisol::String> KeyOf(const std::string& className);
    static const Ref<Services>& TheServices();

private:
    void AddServiceComponents();
};
} // namespace Game
