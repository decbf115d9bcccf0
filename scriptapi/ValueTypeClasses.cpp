/*
 * Names the scripting API's value types, small records and marker attributes to the runtime in one
 * call.
 */
#include "scriptapi/ValueTypeClasses.h"

#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Bounds.h"
#include "scriptapi/Color32.h"
#include "scriptapi/DocumentationAttributes.h"
#include "scriptapi/Hash128.h"
#include "scriptapi/HumanBone.h"
#include "scriptapi/Keyframe.h"
#include "scriptapi/LayerMask.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Matrix4x4.h"
#include "scriptapi/Random.h"
#include "scriptapi/Rect.h"
#include "scriptapi/RectOffset.h"

namespace OrvexEngine
{

void RegisterValueTypeClasses()
{
    // A class has to appear in one of these two lists for this call to register it; Vector3 and
    // Quaternion are in neither.
    brisol::RegisterClasses<Vector2, Vector4, Color, Color32, Rect, Bounds, Matrix4x4, Mathf, Random>();
    brisol::RegisterClasses<RectOffset, Hash128, Keyframe, HumanBoneLimit, HumanBone, LayerMask, HideInInspector,
                            HiddenFromDocsAttribute, DefaultValueAttribute>();
}

} // namespace OrvexEngine
