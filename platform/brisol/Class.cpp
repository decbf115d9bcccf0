/*
 * Keeps the process-wide registry of class records and the operations that work from them. A
 * ClassRecordBuilder fills one record; Finish then derives its summary flags and hands it to the
 * registry, where lookups by image, namespace and name find it. One lock guards the registry, and
 * separate ones serialise static constructors and class building. Static constructors run on
 * demand, parents first, and announce completion through atomics. The last functions use the
 * registered fields to walk an object's references, and construct, copy and destroy values.
 */
#include "platform/brisol/Class.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Registration.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Threads/Mutex.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>

namespace brisol
{

namespace
{

// Images and classes are held by unique_ptr, so the raw pointers handed out stay valid while the
// vectors grow. `classes` owns every finished record, while `byName` holds only listed ones, the
// first under each key.
struct ClassRegistry
{
    Mutex mutex;
    std::vector<std::unique_ptr<Image>> images;
    std::vector<std::unique_ptr<Class>> classes;
    std::map<std::tuple<const Image*, std::string, std::string>, const Class*> byName;
};

// Built on first use: records register during static initialisation.
ClassRegistry& Registry()
{
    // Never deleted, so records stay usable while other static objects are destroyed at exit.
    static ClassRegistry* registry = new ClassRegistry();
    return *registry;
}

// The caller must hold the registry lock: search and insertion have to be one step, or two threads
// could each add an image of the same name and split its classes between them.
Image* GetOrAddImage(ClassRegistry& registry, const char* imageName)
{
    for (const std::unique_ptr<Image>& image : registry.images)
    {
        if (image->GetName() == imageName)
            return image.get();
    }
    registry.images.push_back(std::make_unique<Image>(imageName));
    return registry.images.back().get();
}

// Compares class pointers, so a class carrying a derived attribute does not match a query for the
// base attribute.
bool Contains(const std::vector<const Class*>& classes, const Class* wanted)
{
    return std::find(classes.begin(), classes.end(), wanted) != classes.end();
}

// One lock for all static constructors: a static constructor may need another
// class's statics, and two threads must not run the same one twice.
Mutex& StaticConstructorMutex()
{
    static Mutex* mutex = new Mutex();
    return *mutex;
}

} // namespace

bool Field::HasAttribute(const Class* attribute) const
{
    return Contains(attributes, attribute);
}

bool Method::HasAttribute(const Class* attribute) const
{
    return Contains(attributes, attribute);
}

std::string Class::GetFullName() const
{
    if (m_Namespace.empty())
        return m_Name;
    return m_Namespace + "." + m_Name;
}

size_t Class::GetElementSize() const
{
    return IsValueType() ? m_ValueSize : sizeof(Object*);
}

const Field* Class::FindField(const char* name) const
{
    for (const Class* klass = this; klass != nullptr; klass = klass->m_Parent)
    {
        for (const Field& field : klass->m_Fields)
        {
            if (std::strcmp(field.name, name) == 0)
                return &field;
        }
    }
    return nullptr;
}

bool Class::IsSubclassOf(const Class* other, bool includeInterfaces) const
{
    if (other == nullptr)
        return false;
    for (const Class* klass = this; klass != nullptr; klass = klass->m_Parent)
    {
        if (klass == other)
            return true;
        if (includeInterfaces)
        {
            for (const Class* implemented : klass->m_Interfaces)
            {
                // The recursion follows the interface's own parents and interfaces, so a class
                // implementing an interface also counts as implementing whatever that interface
                // extends.
                if (implemented->IsSubclassOf(other, true))
                    return true;
            }
        }
    }
    return false;
}

bool Class::HasAttribute(const Class* attribute) const
{
    return Contains(m_Attributes, attribute);
}

const Class* Class::GetArrayClass() const
{
    // Fast path without the lock. The acquire load pairs with the release store below, so a thread
    // that sees the pointer also sees the finished record behind it.
    if (const Class* cached = m_ArrayClass.load(std::memory_order_acquire))
        return cached;
    ClassRegistry& registry = Registry();
    Mutex::AutoLock lock(registry.mutex);
    // Another thread may have made the class between the first load and taking the lock. Without
    // this second look one element class could get two array classes, and comparing class pointers
    // would tell equal array types apart.
    if (const Class* cached = m_ArrayClass.load(std::memory_order_acquire))
        return cached;
    const Class* arrayClass = MakeArrayClass(this);
    m_ArrayClass.store(arrayClass, std::memory_order_release);
    return arrayClass;
}

void Class::RunStaticConstructor() const
{
    // Works from the root down: if C derives from B and B from A, a first use of C runs A's
    // constructor, then B's, then C's.
    if (m_Parent != nullptr)
        m_Parent->EnsureStaticInitialized();
    // The lock is recursive: while a static constructor runs, only its own
    // thread gets past it, and that thread sees the class initialised when it
    // reaches the class again, as scripts expect. Every other thread waits
    // until the statics are complete.
    Mutex::AutoLock lock(StaticConstructorMutex());
    // A relaxed load is enough, as the lock already orders this thread after the one that ran the
    // constructor. The running flag covers re-entry: during the run the initialised flag is still
    // false, so a nested call on the same thread reaches this line and returns.
    if (m_StaticInitialized.load(std::memory_order_relaxed) || m_StaticConstructorRunning)
        return;
    m_StaticConstructorRunning = true;
    // A constructor that raises still counts as run: it is not retried.
    struct MarkInitialized
    {
        const Class& klass;
        // Runs on a normal return and when an exception leaves the constructor. This object is
        // declared after the lock and so destroyed before it is released: waiting threads find the
        // class already marked.
        ~MarkInitialized()
        {
            klass.m_StaticConstructorRunning = false;
            klass.SetStaticInitialized(true);
        }
    } markInitialized{*this};
    if (m_StaticConstructor != nullptr)
        m_StaticConstructor();
}

void Class::SetStaticInitialized(bool initialized) const
{
    // Set after the flag and cleared before it: a method found ready always
    // belongs to an initialised class.
    if (initialized)
        m_StaticInitialized.store(true, std::memory_order_release);
    // A static method has a null frameless invoker, so its ready one stays null in both directions
    // and callers fall back to the general invoker.
    for (const Method& method : m_Methods)
        std::atomic_ref(method.readyFramelessInvoker)
            .store(initialized ? method.framelessInvoker : nullptr, std::memory_order_release);
    if (!initialized)
        m_StaticInitialized.store(false, std::memory_order_release);
}

namespace
{

Mutex& ClassBuildingMutex()
{
    static Mutex* mutex = new Mutex();
    return *mutex;
}

} // namespace

// Each call needs a matching UnlockClassBuilding on the same thread, on failure paths too.
void LockClassBuilding()
{
    ClassBuildingMutex().Lock();
}

void UnlockClassBuilding()
{
    ClassBuildingMutex().Unlock();
}

// Runs no constructor itself and leaves the values of statics alone; each class's constructor runs
// again at its next EnsureStaticInitialized.
void ResetClassConstructors()
{
    ClassRegistry& registry = Registry();
    Mutex::AutoLock lock(registry.mutex);
    for (const std::unique_ptr<Class>& klass : registry.classes)
        klass->SetStaticInitialized(false);
}

// The new record has no owner until Finish passes it to the registry, so a builder must reach
// Finish exactly once; a second call would give the record two owners.
ClassRecordBuilder::ClassRecordBuilder(const char* imageName, const char* namespaceName,
                                       const char* className, const Class* parent)
    : m_Class(new Class())
{
    ClassRegistry& registry = Registry();
    Mutex::AutoLock lock(registry.mutex);
    m_Class->m_Image = GetOrAddImage(registry, imageName);
    m_Class->m_Namespace = namespaceName;
    m_Class->m_Name = className;
    m_Class->m_Parent = parent;
    // Starts from the parent's answer, so a class without references of its own is still traced
    // for inherited ones. The parent's flag is complete only after its Finish, so parents must be
    // finished first.
    if (parent != nullptr)
        m_Class->m_Traced = parent->m_Traced;
}

void ClassRecordBuilder::SetSizes(size_t instanceSize, size_t instanceAlignment, size_t valueSize)
{
    m_Class->m_InstanceSize = instanceSize;
    // Raises small alignments and keeps larger ones: where max_align_t is aligned to 16, a request
    // for 4 becomes 16 and one for 64 stays 64.
    m_Class->m_InstanceAlignment = std::max(instanceAlignment, alignof(std::max_align_t));
    m_Class->m_ValueSize = valueSize;
}

namespace
{

// A registration mistake is the class author's: reported at once, the
// mistaken member or class is left out.
void ReportRegistrationError(const std::string& message)
{
    ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError);
}

// A value-type field (not itself a reference) whose value holds references.
bool HoldsReferencesInside(const Field& field)
{
    return !field.holdsReference && field.type != nullptr && field.type->IsValueType() && field.type->IsTraced();
}

// Searches the parents as well, because offsets count from the start of the whole object and so
// identify a member across the entire chain.
const Field* FieldAtOffset(const Class* klass, size_t offset)
{
    for (; klass != nullptr; klass = klass->GetParent())
    {
        for (const Field& field : klass->GetFields())
        {
            if (field.offset == offset)
                return &field;
        }
    }
    return nullptr;
}

} // namespace

