/*
 * Builds and counts the per-class records that tell which script method answers each engine
 * message. GetOrCreateMonoScriptCache hashes a key made from the class, asks the manager's map and
 * builds a cache on a miss; that cache is offered to the map when it is first retained. A build
 * classifies the class, gathers its methods up the hierarchy, indexes them by name and checks each
 * candidate's signature, leaving a slot null where it does not fit. The message table and the RPC
 * callback are file-wide and read during a build, so changing them does not alter caches that
 * exist already.
 */
#include "Runtime/Mono/MonoScriptCache.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingClassIDs.h"
#include "Runtime/Mono/ScriptingMethodSearch.h"
#include "Runtime/Utilities/MurmurHash.h"

#include <string_view>
#include <unordered_map>

namespace
{

constexpr uint32_t kClassKeySeed = 0xd00dd00du;
// Classes that were not found share this one key. A real key contains colons, so it cannot equal
// this text.
constexpr const char* kClassNotFoundKey = "ClassNotFound";
constexpr const char* kLogFile = "Runtime/Mono/MonoScriptCache";
// Messages sent by name reach script methods only with this registry flag.
constexpr int32_t kMessageSendsToScripts = 1;

// The plan type is opaque here, so the code that makes the plans supplies the function that frees
// them.
ScriptFieldPlanCacheDestroyer s_DestroyFieldPlans = nullptr;
ScriptRPCCallback s_RPCCallback = nullptr;

// ---- Diagnostics -----------------------------------------------------------

void ReportCacheError(const std::string& message, const ::Object* owner)
{
    const MonoManager* manager = GetMonoManager();
    ReportLogMessage(message.c_str(), 0, kLogFile, 0, kLogModeErrorOnLogChannel,
                     owner != nullptr ? owner->GetInstanceID() : 0,
                     manager != nullptr ? manager->GetInstanceID() : 0);
}

// ---- Checkers of the fixed slots -------------------------------------------

// A parameter takes the expected class when it is a class the expected one is
// (or derives from), or System.Object for a reference: a value is passed
// unboxed, so only its own class can take it.
bool ParameterTakes(ScriptingClassPtr parameter, ScriptingClassPtr expected)
{
    if (parameter == nullptr)
        return false;
    // A null expected class falls through: only a System.Object parameter can then pass.
    if (expected != nullptr && ScriptingClassIsValueType(expected))
        return parameter == expected;
    if (parameter == GetCommonScriptingClasses().systemObject)
        return true;
    // The test runs from the expected class up to the parameter: a method may declare a base of
    // what it is sent, but not a more derived class.
    return expected != nullptr && ScriptingClassIsSubclassOf(expected, parameter, true);
}

ScriptingMethodPtr CheckOnRenderImage(ScriptingMethodPtr method, ScriptingClassPtr klass,
                                      const ::Object* owner)
{
    ScriptingClassPtr renderTexture = GetCoreScriptingClasses()->renderTexture;
    return CheckScriptMessageParameters(method, klass, owner, {renderTexture, renderTexture});
}

ScriptingMethodPtr CheckOnSerializeNetworkView(ScriptingMethodPtr method, ScriptingClassPtr klass,
                                               const ::Object* owner)
{
    CoreScriptingClassesReader core = GetCoreScriptingClasses();
    // Both the short and the long form are legal. Any other count goes to the two-parameter check,
    // so its error asks for exactly 2.
    if (ScriptingMethodGetParameterCount(method) == 1)
        return CheckScriptMessageParameters(method, klass, owner, {core->bitStream});
    return CheckScriptMessageParameters(method, klass, owner, {core->bitStream, core->networkMessageInfo});
}

ScriptingMethodPtr CheckOnNetworkInstantiate(ScriptingMethodPtr method, ScriptingClassPtr klass,
                                             const ::Object* owner)
{
    return CheckScriptMessageParameters(method, klass, owner, {GetCoreScriptingClasses()->networkMessageInfo});
}

ScriptingMethodPtr CheckOnAudioFilterRead(ScriptingMethodPtr method, ScriptingClassPtr klass,
                                          const ::Object* owner)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    // The array is a reference, so System.Object is accepted in its place; the integer is a value
    // and has to match exactly.
    return CheckScriptMessageParameters(method, klass, owner, {common.floatSingleArray, common.int32});
}

