/*
 * Exercises the object runtime from class records up to concurrent use. The tests look up classes
 * and fields, read memory through the published offsets, box values, and trace references. Many of
 * them use GetRefCount to show who owns an object: a Ref, an array element and a GC handle each
 * add one. The thread tests attach through ScopedThreadAttach, and the stress test ends by
 * comparing object and handle counts with what should remain.
 */
#include "TestClasses.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/GCHandle.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/RuntimeThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace brisol::testing
{
namespace
{

// Keeps the visited objects in a set, so order and repeated visits do not affect a comparison. It
// stores bare pointers and takes no reference, leaving the counts under test unchanged.
class CollectingTracer : public Tracer
{
public:
    void Visit(Object* referenced) override { seen.insert(referenced); }
    std::set<Object*> seen;
};

TEST(ClassTest, RecordsDescribeRegisteredClasses)
{
    const Image* game = OpenImage("Bilm.dll");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetName(), "Bilm");
    EXPECT_EQ(FindClass(game, "Zoo", "Dog"), Dog::StaticClass());
    // Namespace names are matched with case.
    EXPECT_EQ(FindClass(game, "zoo", "Dog"), nullptr);
    EXPECT_EQ(OpenImage("Missing.dll"), nullptr);
    EXPECT_EQ(OpenImage("mscorlib.dll"), GetCoreLibraryImage());
    EXPECT_EQ(FindClass(GetCoreLibraryImage(), "System", "Int32"), ClassOf<int32_t>());

    const Class* dog = Dog::StaticClass();
    EXPECT_EQ(dog->GetParent(), Animal::StaticClass());
    EXPECT_TRUE(dog->IsSubclassOf(Object::StaticClass()));
    EXPECT_FALSE(Animal::StaticClass()->IsSubclassOf(dog));

    // Offsets are real: reading at the offset reaches the field.
    Ref<Dog> instance = New<Dog>();
    // The field is declared on Animal, so finding it through Dog shows that the search climbs to
    // the parent class.
    const Field* legs = dog->FindField("legs");
    ASSERT_NE(legs, nullptr);
    EXPECT_EQ(legs->declaringClass, Animal::StaticClass());
    EXPECT_TRUE(legs->IsPublic());
    EXPECT_EQ(legs->type, ClassOf<int32_t>());
    EXPECT_EQ(*reinterpret_cast<int32_t*>(reinterpret_cast<char*>(instance.Get()) + legs->offset), 4);
    const Field* friendField = dog->FindField("friendAnimal");
    ASSERT_NE(friendField, nullptr);
    EXPECT_TRUE(friendField->holdsReference);
    EXPECT_EQ(friendField->flags & kFieldAccessMask, kFieldPrivate);
    EXPECT_TRUE(dog->IsTraced());
}

TEST(ClassTest, TracingReportsReferenceFieldsAndArrayElements)
{
    Ref<Animal> a = New<Animal>();
    Ref<Animal> b = New<Animal>();
    a->friendAnimal = b;
    CollectingTracer fields;
    TraceReferences(a.Get(), fields);
    EXPECT_EQ(fields.seen, std::set<Object*>{b.Get()});

    Ref<Array> array = NewArray(Animal::StaticClass(), 3);
    array->SetObject(0, a.Get());
    array->SetObject(2, b.Get());
    CollectingTracer elements;
    TraceReferences(array.Get(), elements);
    // Element 1 was never set. The expected set has no null in it, so empty elements must not be
    // reported to the tracer.
    EXPECT_EQ(elements.seen, (std::set<Object*>{a.Get(), b.Get()}));
    a->friendAnimal = nullptr;
}

TEST(ArrayTest, ElementsLiveAtThePublishedOffset)
{
    Ref<Array> numbers = NewArray(ClassOf<int32_t>(), 4);
    EXPECT_EQ(numbers->GetLength(), 4u);
    EXPECT_EQ(numbers->GetElementSize(), sizeof(int32_t));
    EXPECT_EQ(numbers->GetClass(), ClassOf<int32_t>()->GetArrayClass());
    EXPECT_STREQ(numbers->GetClass()->GetName(), "Int32[]");
    numbers->At<int32_t>(3) = 7;
    // Computes the address of element 3 by hand: the array's start, plus the data offset, plus 3 *
    // 4 bytes. Code that reads arrays through raw offsets depends on this layout.
    const char* raw = reinterpret_cast<const char*>(numbers.Get()) + kArrayDataOffset + 3 * sizeof(int32_t);
    EXPECT_EQ(*reinterpret_cast<const int32_t*>(raw), 7);
    // Valid indexes run from 0 to 3, so an index equal to the length must raise.
    EXPECT_THROW(numbers->At<int32_t>(4), ScriptException);

    Ref<Array> animals = NewArray(Animal::StaticClass(), 1);
    Ref<Animal> animal = New<Animal>();
    animals->SetObject(0, animal.Get());
    // One reference belongs to the local variable and one to the array element.
    EXPECT_EQ(animal->GetRefCount(), 2);
    try
    {
        // The element class is checked on storing, and a mismatch raises instead of putting a
        // foreign object in the array.
        animals->SetObject(0, NewStringFromUTF8("not an animal").Get());
        FAIL() << "a string was stored in an Animal[]";
    }
    catch (const ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), ArrayTypeMismatchException::StaticClass());
    }
    animals = nullptr;
    EXPECT_EQ(animal->GetRefCount(), 1) << "the array released its element";
}

