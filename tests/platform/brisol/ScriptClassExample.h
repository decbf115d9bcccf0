// Game/Ship.h
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Closure.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/List.h"

namespace Game
{
using brisol::Ref;

class IDamageable : public brisol::Interface // interfaces derive from Interface only
{
    BRISOL_CLASS(IDamageable, brisol::Interface)

public:
    virtual void Hit(int32_t damage) = 0;
};

class SankHandler : public brisol::DelegateType<void, int32_t> // void(int shipsLeft)
{
    BRISOL_CLASS(SankHandler, brisol::MulticastDelegate)
};

class Vessel : public brisol::Object // an abstract base: Object (or a class derived from it) first
{
    BRISOL_CLASS(Vessel, brisol::Object)

public:
    void ctor() { hull = 10; }   // field initialisers and constructor body
    virtual int32_t Cost() = 0;  // pure virtual: the class registers as abstract

    int32_t hull = 0;            // the C++ constructor only zeroes fields
};

class Ship : public Vessel, public IDamageable // script parent first, then interfaces
{
    BRISOL_CLASS(Ship, Vessel) // every class has its own, naming its script parent

public:
    void ctor() { cargo = brisol::New<brisol::List<int32_t>>(); } // Vessel::ctor() has run
    int32_t Cost() override { return hull * 100; }
    void Hit(int32_t damage) override;
    void Update();                                              // engine message: bound by itself
    Ref<brisol::IEnumerator> Sink(Ref<Ship> escort, int32_t frames); // coroutine: parameters by value

    Ref<Ship> wingman;                     // script objects only through Ref
    Ref<brisol::List<int32_t>> cargo;
    brisol::Event<SankHandler> Sank;       // an instance event, traced like a Ref field
    static inline brisol::ClassStatic<int32_t> s_Afloat{0}; // reset by ResetClassStatics
};

// The library's one registration function, called at scripting start-up.
void RegisterGameClasses();
} // namespace Game

// Game/Ship.cpp
namespace Game
{
BRISOL_REGISTER(IDamageable, "Bilm", "Game") // image name, namespace
void IDamageable::Bind(brisol::ClassBuilder<IDamageable>& c)
{
    c.Method<&IDamageable::Hit>("Hit");
}

BRISOL_REGISTER(SankHandler, "Bilm", "Game")
void SankHandler::Bind(brisol::ClassBuilder<SankHandler>&) {} // Invoke registers itself

BRISOL_REGISTER(Vessel, "Bilm", "Game")
void Vessel::Bind(brisol::ClassBuilder<Vessel>& c) // members in declaration order
{
    c.Flags(brisol::kClassAbstract);
    c.Field("hull", &Vessel::hull);
    c.Method<&Vessel::Cost>("Cost");
}

BRISOL_REGISTER(Ship, "Bilm", "Game")
void Ship::Bind(brisol::ClassBuilder<Ship>& c) // its own members only: hull is Vessel's
{
    c.Interface<IDamageable>();
    c.Field("wingman", &Ship::wingman, brisol::kFieldPrivate);
    c.Field("cargo", &Ship::cargo);
    c.Field("Sank", &Ship::Sank);
    c.Method<&Ship::Sink>("Sink");
}

void RegisterGameClasses()
{
    brisol::RegisterClasses<IDamageable, SankHandler, Vessel, Ship>();
}

void Ship::Hit(int32_t damage)
{
    if (damage < 0)
        brisol::Raise<brisol::ArgumentOutOfRangeException>("damage");
    hull -= damage;
    if (hull <= 0)
        Sank.Invoke(--*s_Afloat);
}

void Ship::Update()
{
    cargo->RemoveAll([](int32_t crate) { return crate == 0; });
    cargo->Sort();
}

Ref<brisol::IEnumerator> Ship::Sink(Ref<Ship> escort, int32_t frames)
{
    brisol::FrameRef<Ship> watcher = std::move(escort); // a frame local the collector traces
    for (int32_t frame = 0; frame < frames; ++frame)
    {
        co_yield nullptr;
        if (watcher)
            watcher->hull += 1;
    }
}
} // namespace Game