void ClassRecordBuilder::AddField(const char* name, const Class* type, size_t offset, uint16_t flags,
                                  bool holdsReference)
{
    // The collector walks every class's fields: a member registered twice
    // would be subtracted twice and its object cleared while still held.
    if (const Field* existing = FieldAtOffset(m_Class, offset))
    {
        ReportRegistrationError(std::string("Field '") + name + "' of class '" + m_Class->GetFullName() +
                                "' is the member already registered as '" + existing->name + "' of class '" +
                                existing->declaringClass->GetFullName() + "'; it is not registered again.");
        // Attributes that follow a refused member are dropped by AddAttribute; otherwise they
        // would land on whichever member was added before it.
        m_LastMember = LastMember::kRefused;
        return;
    }
    Field field;
    field.name = name;
    field.type = type;
    field.declaringClass = m_Class;
    field.offset = offset;
    field.flags = flags;
    field.holdsReference = holdsReference;
    m_Class->m_Fields.push_back(std::move(field));
    m_LastMember = LastMember::kField;
}

void ClassRecordBuilder::AddMethod(const char* name, const Class* returnType,
                                   std::vector<const Class*> parameterTypes, bool isStatic, Invoker invoker,
                                   FramelessInvoker framelessInvoker)
{
    // Methods bound automatically (engine messages, a delegate's Invoke) may
    // also be named by the class's Bind: the same function is one method.
    for (const Method& existing : m_Class->m_Methods)
    {
        // Both must match: the same name with another invoker is an overload and is kept.
        if (existing.invoker == invoker && std::strcmp(existing.name, name) == 0)
        {
            m_LastMember = LastMember::kRefused;
            return;
        }
    }
    Method method;
    method.name = name;
    method.declaringClass = m_Class;
    method.returnType = returnType;
    method.parameterTypes = std::move(parameterTypes);
    method.isStatic = isStatic;
    method.invoker = invoker;
    // The quick way in hands the target over as is: a static method would
    // receive one, so it always goes through its invoker.
    method.framelessInvoker = isStatic ? nullptr : framelessInvoker;
    m_Class->m_Methods.push_back(std::move(method));
    m_LastMember = LastMember::kMethod;
}

