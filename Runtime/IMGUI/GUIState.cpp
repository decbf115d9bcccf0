/*
 * Keeps one GUI state per display plus one shared record, and tells a control its id, the event
 * type it may see and where Tab goes. BeginOnGUI installs the object state that GetControlID walks
 * with a cursor; on a key press the same walk records the neighbours of the focused control, which
 * GetNextKeyboardControl reads later. EndOnGUI must follow, since ids asked for outside that pair
 * come straight from the shared counter.
 */
#include "Runtime/IMGUI/GUIState.h"

#include "Runtime/IMGUI/GUIScriptCalls.h"
#include "Runtime/IMGUI/GUIWindows/GUIWindowState.h"
#include "Runtime/IMGUI/IMGUIScriptingClasses.h"

#include <array>
#include <vector>

namespace
{
constexpr size_t kMaxDisplayStackDepth = 128;

std::unique_ptr<EternalGUIState>& Eternal()
{
    static std::unique_ptr<EternalGUIState> eternal;
    return eternal;
}

std::array<std::unique_ptr<GUIState>, kGUIDisplayCount>& States()
{
    static std::array<std::unique_ptr<GUIState>, kGUIDisplayCount> states;
    return states;
}

std::vector<int32_t>& DisplayStack()
{
    static std::vector<int32_t> stack;
    return stack;
}

bool IsKeyboardFocusType(int32_t focusType)
{
    return focusType == kGUIFocusKeyboard || focusType > kGUIFocusPassive;
}

int32_t LookUpControlID(ObjectGUIState& objectState, int32_t hint, bool isKeyboardControl,
                        ObjectGUIState::ControlID*& record)
{
    // The search goes forward from the cursor, so two controls with the same hint get different
    // records in call order. Entries skipped over stay behind: with hints 10, 20, 30 and a first
    // request for 20, the cursor moves to 2 and a later 10 is appended as new.
    for (size_t index = objectState.cursor; index < objectState.ids.size(); ++index)
    {
        if (objectState.ids[index].hint != hint)
            continue;
        objectState.cursor = static_cast<uint32_t>(index + 1);
        if (objectState.ids[index].id != 0)
        {
            record = &objectState.ids[index];
            return record->id;
        }
        break;
    }
    EternalGUIState& eternal = GetEternalGUIState();
    ObjectGUIState::ControlID added;
    added.hint = hint;
    added.id = eternal.nextControlID++;
    added.isKeyboardControl = isKeyboardControl;
    objectState.ids.push_back(added);
    objectState.cursor = static_cast<uint32_t>(objectState.ids.size());
    record = &objectState.ids.back();
    return added.id;
}

void AdvanceNavigation(ObjectGUIState& objectState, int32_t id, int32_t keyboardControl)
{
    // Runs once per enabled keyboard control, in call order. With ids 5, 6, 7 and focus on 6, the
    // state ends with first 5, previous 5, next 7 and last 7.
    switch (objectState.navState)
    {
    case ObjectGUIState::kSearchingFocusedControl:
        if (objectState.firstKeyboardID == -1)
            objectState.firstKeyboardID = id;
        if (id == keyboardControl)
        {
            objectState.navState = ObjectGUIState::kFocusedControlFound;
            objectState.hasKeyboardFocus = 1;
        }
        else
            objectState.previousKeyboardID = id;
        break;
    case ObjectGUIState::kFocusedControlFound:
        objectState.nextKeyboardID = id;
        objectState.navState = ObjectGUIState::kNextControlFound;
        break;
    default:
        break;
    }
    objectState.lastKeyboardID = id;
}

void NameControl(GUIState& state, int32_t id)
{
    if (!state.namedControls)
        state.namedControls = std::make_unique<GUINamedControls>();
    GUINamedControls& names = *state.namedControls;
    // Old names of this id go first, so an id has one name at most; a name already in use moves to
    // the new id through the assignment below.
    for (auto it = names.begin(); it != names.end();)
        it = it->second.controlID == id ? names.erase(it) : std::next(it);
    const GUIWindow* window = state.windows ? state.windows->currentWindow : nullptr;
    names[*state.nameOfNextControl] = GUINamedControl{id, window != nullptr ? window->id : -1};
    state.nameOfNextControl.reset();
}
} // namespace