// A null name turns the slot off. A null checker selects the default rule of FixedSlotContent: no
// parameters, and a coroutine only where the slot allows one.
struct ScriptMessageEntry
{
    const char* name;
    ScriptMessageChecker checker;
};

// Indexed by slot number, so the order has to agree with the kSlot constants. "Start" and "Main"
// appear twice on purpose: one slot of each pair accepts a coroutine, the other holds the method
// only when it is not one.
ScriptMessageEntry s_ScriptMessages[kScriptMessageCount] = {
    {"Update", nullptr},
    {"LateUpdate", nullptr},
    {"FixedUpdate", nullptr},
    {"Awake", nullptr},
    {"Start", nullptr},
    {"Main", nullptr},
    {"OnRenderObject", nullptr},
    {"OnEnable", nullptr},
    {"OnDisable", nullptr},
    {"OnDisableINTERNAL", nullptr},
    {"Start", nullptr},
    {"Main", nullptr},
    {"OnRenderImage", &CheckOnRenderImage},
    {"OnDrawGizmos", nullptr},
    {"OnGUI", nullptr},
    {"OnValidate", nullptr},
    {"OnSerializeNetworkView", &CheckOnSerializeNetworkView},
    {"OnNetworkInstantiate", &CheckOnNetworkInstantiate},
    {"OnDestroy", nullptr},
    {"OnAudioFilterRead", &CheckOnAudioFilterRead},
    {"OnDidApplyAnimationProperties", nullptr},
};

// ---- Building ----------------------------------------------------------------

int32_t ClassifyScriptClass(ScriptingClassPtr klass)
{
    // The first match wins, so an abstract class derived from MonoBehaviour is reported as
    // abstract, not as a behaviour.
    if (klass == nullptr)
        return kScriptKindMissing;
    if (ScriptingClassIsAbstract(klass))
        return kScriptKindAbstract;
    if (ScriptingClassIsGeneric(klass))
        return kScriptKindGeneric;
    CoreScriptingClassesReader core = GetCoreScriptingClasses();
    if (core->monoBehaviour != nullptr && ScriptingClassIsSubclassOf(klass, core->monoBehaviour, false))
        return kScriptKindMonoBehaviour;
    if (core->scriptableObject != nullptr && ScriptingClassIsSubclassOf(klass, core->scriptableObject, false))
        return kScriptKindScriptableObject;
    return kScriptKindNotDerived;
}

// The class's methods, then its base's, up to and including the engine's
// Object class.
std::vector<ScriptingMethodPtr> CollectHierarchyMethods(ScriptingClassPtr klass)
{
    ScriptingClassPtr engineObject = GetCoreScriptingClasses()->object;
    std::vector<ScriptingMethodPtr> methods;
    for (; klass != nullptr; klass = ScriptingClassGetParent(klass))
    {
        ScriptingEnumerateMethods(klass, methods);
        // Tested after the methods are added, so the engine's Object contributes its own methods
        // and the walk stops before System.Object. A class outside that hierarchy is followed
        // until it has no parent.
        if (klass == engineObject)
            break;
    }
    return methods;
}

using MethodIndex = std::unordered_map<std::string_view, ScriptingMethodPtr>;