TEST(BoxingTest, ValueTypesAndEnumsBoxWithFieldOffsetsCountingTheHeader)
{
    const Class* point = ClassOf<Point>();
    EXPECT_TRUE(point->IsValueType());
    EXPECT_EQ(point->GetElementSize(), sizeof(Point));
    Ref<Object> boxed = Box(Point{1.5f, -2.0f});
    const Field* y = point->FindField("y");
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(*reinterpret_cast<float*>(reinterpret_cast<char*>(boxed.Get()) + y->offset), -2.0f);
    // Field offsets of a value type are measured from the start of its box. Subtract
    // kBoxedValueOffset to get the offset inside the bare struct.
    EXPECT_EQ(y->offset - kBoxedValueOffset, offsetof(Point, y));

    const Class* mood = ClassOf<Mood>();
    EXPECT_TRUE(mood->IsEnum());
    EXPECT_EQ(mood->GetEnumUnderlyingType(), ClassOf<int32_t>());
    ASSERT_EQ(mood->GetEnumValues().size(), 2u);
    EXPECT_EQ(mood->GetEnumValues()[1].value, 3);
    EXPECT_EQ(Unbox<int32_t>(Box(Mood::Angry).Get()), nullptr) << "an enum box is not an Int32 box";
}

TEST(BoxingTest, UnboxingNeedsTheExactClass)
{
    Ref<Object> boxed = Box<int32_t>(5);
    EXPECT_EQ(boxed->GetClass(), ClassOf<int32_t>());
    EXPECT_EQ(*Unbox<int32_t>(boxed.Get()), 5);
    // Even a type of the same size is refused: Unbox answers null, while UnboxOrRaise raises, also
    // when given a null object.
    EXPECT_EQ(Unbox<uint32_t>(boxed.Get()), nullptr);
    EXPECT_THROW(UnboxOrRaise<float>(boxed.Get()), ScriptException);
    EXPECT_THROW(UnboxOrRaise<float>(nullptr), ScriptException);
    EXPECT_TRUE(NewObject(String::StaticClass()).IsNull()) << "strings are made only from text";
}

TEST(GCHandleTest, HandlesHoldTheirTargetUntilFreed)
{
    Ref<Animal> animal = New<Animal>();
    const GCHandle handle = GCHandleNew(animal.Get());
    ASSERT_NE(handle, kNoGCHandle);
    EXPECT_EQ(GCHandleGetTarget(handle).Get(), animal.Get());
    // The handle owns a reference of its own besides the local one, so the target would outlive
    // the variable until the handle is freed.
    EXPECT_EQ(animal->GetRefCount(), 2);
    CollectingTracer roots;
    TraceGCHandleTargets(roots);
    EXPECT_EQ(roots.seen.count(animal.Get()), 1u);

    GCHandleFree(handle);
    EXPECT_EQ(animal->GetRefCount(), 1);
    EXPECT_EQ(GCHandleGetTarget(handle), nullptr);
    // The slot is reused, but the stale handle does not reach the new target.
    const GCHandle reused = GCHandleNew(animal.Get());
    EXPECT_EQ(GCHandleGetTarget(handle), nullptr);
    // Freeing a stale handle a second time must not release the new handle that took over its
    // slot.
    GCHandleFree(handle);
    EXPECT_EQ(GCHandleGetTarget(reused).Get(), animal.Get());
    GCHandleFree(reused);
    EXPECT_EQ(GCHandleNew(nullptr), kNoGCHandle);
}

