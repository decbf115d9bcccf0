/*
 * Declares sample types for runtime tests: an object that reports its destruction, a plain value
 * type, an enum, and a base and derived class with fields, overloads and a failing method.
 */
#pragma once

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Registration.h"

#include <atomic>
#include <string>

namespace brisol::testing
{

// Counts its destructions in a word outside its own memory, so a test can
// tell whether and how often it was freed, also under a reader.
class CountedTarget : public Object
{
    BRISOL_CLASS(CountedTarget, Object)

public:
    ~CountedTarget() override
    {
        if (destructions != nullptr)
            destructions->fetch_add(1);
    }

    // Not owned: the counter must outlive the object. Null turns the counting off.
    std::atomic<int>* destructions = nullptr;
};

struct Point
{
    BRISOL_CLASS(Point, void)

public:
    float x;
    float y;
};

enum class Mood : int32_t
{
    Calm = 0,
    // The gap makes the value differ from the position: Angry is the second entry but has the
    // value 3.
    Angry = 3,
};

class Animal : public Object
{
    BRISOL_CLASS(Animal, Object)

public:
    // The field itself starts at 0, so a value of 4 shows that ctor has run.
    void ctor() { legs = 4; }
    virtual Ref<String> Speak() { return NewStringFromUTF8("..."); }
    int32_t Add(int32_t a, int32_t b) { return a + b; }
    int32_t Add(int32_t a) { return a + legs; }
    void Fail(Ref<String> message) { Raise<InvalidOperationException>(message->ToUTF8().c_str()); }
    void CallFail() { Invoke0("Fail"); }
    static int32_t CountCalls() { return ++*s_Calls; }

    int32_t legs = 0;
    Ref<Animal> friendAnimal;
    static inline ClassStatic<int32_t> s_Calls{0};
    static inline ClassStatic<Ref<Animal>> s_Favourite;

private:
    void Invoke0(const char* name);
};

class Dog : public Animal
{
    BRISOL_CLASS(Dog, Animal)

public:
    Ref<String> Speak() override { return NewStringFromUTF8("Woof"); }
    // Hides Animal's Add, which is not virtual: for 3 and 4 this gives 12, but a call through an
    // Animal gives 7.
    int32_t Add(int32_t a, int32_t b) { return a * b; }
};

} // namespace brisol::testing

BRISOL_ENUM(brisol::testing::Mood)