// Visited from the end, so the most derived class wins and, within one class,
// the first declaration of a name.
MethodIndex IndexInstanceMethods(const std::vector<ScriptingMethodPtr>& methods)
{
    // The keys are views of the names the runtime returns, not copies, so those strings have to
    // outlive the index.
    MethodIndex index;
    // With the derived Update at position 0 and the base Update at 1, the base one is stored first
    // and then overwritten.
    for (auto method = methods.rbegin(); method != methods.rend(); ++method)
    {
        // Static methods are left out before the overwrite, so a static Update in a derived class
        // does not hide an instance Update of its base.
        if (!ScriptingMethodIsStatic(*method))
            index[ScriptingMethodGetName(*method)] = *method;
    }
    return index;
}

ScriptingMethodPtr Lookup(const MethodIndex& index, const char* name)
{
    // The name becomes a string_view here and so must not be null.
    auto found = index.find(name);
    return found == index.end() ? nullptr : found->second;
}

bool ReturnsEnumerator(ScriptingMethodPtr method)
{
    // Only a return type that is exactly IEnumerator counts as a coroutine; a class implementing
    // it does not.
    ScriptingClassPtr enumerator = GetCommonScriptingClasses().iEnumerator;
    return enumerator != nullptr && ScriptingMethodGetReturnClass(method) == enumerator;
}

ScriptingMethodPtr FixedSlotContent(int slot, ScriptingMethodPtr method, ScriptingClassPtr klass,
                                    const ::Object* owner)
{
    const ScriptMessageEntry& entry = s_ScriptMessages[slot];
    // A checker replaces all the default rules, the coroutine test included.
    if (entry.checker != nullptr)
        return entry.checker(method, klass, owner);
    const std::string prefix =
        std::string("Script error (") + ScriptingClassGetName(klass) + "): " + entry.name;
    if (ScriptingMethodGetParameterCount(method) != 0)
    {
        ReportCacheError(prefix + "() can not take parameters.", owner);
        return nullptr;
    }
    if (!ReturnsEnumerator(method))
        return method;
    // An IEnumerator Start() is kept here. In the matching no-coroutine slot the same method ends
    // as null without an error, since it is legal and already held, while an IEnumerator Update()
    // is reported.
    if (slot == kSlotStart || slot == kSlotMain)
        return method;
    if (slot != kSlotStartNoCoroutine && slot != kSlotMainNoCoroutine)
        ReportCacheError(prefix + "() can not be a coroutine.", owner);
    return nullptr;
}

// The type name a message method's parameter has to have, for the message.
std::string ExpectedParameterTypeName(const MessageIdentifier& message)
{
    // Parameter types below kMessageDataInt are native class ids; the others are kinds of data
    // with a script type name, if they have one.
    if (message.parameterType < kMessageDataInt)
        return ClassIDToName(message.parameterType);
    return message.scriptParameterTypeName != nullptr ? message.scriptParameterTypeName : "";
}

bool ParameterSuitsMessage(ScriptingClassPtr parameter, const MessageIdentifier& message)
{
    // A named type matches only exactly, but a mismatch is not final: the rules below may still
    // accept the parameter.
    if (message.scriptParameterTypeName != nullptr)
    {
        ScriptingClassPtr named =
            GetScriptingClassOptional(kEngineAssemblyName, "OrvexEngine", message.scriptParameterTypeName);
        if (named != nullptr && named == parameter)
            return true;
    }
    if (message.parameterType == kMessageDataScriptObject)
        return true;
    if (message.parameterType < kMessageDataInt)
    {
        const int32_t parameterClassID = GetClassIDForScriptClass(parameter);
        // The method may take the message's native class or one of its bases. A class without a
        // native id gives -1 and is refused.
        return parameterClassID != -1 && IsClassDerivedFrom(message.parameterType, parameterClassID);
    }
    const MonoManager* manager = GetMonoManager();
    // The other kinds need the parameter's mapped id to equal the message's type, with no
    // allowance for bases. Without a manager nothing matches.
    return manager != nullptr && manager->ClassIDForScriptingClass(parameter) == message.parameterType;
}

