/*
 * Reaches gameplay objects by class and member name through the runtime's reflection, so callers
 * compile without their headers. Methods go through Call, which turns a null target or a raised
 * exception into a raise for the caller; the typed wrappers then unbox the result. Fields take a
 * separate, forgiving path: FieldOf reads the object's memory directly and answers 0 when the
 * object, the field or the expected type is absent.
 */
#include "game/services/GameplayQueries.h"

#include "platform/brisol/Boxing.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/String.h"
#include "platform/brisol/Type.h"

#include <cstring>

namespace Game::GameplayQueries
{
namespace
{
constexpr char kGameNamespace[] = "Game";

brisol::Ref<brisol::Object> Call(const brisol::Ref<brisol::Object>& target, const char* member,
                                 const brisol::Ref<brisol::Object>* arguments = nullptr, int count = 0)
{
    // Raised here because InvokeByName takes the bare pointer from target.Get().
    if (target.IsNull())
        brisol::RaiseNullReference();
    brisol::Ref<brisol::Exception> raised;
    brisol::Ref<brisol::Object> result =
        brisol::InvokeByName(target.Get(), member, arguments, count, &raised);
    // InvokeByName hands the exception back through its last argument; without this re-raise a
    // failed call would look like a null result.
    if (raised)
        brisol::Raise(raised);
    return result;
}
} // namespace

const brisol::Class* FindGameClass(const char* className)
{
    return brisol::FindClassInAnyImage(kGameNamespace, className);
}

brisol::Ref<OrvexEngine::MonoBehaviour> FindComponent(const char* className)
{
    const brisol::Class* klass = FindGameClass(className);
    if (klass == nullptr)
        return nullptr;
    // A registered class is not enough: the search may find no object of it, and then the test
    // below turns the result into a plain null.
    brisol::Ref<OrvexEngine::Object> found = OrvexEngine::Object::FindObjectOfType(brisol::Type::Of(klass));
    if (!OrvexEngine::Object::op_Implicit(found))
        return nullptr;
    return brisol::Ref<OrvexEngine::MonoBehaviour>::FromObject(found.Get());
}

bool Bool(const brisol::Ref<OrvexEngine::MonoBehaviour>& target, const char* member)
{
    return brisol::UnboxOrRaise<bool>(Call(target, member).Get());
}

float Float(const brisol::Ref<OrvexEngine::MonoBehaviour>& target, const char* member)
{
    return brisol::UnboxOrRaise<float>(Call(target, member).Get());
}

int32_t Int(const brisol::Ref<OrvexEngine::MonoBehaviour>& target, const char* member)
{
    return brisol::UnboxOrRaise<int32_t>(Call(target, member).Get());
}

std::string Text(const brisol::Ref<OrvexEngine::MonoBehaviour>& target, const char* member)
{
    const brisol::Ref<brisol::Object> text = Call(target, member);
    if (text.IsNull())
        return std::string();
    // The class must match before the static_cast, which checks nothing itself.
    if (text->GetClass() != brisol::ClassOf<brisol::String>())
        brisol::Raise<brisol::InvalidCastException>("The member answers no text.");
    return static_cast<brisol::String*>(text.Get())->ToUTF8();
}

brisol::Ref<brisol::Object> Member(const brisol::Ref<brisol::Object>& target, const char* member)
{
    return Call(target, member);
}

brisol::Ref<brisol::Object> Member(const brisol::Ref<brisol::Object>& target, const char* member,
                                   int32_t argument)
{
    const brisol::Ref<brisol::Object> arguments[] = {brisol::Box(argument)};
    return Call(target, member, arguments, 1);
}

namespace
{
// A field of that name and type read from the object; 0 when either is missing.
template <typename T>
T FieldOf(const brisol::Ref<OrvexEngine::MonoBehaviour>& target, const char* field)
{
    if (!OrvexEngine::Object::op_Implicit(brisol::Ref<OrvexEngine::Object>(target.Get())))
        return T{};
    const brisol::Field* found = target->GetClass()->FindField(field);
    // The type has to be exactly T, as the bytes are copied unconverted: FloatField on an int32
    // field gives 0, not the integer's value.
    if (found == nullptr || found->type != brisol::ClassOf<T>())
        return T{};
    T value{};
    // The offset counts from the start of the object, hence the char pointer; memcpy avoids
    // reading the bytes through a pointer of an unrelated type.
    std::memcpy(&value, reinterpret_cast<const char*>(target.Get()) + found->offset, sizeof value);
    return value;
}
} // namespace

void CallWith(const brisol::Ref<OrvexEngine::MonoBehaviour>& target, const char* member, float argument)
{
    const brisol::Ref<brisol::Object> boxed = brisol::Box(argument);
    Call(target, member, &boxed, 1);
}

float FloatField(const brisol::Ref<OrvexEngine::MonoBehaviour>& target, const char* field)
{
    return FieldOf<float>(target, field);
}

int32_t IntField(const brisol::Ref<OrvexEngine::MonoBehaviour>& target, const char* field)
{
    return FieldOf<int32_t>(target, field);
}
} // namespace Game::GameplayQueries