TEST(RuntimeThreadTest, FourSlotsAreSharedAndCounted)
{
    EXPECT_NE(GetCurrentRuntimeThread(), nullptr) << "the main thread is always attached";
    // Starts at -1 so that a thread that never wrote its result differs from one that was refused
    // a slot.
    std::vector<int> holds(6, -1);
    // One byte per thread: a packed vector<bool> would make the threads' writes race.
    std::vector<char> attachedInside(6, false);
    std::vector<char> attachedAfter(6, true);
    // Threads run one after another, each keeping its scope open while the
    // next starts, so the slot count decides deterministically.
    std::vector<std::thread> threads;
    // Atomics cannot be moved, so each is held by pointer to let the vector grow.
    std::vector<std::unique_ptr<std::atomic<bool>>> release;
    std::vector<std::unique_ptr<std::atomic<bool>>> ready;
    for (int index = 0; index < 6; ++index)
    {
        release.push_back(std::make_unique<std::atomic<bool>>(false));
        ready.push_back(std::make_unique<std::atomic<bool>>(false));
    }
    for (int index = 0; index < 6; ++index)
    {
        threads.emplace_back(
            [&, index]
            {
                {
                    EXPECT_EQ(GetCurrentRuntimeThread(), nullptr);
                    ScopedThreadAttach outer;
                    // A nested scope must not use up another slot: four threads open two scopes
                    // each and all still hold one.
                    ScopedThreadAttach nested;
                    holds[static_cast<size_t>(index)] = outer.HoldsSlot() && nested.HoldsSlot() ? 1 : 0;
                    attachedInside[static_cast<size_t>(index)] = GetCurrentRuntimeThread() != nullptr;
                    ready[static_cast<size_t>(index)]->store(true);
                    // Keeps both scopes open, and so the slot taken, until all six threads have
                    // tried to attach.
                    while (!release[static_cast<size_t>(index)]->load())
                        std::this_thread::yield();
                }
                attachedAfter[static_cast<size_t>(index)] = GetCurrentRuntimeThread() != nullptr;
            });
        // Waits until this thread has tried for its slot before starting the next. Without this,
        // which threads get the four slots would depend on scheduling.
        while (!ready[static_cast<size_t>(index)]->load())
            std::this_thread::yield();
    }
    for (auto& flag : release)
        flag->store(true);
    for (std::thread& thread : threads)
        thread.join();
    // The first four threads get slots although the main thread is attached too, so it does not
    // use up one of the four.
    EXPECT_EQ(holds, (std::vector<int>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(attachedInside, (std::vector<char>{true, true, true, true, false, false}));
    EXPECT_EQ(attachedAfter, std::vector<char>(6, false));
}

TEST(RuntimeThreadTest, UnattachedThreadsCannotInvoke)
{
    Ref<Animal> animal = New<Animal>();
    Ref<Exception> exception;
    // The failure comes back through the exception argument and is not thrown, as an exception
    // leaving the thread function would end the program. Joining first makes it visible here.
    std::thread([&]
                { Invoke(FindMethod(Animal::StaticClass(), "Add", 2), animal.Get(), nullptr, &exception); })
        .join();
    ASSERT_FALSE(exception.IsNull());
    EXPECT_EQ(exception->GetClass(), InvalidOperationException::StaticClass());
}

TEST(ObjectStressTest, AttachedThreadsAllocateAndReleaseSharedObjects)
{
    // Taken before the shared object is made, so the final count must be exactly one higher while
    // that object lives.
    const size_t trackedBefore = TrackedObjects::Count();
    Ref<Animal> shared = New<Animal>();
    constexpr int kThreads = 4;
    constexpr int kIterations = 5000;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
    {
        threads.emplace_back(
            [&shared]
            {
                ScopedThreadAttach attach;
                for (int iteration = 0; iteration < kIterations; ++iteration)
                {
                    Ref<Animal> mine = New<Animal>();
                    mine->friendAnimal = shared;
                    Ref<Object> boxed = Box<int32_t>(iteration);
                    Ref<String> text = NewStringFromUTF8("stress");
                    Ref<Array> list = NewArray(Animal::StaticClass(), 2);
                    list->SetObject(0, mine.Get());
                    list->SetObject(1, shared.Get());
                    // The handle briefly holds the list, which in turn holds both animals. Once it
                    // is freed, the end of the iteration must release the list, its elements and
                    // their links.
                    const GCHandle handle = GCHandleNew(list.Get());
                    GCHandleFree(handle);
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Any lost or doubled update among the 20,000 iterations would leave a count other than the
    // one held by this variable.
    EXPECT_EQ(shared->GetRefCount(), 1);
    EXPECT_EQ(TrackedObjects::Count(), trackedBefore + 1);
    // This is an absolute count, not a difference, so tests run earlier in the same process must
    // have freed their handles as well.
    EXPECT_EQ(GCHandleCount(), 0u);
}

} // namespace
} // namespace brisol::testing