EternalGUIState& GetEternalGUIState()
{
    if (!Eternal())
        Eternal() = std::make_unique<EternalGUIState>();
    return *Eternal();
}

GUIState::GUIState(int32_t index)
    : eternal(&GetEternalGUIState()), displayIndex(index), m_CurrentEvent(new InputEvent())
{
    m_CurrentEvent->type = kGUIIgnore;
    m_CurrentEvent->displayIndex = index;
}

GUIState::~GUIState()
{
    if (m_OwnsEvent)
        delete m_CurrentEvent;
}

void GUIState::SetEvent(const InputEvent& event)
{
    ScriptingArguments arguments;
    arguments.AddInt(displayIndex);
    ScriptingExceptionRef exception;
    // The script call comes first because it may replace the current record; m_CurrentEvent is
    // read only afterwards, so the copy lands in the record that is current then.
    InvokeGUIScriptMethod(GetIMGUIScriptingClasses().eventInternalMakeMasterEventCurrent, arguments,
                          &exception);
    LogGUIScriptException(exception, 0);
    *m_CurrentEvent = event;
}

void GUIState::SetNativeEvent(InputEvent* event)
{
    // Passing the current record again must not reach the delete below, which would free the very
    // event being installed. Null is ignored so that GetCurrentEvent has something to dereference.
    if (event == m_CurrentEvent || event == nullptr)
        return;
    if (m_OwnsEvent)
        delete m_CurrentEvent;
    m_OwnsEvent = false;
    m_CurrentEvent = event;
}

void GUIState::BeginOnGUI(ObjectGUIState& state)
{
    objectState = &state;
    // Each call starts from white, enabled, unchanged and depth 1, so these settings do not leak
    // from one component into the next; keyboard focus and the clip stack are left alone.
    color = backgroundColor = contentColor = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    enabled = 1;
    changed = 0;
    depth = 1;
    state.ResetForOnGUI();
    ++onGUIDepth;
}

void GUIState::EndOnGUI()
{
    // A name that no control took is dropped here and cannot reach the next component's first
    // control.
    nameOfNextControl.reset();
    objectState = nullptr;
    --onGUIDepth;
}

void CreateGUIStates()
{
    for (int32_t display = 0; display < kGUIDisplayCount; ++display)
        States()[display] = std::make_unique<GUIState>(display);
}

void DestroyGUIStates()
{
    // The states go before the shared record, as each holds a plain pointer to it.
    for (auto& state : States())
        state.reset();
    Eternal().reset();
    DisplayStack().clear();
}

bool GUIStatesExist()
{
    return States()[0] != nullptr;
}

GUIState& GetGUIState(int32_t displayIndex)
{
    // Script GUI calls made outside the module's lifetime still find a state.
    std::unique_ptr<GUIState>& state = States()[displayIndex];
    if (!state)
        state = std::make_unique<GUIState>(displayIndex);
    return *state;
}

GUIState& GetCurrentGUIState()
{
    return GetGUIState(GetCurrentDisplayIndex());
}

// Pushes past the stack's bound are counted, not kept, so that their pops
// take nothing off the entries that were kept.
size_t& DroppedDisplayPushes()
{
    static size_t dropped = 0;
    return dropped;
}

void PushDisplayIndex(int32_t displayIndex)
{
    if (DisplayStack().size() < kMaxDisplayStackDepth)
        DisplayStack().push_back(displayIndex);
    else
        ++DroppedDisplayPushes();
}

void PopDisplayIndex()
{
    // With 130 pushes, 128 are kept and 2 counted; the first 2 pops only lower the count, the
    // third removes an entry.
    if (DroppedDisplayPushes() > 0)
        --DroppedDisplayPushes();
    else if (!DisplayStack().empty())
        DisplayStack().pop_back();
}

int32_t GetCurrentDisplayIndex()
{
    return DisplayStack().empty() ? 0 : DisplayStack().back();
}