// Returns the method if it can receive the message, or null after reporting why not. The return
// type is not examined, so a coroutine is accepted.
ScriptingMethodPtr MessageSlotContent(ScriptingMethodPtr method, const MessageIdentifier& message,
                                      const ::Object* owner)
{
    const std::string prefix = std::string("Script error: ") + message.messageName + "\n";
    const char* suffix = "The message will be ignored.";
    const int parameterCount = ScriptingMethodGetParameterCount(method);
    // A method may leave out the parameter even when the message carries one.
    if (parameterCount == 0)
        return method;
    if (parameterCount >= 2)
    {
        ReportCacheError(prefix + "The message must have 0 or 1 parameters.\n" + suffix, owner);
        return nullptr;
    }
    if (message.parameterType == kMessageDataNone)
    {
        ReportCacheError(prefix + "The message may not have any parameters.\n" + suffix, owner);
        return nullptr;
    }
    ScriptingClassPtr parameter = ScriptingMethodGetParameterType(method, 0);
    // System.Object is accepted for every message with data, values included, unlike in
    // ParameterTakes.
    if (parameter == GetCommonScriptingClasses().systemObject || ParameterSuitsMessage(parameter, message))
        return method;
    ReportCacheError(prefix + "This message parameter has to be of type: " +
                         ExpectedParameterTypeName(message) + "\n" + suffix,
                     owner);
    return nullptr;
}

void FillMethodSlots(MonoScriptCache& cache, const ::Object* owner)
{
    const MessageHandler* handler = GetMessageHandlerPtr();
    const int messageCount = handler != nullptr ? handler->GetMessageCount() : 0;
    // Fixed slots come first and registered messages follow, so message 3 sits at
    // kScriptMessageCount + 3. The size is settled at build time: a message registered later has
    // no slot in this cache.
    cache.methods.assign(static_cast<size_t>(kScriptMessageCount + messageCount), nullptr);

    const std::vector<ScriptingMethodPtr> methods = CollectHierarchyMethods(cache.klass);
    const MethodIndex index = IndexInstanceMethods(methods);
    for (int slot = 0; slot < kScriptMessageCount; ++slot)
    {
        const char* name = s_ScriptMessages[slot].name;
        if (name == nullptr)
            continue;
        if (ScriptingMethodPtr method = Lookup(index, name))
            cache.methods[static_cast<size_t>(slot)] = FixedSlotContent(slot, method, cache.klass, owner);
    }
    for (int messageID = 0; messageID < messageCount; ++messageID)
    {
        const MessageIdentifier message = handler->GetMessageIdentifier(messageID);
        if ((message.options & kMessageSendsToScripts) == 0)
            continue;
        if (ScriptingMethodPtr method = Lookup(index, message.messageName))
            cache.methods[static_cast<size_t>(kScriptMessageCount + messageID)] =
                MessageSlotContent(method, message, owner);
    }

    ScriptingClassPtr rpc = GetCoreScriptingClasses()->rpc;
    if (s_RPCCallback != nullptr && rpc != nullptr)
    {
        // Goes through the full list instead of the index, so a marked base method is reported
        // even when a derived one has its name, and the callback can receive the same name twice.
        for (ScriptingMethodPtr method : methods)
        {
            if (!ScriptingMethodIsStatic(method) && ScriptingMethodHasAttribute(method, rpc))
                s_RPCCallback(ScriptingMethodGetName(method));
        }
    }
}

// The result is not in the map yet; that happens in Retain. The owner serves only to attribute
// error messages.
MonoScriptCache* BuildMonoScriptCache(ScriptingClassPtr klass, uint32_t hash, const ::Object* owner)
{
    auto* cache = new MonoScriptCache();
    cache->klass = klass;
    cache->classKeyHash = hash;
    cache->scriptType = ClassifyScriptClass(klass);
    // A class that cannot be a script gets no slots: methods stays empty, so the kind has to be
    // checked before a slot is read.
    if (!IsValidScriptKind(cache->scriptType))
        return cache;
    FillMethodSlots(*cache, owner);
    CoreScriptingClassesReader core = GetCoreScriptingClasses();
    cache->isStateMachineBehaviour = core->stateMachineBehaviour != nullptr &&
                                     ScriptingClassIsSubclassOf(klass, core->stateMachineBehaviour, false);
    cache->isSharedBetweenAnimators =
        core->sharedBetweenAnimatorsAttribute != nullptr &&
        ScriptingClassHasAttribute(klass, core->sharedBetweenAnimatorsAttribute);
    return cache;
}

