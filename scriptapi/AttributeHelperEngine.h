#pragma once

// The engine's questions about a script class's component rules, answered
// from the attributes the class and its bases carry, up to (never including)
// the script behaviour base class.

#include "platform/brisol/Array.h"
#include "platform/brisol/Type.h"

namespace OrvexEngine
{

using brisol::Ref;

class AttributeHelperEngine : public brisol::Object
{
    BRISOL_CLASS(AttributeHelperEngine, brisol::Object)

public:
    // The most basic class of the chain that carries SingleComponentAttribute;
    // null when none does.
    static Ref<brisol::Type> GetParentTypeDisallowingMultipleInclusion(Ref<brisol::Type> type);
    // The required component types of the class, then of its bases; null when
    // nothing is required.
    static Ref<brisol::Array> GetRequiredComponents(Ref<brisol::Type> klass);
    // Whether the class or a base carries EditModeAttribute.
    static bool CheckIsEditorScript(Ref<brisol::Type> klass);
};

} // namespace OrvexEngine