int32_t GetControlID(GUIState& state, int32_t hint, int32_t focusType, const Rectf& rect, bool useRect)
{
    if (state.objectState == nullptr)
        return state.eternal->nextControlID++;
    const InputEvent& event = state.GetCurrentEvent();
    if (event.type == kGUIUsed)
        return -1;
    const bool isKeyboardControl = IsKeyboardFocusType(focusType);
    ObjectGUIState& objectState = *state.objectState;
    ObjectGUIState::ControlID* record = nullptr;
    const int32_t id = LookUpControlID(objectState, hint, isKeyboardControl, record);
    // Disabled controls still get their id but are left out of the Tab order.
    if (event.type == kGUIKeyDown && isKeyboardControl && state.enabled != 0)
        AdvanceNavigation(objectState, id, state.keyboardControl);
    // Layout passes are skipped because a rect handed out during layout is not final.
    if (useRect && isKeyboardControl && event.type != kGUILayout && event.type != kGUIUsed)
    {
        record->rect[0] = rect.x;
        record->rect[1] = rect.y;
        record->rect[2] = rect.width;
        record->rect[3] = rect.height;
    }
    if (focusType != kGUIFocusPassive && state.nameOfNextControl.has_value())
        NameControl(state, id);
    return id;
}

int32_t GetEventType(const GUIState& state, const InputEvent& event)
{
    const int32_t type = event.type;
    // A disabled GUI still lays out and repaints, but a mouse press (0) reads as ignore (11).
    if (state.enabled == 0)
        return type == kGUIRepaint || type == kGUILayout || type == kGUIUsed ? type : kGUIIgnore;
    const bool hiddenOutsideClip = type == kGUIMouseDown || type == kGUIMouseUp || type == kGUIDragUpdated ||
                                   type == kGUIDragPerform || type == kGUIContextClick;
    if (hiddenOutsideClip && !state.clip.IsMouseInClip())
        return kGUIIgnore;
    return type;
}

int32_t GetTypeForControl(const GUIState& state, const InputEvent& event, int32_t controlID)
{
    const int32_t hot = state.eternal->hotControl;
    if (hot == 0)
        return GetEventType(state, event);
    // A hot control keeps receiving the mouse outside the clip: in an enabled GUI with 7 hot, a
    // release there reaches 7 as mouse up and 8 as ignore, so a drag can end anywhere.
    const int32_t type = event.type;
    const bool inClip = state.clip.IsMouseInClip();
    if (type == kGUIKeyDown || type == kGUIKeyUp || type == kGUIScrollWheel)
    {
        const bool reaches = inClip || controlID == hot || controlID == state.keyboardControl;
        return state.enabled != 0 && reaches ? type : kGUIIgnore;
    }
    // Relies on the four mouse types being numbered 0 to 3 without a gap.
    if (type >= kGUIMouseDown && type <= kGUIMouseDrag)
        return state.enabled != 0 && (inClip || controlID == hot) ? type : kGUIIgnore;
    return type;
}

int32_t GetNextKeyboardControl(ObjectGUIState* const* states, size_t count, bool forward)
{
    if (count == 0)
        return 0;
    size_t focused = count;
    for (size_t index = 0; index < count; ++index)
    {
        if (states[index]->hasKeyboardFocus != 0)
        {
            focused = index;
            break;
        }
    }
    const bool hasFocused = focused != count;
    if (forward)
    {
        if (hasFocused && states[focused]->nextKeyboardID != -1)
            return states[focused]->nextKeyboardID;
        // The state after the focused one comes first and the focused one last, so a single state
        // wraps to its own first control. With three states and focus in index 1 the order is 2,
        // 0, 1.
        const size_t start = hasFocused ? (focused + 1) % count : 0;
        for (size_t step = 0; step < count; ++step)
        {
            const int32_t id = states[(start + step) % count]->firstKeyboardID;
            if (id != -1)
                return id;
        }
        return 0;
    }
    if (hasFocused && states[focused]->previousKeyboardID != -1)
        return states[focused]->previousKeyboardID;
    // Backwards from the one before the focused state round to it, or from
    // the last state down to the first.
    const size_t start = hasFocused ? (focused + count - 1) % count : count - 1;
    for (size_t step = 0; step < count; ++step)
    {
        // Adding count before subtracting keeps the unsigned index from wrapping below zero: from
        // start 0 of three the order is 0, 2, 1.
        const int32_t id = states[(start + count - step) % count]->lastKeyboardID;
        if (id != -1)
            return id;
    }
    return 0;
}