void DestroyMonoScriptCache(MonoScriptCache* cache)
{
    // The plans go first, because the cache holds the pointer to them.
    if (ScriptFieldPlanCache* plans = cache->fieldPlanCache.load(std::memory_order_acquire))
    {
        if (s_DestroyFieldPlans != nullptr)
            s_DestroyFieldPlans(plans);
    }
    delete cache;
}

// True when it was the last reference: the cache is gone.
bool DropReference(MonoScriptCache& cache)
{
    // fetch_sub returns the count before the subtraction, so 1 means it has just reached zero. The
    // acquire-release order makes other holders' writes visible before the deletion.
    if (cache.refCount.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return false;
    DestroyMonoScriptCache(&cache);
    return true;
}

} // namespace

// Gives an empty string for a kind that is not an error. A null or empty class name is shown as
// "Unknown".
std::string GetScriptTypeMessage(int32_t scriptType, const char* className)
{
    const std::string name = className != nullptr && className[0] != '\0' ? className : "Unknown";
    switch (scriptType)
    {
    case kScriptKindNotInitialized:
        return "The class named '" + name + "' is not yet initialized!";
    case kScriptKindNotDerived:
        return "The class named '" + name + "' is not derived from MonoBehaviour or ScriptableObject!";
    case kScriptKindClassNotFound:
        return "The class named '" + name + "' does not exist!";
    case kScriptKindAbstract:
        return "The class named '" + name + "' is abstract. The script class can't be abstract!";
    case kScriptKindInterface:
        return "The class named '" + name + "' is an interface. The script can't be an interface!";
    case kScriptKindGeneric:
        return "The class named '" + name + "' is generic. Generic MonoBehaviours are not supported!";
    case kScriptKindMissing:
        return "The referenced script on this Behaviour is missing!";
    default:
        return std::string();
    }
}

void MonoScriptCache::Retain()
{
    refCount.fetch_add(1, std::memory_order_acq_rel);
    // Runs on each Retain, not just the first. The map keeps the first cache of a key, so
    // repeating it is harmless, and a cache retained before the manager existed gets in later.
    if (MonoManager* manager = GetMonoManager())
        manager->RegisterScriptCache(this);
}

// With two scripts and the map holding it, the count is 3: the first Release leaves 2 and returns,
// the second leaves 1 and gives up the map's reference as well, which deletes the cache.
void MonoScriptCache::Release()
{
    // The cache no longer exists when this is true, so no member may be read after it. The same
    // holds after the calls at the end.
    if (DropReference(*this))
        return;
    // Once the map's reference has been given up, a count of 1 belongs to a real user and the
    // cache has to stay.
    if (refCount.load(std::memory_order_acquire) != 1 || !ownsMapReference)
        return;
    // Only the map's reference is left. A cache that never entered a map
    // (made while another of its key was there, or without a manager) holds
    // that reference for nobody: it goes too.
    if (registeredIn != nullptr)
        registeredIn->ReleaseScriptCache(classKeyHash);
    else
        ReleaseMapReference();
}

void MonoScriptCache::ReleaseMapReference()
{
    // Cleared before the drop, which may delete this object.
    ownsMapReference = false;
    DropReference(*this);
}

void SetScriptFieldPlanCacheDestroyer(ScriptFieldPlanCacheDestroyer destroyer)
{
    s_DestroyFieldPlans = destroyer;
}