void ClassRecordBuilder::AddAttribute(const Class* attribute)
{
    // Taking back() is right below because each accepted member is pushed last and recorded in
    // m_LastMember at the same time.
    switch (m_LastMember)
    {
    case LastMember::kField:
        m_Class->m_Fields.back().attributes.push_back(attribute);
        break;
    case LastMember::kMethod:
        m_Class->m_Methods.back().attributes.push_back(attribute);
        break;
    case LastMember::kNone:
        m_Class->m_Attributes.push_back(attribute);
        break;
    case LastMember::kRefused:
        break;
    }
}

// Completes the flags that depend on all members, then publishes the record. The class of each
// value-type field must be finished already, since its traced flag is read here.
const Class* ClassRecordBuilder::Finish(bool listed)
{
    Class* klass = m_Class;
    for (const Field& field : klass->m_Fields)
        klass->m_Traced = klass->m_Traced || field.holdsReference || HoldsReferencesInside(field);
    klass->m_Traced = klass->m_Traced || klass->m_TraceElements != nullptr;
    klass->m_HasFinalizer = (klass->m_Parent != nullptr && klass->m_Parent->m_HasFinalizer) ||
                            std::any_of(klass->m_Methods.begin(), klass->m_Methods.end(),
                                        [](const Method& method) {
                                            // Only an instance method without parameters counts; a
                                            // static "Finalize", or one taking arguments, does not
                                            // make objects finalizable.
                                            return !method.isStatic && method.parameterTypes.empty() &&
                                                   std::strcmp(method.name, "Finalize") == 0;
                                        });
    // Method records are handed out by address: no later push may move them.
    klass->m_Fields.shrink_to_fit();
    klass->m_Methods.shrink_to_fit();

    ClassRegistry& registry = Registry();
    Mutex::AutoLock lock(registry.mutex);
    // The registry takes ownership of unlisted and duplicate classes too, so pointers to them
    // remain valid although no name leads there.
    registry.classes.emplace_back(klass);
    if (listed &&
        !registry.byName.try_emplace({klass->m_Image, klass->m_Namespace, klass->m_Name}, klass).second)
        ReportRegistrationError("Class '" + klass->GetFullName() + "' is registered twice in image '" +
                                klass->m_Image->GetName() + "'; the second one cannot be found by name.");
    return klass;
}

