#pragma once

// OrvexEngine.GUIUtility: what ties one behaviour's GUI pass together:
// control ids, the hot control (the control that owns the pointer), the
// keyboard control, the default skin, the copy buffer, and the three entry
// points the native GUI pass calls by name around each behaviour's GUI code.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Rect.h"

#include <cstdint>

namespace OrvexEngine
{

class GUISkin;

enum class FocusType : int32_t
{
    Native = 0,
    Keyboard = 1,
    Passive = 2,
};

class GUIUtility : public brisol::Object
{
    BRISOL_CLASS(GUIUtility, brisol::Object)

public:
    static float get_pixelsPerPoint();
    static int32_t GetControlID(FocusType focus);
    static int32_t GetControlID(int32_t hint, FocusType focus);
    static int32_t GetControlID(int32_t hint, FocusType focus, Rect position);
    // The control state cache's object of that type for the id.
    static brisol::Ref<brisol::Object> GetStateObject(brisol::Ref<brisol::Type> type, int32_t controlID);
    static int32_t get_hotControl();
    static void set_hotControl(int32_t controlID);
    static int32_t get_keyboardControl();
    static void set_keyboardControl(int32_t controlID);
    static brisol::Ref<brisol::String> get_systemCopyBuffer();
    static void set_systemCopyBuffer(brisol::Ref<brisol::String> text);
    static void set_mouseUsed(bool used);
    static void set_textFieldInput(bool active);
    static brisol::Ref<GUISkin> GetDefaultSkin();
    static int32_t Internal_GetGUIDepth();
    static void Internal_ExitGUI();

    // Called by the native GUI pass before a behaviour's GUI method.
    static void BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout);
    // After it returned normally.
    static void EndGUI(int32_t layoutType);
    // After it raised: true when the exception (or its inner one) is exactly
    // an ExitGUIException, which ends the pass quietly.
    static bool EndGUIFromException(brisol::Ref<brisol::Exception> exception);
    // ArgumentException outside GUI code.
    static void AssertInsideGUI();

    // The skin mode BeginGUI was given: it selects the default skin.
    static inline brisol::ClassStatic<int32_t> s_SkinMode{0};
    // The instance id of the behaviour whose GUI runs.
    static inline brisol::ClassStatic<int32_t> s_GUIOwnerID{0};
};

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::FocusType)
