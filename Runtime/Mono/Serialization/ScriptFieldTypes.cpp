/*
 * Sorts a script type into the field kind it is stored as, trying one family of types after
 * another: primitives and strings by type kind, engine value types by class, enumerations by
 * underlying type, built-in engine classes, and last the engine-object references. The first
 * family that recognises the type ends the search. An unmatched result leaves the type to the
 * caller, while a matched result of kind kNone means the type is known but gets no step.
 */
#include "Runtime/Mono/Serialization/ScriptFieldTypes.h"

#include "Runtime/Logging/LogAssert.h"

#include <cstdio>
#include <utility>

namespace
{

ScriptFieldType Matched(ScriptFieldKind kind, TransferMetaFlags added = 0)
{
    // The last member is the matched flag; a default ScriptFieldType leaves it false, which is how
    // the helpers below say "not mine".
    return {kind, added, true};
}

ScriptFieldType PrimitiveType(ScriptingTypeKind typeKind)
{
    switch (typeKind)
    {
    case ScriptingTypeKind::kBoolean:
        return Matched(ScriptFieldKind::kBool, kScriptBoolMetaFlags);
    case ScriptingTypeKind::kChar:
        // A script char is a 16-bit value, so it shares the kind of an unsigned short and differs
        // from it only by the added meta flags.
        return Matched(ScriptFieldKind::kUInt16, kScriptCharMetaFlags);
    case ScriptingTypeKind::kI1:
        return Matched(ScriptFieldKind::kSInt8);
    case ScriptingTypeKind::kU1:
        return Matched(ScriptFieldKind::kUInt8);
    case ScriptingTypeKind::kI2:
        return Matched(ScriptFieldKind::kSInt16);
    case ScriptingTypeKind::kU2:
        return Matched(ScriptFieldKind::kUInt16);
    case ScriptingTypeKind::kI4:
        return Matched(ScriptFieldKind::kInt32);
    case ScriptingTypeKind::kU4:
        return Matched(ScriptFieldKind::kUInt32);
    case ScriptingTypeKind::kI8:
        return Matched(ScriptFieldKind::kInt64);
    case ScriptingTypeKind::kU8:
        return Matched(ScriptFieldKind::kUInt64);
    case ScriptingTypeKind::kR4:
        return Matched(ScriptFieldKind::kFloat);
    case ScriptingTypeKind::kR8:
        return Matched(ScriptFieldKind::kDouble);
    case ScriptingTypeKind::kString:
        return Matched(ScriptFieldKind::kString);
    default:
        return {};
    }
}

ScriptFieldType EngineValueType(ScriptingClassPtr klass, const CoreScriptingClasses& core)
{
    // In this order: the table's entries may be missing (null).
    const std::pair<ScriptingClassPtr, ScriptFieldKind> kValueTypes[] = {
        {core.vector3, ScriptFieldKind::kVector3},       {core.vector2, ScriptFieldKind::kVector2},
        {core.vector4, ScriptFieldKind::kVector4},       {core.rect, ScriptFieldKind::kRect},
        {core.quaternion, ScriptFieldKind::kQuaternion}, {core.matrix4x4, ScriptFieldKind::kMatrix4x4},
        {core.bounds, ScriptFieldKind::kBounds},         {core.color, ScriptFieldKind::kColor},
        {core.color32, ScriptFieldKind::kColor32},       {core.layerMask, ScriptFieldKind::kLayerMask},
    };
    for (const auto& [valueClass, kind] : kValueTypes)
    {
        // The null test matters when both sides are null: a missing table entry would otherwise
        // match a null class and give it that entry's kind.
        if (valueClass != nullptr && klass == valueClass)
            return Matched(kind);
    }
    return {};
}

ScriptFieldType EnumType(ScriptingClassPtr klass, const char* fieldName, ScriptingClassPtr declaringClass)
{
    // Only int and byte enumerations have a kind here. An enumeration over short, for example,
    // reaches the default case, is reported with its field and class, and gets no step.
    switch (ScriptingClassGetTypeKind(ScriptingClassGetEnumUnderlyingType(klass)))
    {
    case ScriptingTypeKind::kI4:
        return Matched(ScriptFieldKind::kInt32);
    case ScriptingTypeKind::kU1:
        return Matched(ScriptFieldKind::kUInt8);
    default:
        break;
    }
    char message[1024];
    std::snprintf(message, sizeof(message), "Unsupported enum type '%s' used for field '%s' in class '%s'",
                  ScriptingClassGetName(klass), fieldName, ScriptingClassGetName(declaringClass));
    ReportLogMessage(message, 0, "", 0, kLogModeError);
    // Matched although there is no kind: an unmatched result would let later tests take the
    // enumeration for a nested class.
    return Matched(ScriptFieldKind::kNone);
}

ScriptFieldType BuiltInEngineType(ScriptingClassPtr klass, const CoreScriptingClasses& core)
{
    // Entries of the class table may be null, and a null class would compare equal to the first
    // missing one.
    if (klass == nullptr)
        return {};
    if (klass == core.animationCurve)
        return Matched(ScriptFieldKind::kAnimationCurve);
    if (klass == core.gradient)
        return Matched(ScriptFieldKind::kGradient);
    if (klass == core.rectOffset)
        return Matched(ScriptFieldKind::kRectOffset);
    if (klass == core.guiStyle)
        return Matched(ScriptFieldKind::kGUIStyle);
    return {};
}

} // namespace

ScriptFieldType ClassifyScriptFieldType(ScriptingClassPtr klass, ScriptingTypeKind typeKind,
                                        const CoreScriptingClasses& core, const char* fieldName,
                                        ScriptingClassPtr declaringClass)
{
    // Each helper's result is kept only when its matched flag is set, so the kind must not be
    // tested instead: kNone is also a valid answer, as for an unsupported enumeration.
    if (ScriptFieldType primitive = PrimitiveType(typeKind); primitive.matched)
        return primitive;
    if (ScriptFieldType value = EngineValueType(klass, core); value.matched)
        return value;
    if (ScriptingClassIsEnum(klass))
        return EnumType(klass, fieldName, declaringClass);
    if (ScriptFieldType builtIn = BuiltInEngineType(klass, core); builtIn.matched)
        return builtIn;
    // The kind is tested first, so the walk up the base classes is made for class types only.
    // Without the engine's object class in the table no field counts as a reference.
    if (typeKind == ScriptingTypeKind::kClass && core.object != nullptr &&
        ScriptingClassIsSubclassOf(klass, core.object, false))
        return Matched(ScriptFieldKind::kReference);
    return {};
}