// The name must not be null, since it is compared with a std::string; OpenImage filters null out
// before calling.
const Image* GetImageByName(const char* imageName)
{
    ClassRegistry& registry = Registry();
    Mutex::AutoLock lock(registry.mutex);
    for (const std::unique_ptr<Image>& image : registry.images)
    {
        if (image->GetName() == imageName)
            return image.get();
    }
    return nullptr;
}

const Image* OpenImage(const char* fileName)
{
    if (fileName == nullptr)
        return nullptr;
    std::string name = fileName;
    const std::string extension = ".dll";
    // "mscorlib.dll" has 12 characters and is cut to the 8 of "mscorlib". The comparison is
    // case-sensitive, so a name ending in ".DLL" stays whole, as does the bare name ".dll", which
    // is not longer than the extension.
    if (name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
        name.resize(name.size() - extension.size());
    return GetImageByName(name.c_str());
}

const Image* GetCoreLibraryImage()
{
    // The core library's classes register with the runtime itself.
    return Object::StaticClass()->GetImage();
}

const Class* FindClass(const Image* image, const char* namespaceName, const char* className)
{
    // Accepting a null image lets the result of OpenImage be passed straight in.
    if (image == nullptr || namespaceName == nullptr || className == nullptr)
        return nullptr;
    ClassRegistry& registry = Registry();
    Mutex::AutoLock lock(registry.mutex);
    auto found = registry.byName.find({image, namespaceName, className});
    return found == registry.byName.end() ? nullptr : found->second;
}

const Class* FindClassInAnyImage(const char* namespaceName, const char* className)
{
    const Image* core = GetCoreLibraryImage();
    if (const Class* klass = FindClass(core, namespaceName, className))
        return klass;
    // The pointers are copied under the lock and searched after its release, as FindClass locks
    // for itself. They stay valid because images are never removed.
    std::vector<const Image*> images;
    {
        ClassRegistry& registry = Registry();
        Mutex::AutoLock lock(registry.mutex);
        for (const std::unique_ptr<Image>& image : registry.images)
            images.push_back(image.get());
    }
    for (const Image* image : images)
    {
        if (image == core)
            continue;
        if (const Class* klass = FindClass(image, namespaceName, className))
            return klass;
    }
    return nullptr;
}

std::vector<const Class*> GetImageClasses(const Image* image)
{
    std::vector<const Class*> classes;
    ClassRegistry& registry = Registry();
    Mutex::AutoLock lock(registry.mutex);
    for (const std::unique_ptr<Class>& klass : registry.classes)
    {
        if (klass->GetImage() != image)
            continue;
        // Listing is not stored in the record, so the map decides: an unlisted class, or the
        // second of a repeated name, finds either no entry or one that leads to another record.
        auto listed = registry.byName.find({image, klass->GetNamespace(), klass->GetName()});
        if (listed != registry.byName.end() && listed->second == klass.get())
            classes.push_back(klass.get());
    }
    return classes;
}

namespace
{

class TraceSlots final : public ReferenceSlotVisitor
{
public:
    explicit TraceSlots(Tracer& tracer) : m_Tracer(tracer) {}
    void Slot(Object** slot) override
    {
        if (*slot != nullptr)
            m_Tracer.Visit(*slot);
    }

private:
    Tracer& m_Tracer;
};

} // namespace

void VisitReferenceSlots(const Class* klass, char* base, ReferenceSlotVisitor& visitor)
{
    for (; klass != nullptr; klass = klass->GetParent())
    {
        // A value type's offsets count from its boxed form, so the nested base is moved back by
        // kBoxedValueOffset. If that is 16, a value at base + 48 is visited with base + 32, and
        // its field at offset 24 is found at base + 56, 8 bytes into the value.
        for (const Field& field : klass->GetFields())
        {
            if (field.holdsReference)
                visitor.Slot(reinterpret_cast<Object**>(base + field.offset));
            else if (HoldsReferencesInside(field))
                VisitReferenceSlots(field.type, base + field.offset - kBoxedValueOffset, visitor);
        }
    }
}

void TraceReferenceSlots(const Class* klass, char* base, Tracer& tracer)
{
    TraceSlots slots(tracer);
    VisitReferenceSlots(klass, base, slots);
}

void TraceReferences(Object* object, Tracer& tracer)
{
    if (object == nullptr)
        return;
    const Class* objectClass = object->GetClass();
    // This cannot skip traced elements: Finish sets the flag for a class with a trace function,
    // and derived classes inherit it.
    if (objectClass == nullptr || !objectClass->IsTraced())
        return;
    TraceReferenceSlots(objectClass, reinterpret_cast<char*>(object), tracer);
    // Only the nearest trace function in the parent chain runs. A derived class that sets its own
    // must therefore also report the elements its parent's function would have reported.
    for (const Class* klass = objectClass; klass != nullptr; klass = klass->GetParent())
    {
        if (TraceElementsFunction trace = klass->GetTraceElements())
        {
            trace(object, tracer);
            break;
        }
    }
}

// Writes nothing for a class without operations, which is why the memory must be zeroed
// beforehand.
void ConstructValue(const Class* valueClass, void* value)
{
    if (const ValueOperations* operations = valueClass->GetValueOperations())
        operations->construct(value);
}

// Without operations the bytes go through memcpy, so source and destination must not overlap.
void CopyValue(const Class* valueClass, void* destination, const void* source)
{
    if (const ValueOperations* operations = valueClass->GetValueOperations())
        operations->copyAssign(destination, source);
    else
        std::memcpy(destination, source, valueClass->GetValueSize());
}

// Call once for each constructed value: the operations drop its counted references, and a second
// call would drop them again. The memory itself is not freed.
void DestroyValue(const Class* valueClass, void* value)
{
    if (const ValueOperations* operations = valueClass->GetValueOperations())
        operations->destroy(value);
}

} // namespace brisol
