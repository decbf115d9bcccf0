#pragma once

// A debug helper: keeps the most recent log lines while playing (outside play
// they go straight to the engine's log) on one object of its own that
// survives scene loads, which lists them on screen in every GUI pass, and
// draws bounds as red debug lines.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/List.h"
#include "platform/brisol/String.h"
#include "scriptapi/Bounds.h"
#include "scriptapi/MonoBehaviour.h"

namespace Toolkit
{

class UIDebug : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIDebug, OrvexEngine::MonoBehaviour)

public:
    using LineList = brisol::List<brisol::Ref<brisol::String>>;

    static void Log(brisol::Ref<brisol::String> text);
    static void DrawBounds(OrvexEngine::Bounds b);

    static brisol::Ref<LineList> get_lines() { return *s_Lines; }
    static brisol::Ref<UIDebug> get_instance() { return *s_Instance; }

    // Every kept line as a laid-out label, oldest first.
    void OnGUI();

private:
    static brisol::ClassStatic<brisol::Ref<LineList>> s_Lines;
    static brisol::ClassStatic<brisol::Ref<UIDebug>> s_Instance;
};

} // namespace Toolkit