// The unnamed flag has no effect: editor and other scripts of a class share one cache. The caller
// has to Retain the result. Signature errors are reported only when a cache is built, against the
// script that caused the build.
MonoScriptCache* GetOrCreateMonoScriptCache(ScriptingClassPtr klass, bool, const ::Object* owner)
{
    const uint32_t hash = MonoScriptClassKeyHash(MonoScriptClassKey(klass));
    if (MonoManager* manager = GetMonoManager())
    {
        if (MonoScriptCache* cache = manager->FindScriptCache(hash))
            return cache;
    }
    // Two threads can both miss and build; the one retained first enters the map, and the other
    // lives only as long as its users.
    return BuildMonoScriptCache(klass, hash, owner);
}

// Class Player in namespace Play of image Game gives "Game:Play:Player".
std::string MonoScriptClassKey(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return kClassNotFoundKey;
    std::string nested = ScriptingClassGetName(klass);
    // Walks outwards and puts each enclosing class in front, so Inner inside Outer becomes
    // "Outer+Inner" and differs from a top-level Inner.
    for (ScriptingClassPtr outer = ScriptingClassGetEnclosingClass(klass); outer != nullptr;
         outer = ScriptingClassGetEnclosingClass(outer))
        nested = std::string(ScriptingClassGetName(outer)) + "+" + nested;
    return std::string(ScriptingImageGetName(ScriptingClassGetImage(klass))) + ":" +
           ScriptingClassGetNamespace(klass) + ":" + nested;
}

uint32_t MonoScriptClassKeyHash(const std::string& key)
{
    return MurmurHash2A(key.data(), key.size(), kClassKeySeed);
}

void RegisterScriptMessage(int slot, ScriptMessageChecker checker, const char* name)
{
    if (slot < 0 || slot >= kScriptMessageCount)
        return;
    // The name is stored as a pointer, so it has to stay valid as long as the table uses it; a
    // string literal does. A null name disables the slot.
    s_ScriptMessages[slot] = ScriptMessageEntry{name, checker};
}

ScriptingMethodPtr CheckScriptMessageParameters(ScriptingMethodPtr method, ScriptingClassPtr klass, const ::Object* owner,
                                   std::initializer_list<ScriptingClassPtr> expected)
{
    const std::string className = ScriptingClassGetName(klass);
    const std::string methodName = ScriptingMethodGetName(method);
    // The count is checked first, so the loop below asks only for parameters the method has.
    if (ScriptingMethodGetParameterCount(method) != static_cast<int>(expected.size()))
    {
        ReportCacheError("Script error (" + className + "): " + methodName + ".\n" +
                             "The function must have exactly " + std::to_string(expected.size()) +
                             " parameters.\nThe function will be ignored.",
                         owner);
        return nullptr;
    }
    int index = 0;
    bool matches = true;
    std::string names;
    for (ScriptingClassPtr type : expected)
    {
        // After a mismatch no further parameters are tested, but the loop goes on so that the
        // error can name every expected type, as in "A and B".
        matches = matches && ParameterTakes(ScriptingMethodGetParameterType(method, index++), type);
        if (!names.empty())
            names += " and ";
        names += ScriptingClassGetName(type);
    }
    if (matches)
        return method;
    ReportCacheError("Script error(" + className + "): " + methodName + ".\n" +
                         "The function parameters have to be of type: " + names +
                         ".\nThe function will be ignored.",
                     owner);
    return nullptr;
}

// Null means either a slot outside the table or one that is turned off.
const char* GetScriptMessageName(int slot)
{
    if (slot < 0 || slot >= kScriptMessageCount)
        return nullptr;
    return s_ScriptMessages[slot].name;
}

// Null stops the reporting. Classes cached before the callback was set are not reported until
// their cache is built again.
void SetScriptRPCCallback(ScriptRPCCallback callback)
{
    s_RPCCallback = callback;
}
