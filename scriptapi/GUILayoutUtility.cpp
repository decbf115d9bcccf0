/*
 * Records layout requests in one event and answers them by position in later ones. BeginLayout or
 * BeginWindowLayout picks a stored tree and copies its references into a single working tree,
 * which the begin, end and reserve calls read and change. LayoutRoot or LayoutRootToScreen then
 * computes the rectangles, starting from the working tree's topBlock, so the opened groups must
 * have been ended by then. Since NextItem matches by order alone, later events must repeat the
 * same requests in the same sequence.
 */
#include "scriptapi/GUILayoutUtility.h"

#include "scriptapi/GUIContent.h"
#include "scriptapi/GUILayoutEvents.h"
#include "scriptapi/GUILayoutMath.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/GUIUtility.h"
#include "scriptapi/GUIWordWrapEntry.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/Screen.h"
#include "scriptapi/ScriptCast.h"

#include "platform/brisol/Invoke.h"

#include <algorithm>
#include <string>

namespace OrvexEngine
{

namespace
{
constexpr const char* kNotABlockMessage = "The type given to the layout is no layout group type.";
constexpr const char* kMismatchMessage =
    "The layout calls differ from those of the layout event: a group was begun where none was recorded. "
    "Current event type ";
constexpr const char* kTooDeepMessage =
    "The layout groups are nested too deeply: every group begun must be ended.";
// Measuring and placing walk the groups depth first, one stack frame per
// level; this keeps the walk far inside the main thread's stack.
constexpr int32_t kMaxOpenBlocks = 1000;

// Handed by address to both static tables below as the maker of their first value, so neither
// needs a null check before use.
brisol::Ref<GUILayoutUtility::TreeTable> NewTreeTable()
{
    return brisol::New<GUILayoutUtility::TreeTable>();
}

// Layout works in points, not pixels: a screen 1920 pixels wide at 2 pixels per point gives 960.
float ScreenWidth()
{
    return static_cast<float>(Screen::get_width()) / GUIUtility::get_pixelsPerPoint();
}

float ScreenHeight()
{
    return static_cast<float>(Screen::get_height()) / GUIUtility::get_pixelsPerPoint();
}

// The block a non-recording event finds where its begin call is.
brisol::Ref<GUILayoutBlock> RecordedBlock(GUILayoutBlock& parent)
{
    brisol::Ref<GUILayoutItem> item = parent.NextItem();
    // The cast gives null when the recorded item is a plain control, which means the calls have
    // drifted from those of the layout event.
    auto* block = dynamic_cast<GUILayoutBlock*>(item.Get());
    if (block == nullptr)
    {
        const std::string message = kMismatchMessage + std::to_string(CurrentEventType());
        brisol::Raise<brisol::ArgumentException>(message.c_str());
    }
    // Reading starts again at the first child, so every event that reopens the block gets its
    // children from the beginning.
    block->Rewind();
    return brisol::Ref<GUILayoutBlock>(block);
}

brisol::Ref<GUILayoutBlock> OpenBlock(brisol::Ref<GUILayoutBlock> block)
{
    brisol::Ref<GUILayoutTree> current = GUILayoutUtility::get_current();
    // The root takes one of the 1000 places, so 999 groups can be open at once and the next one
    // raises. Areas are pushed on the same stack and count too.
    if (current->openBlocks->get_Count() >= kMaxOpenBlocks)
        brisol::Raise<brisol::InvalidOperationException>(kTooDeepMessage);
    // The stack and topBlock must change together: requests go to topBlock, while EndBlock finds
    // the parent through the stack.
    current->openBlocks->Push(block);
    current->topBlock = block;
    return block;
}

// The limits a request's MaxWidth and MaxHeight parameters put on its content.
Vector2 SizeLimits(const GUILayoutParams& params)
{
    // An axis without a parameter stays 0, and a null array leaves both at 0. When a kind occurs
    // twice, the later value wins.
    Vector2 limits(0.0f, 0.0f);
    if (params.IsNull())
        return limits;
    const size_t count = params->GetLength();
    for (size_t index = 0; index < count; ++index)
    {
        const brisol::Ref<GUILayoutParam> param = CastTo<GUILayoutParam>(params->GetObject(index));
        if (param->kind == GUILayoutParamKind::MaxWidth)
            limits.x = param->FloatValue();
        else if (param->kind == GUILayoutParamKind::MaxHeight)
            limits.y = param->FloatValue();
    }
    return limits;
}
} // namespace

brisol::ClassStatic<brisol::Ref<GUILayoutUtility::TreeTable>>
    GUILayoutUtility::s_StoredLayouts(&NewTreeTable);
brisol::ClassStatic<brisol::Ref<GUILayoutUtility::TreeTable>>
    GUILayoutUtility::s_StoredWindows(&NewTreeTable);
// These two start null and are filled by their getters on first use, so code that reads them
// directly must allow for null.
brisol::ClassStatic<brisol::Ref<GUILayoutTree>> GUILayoutUtility::s_Current;
brisol::ClassStatic<brisol::Ref<GUIStyle>> GUILayoutUtility::s_SpacerStyle;

BRISOL_REGISTER(GUILayoutUtility, "OrvexEngine", "OrvexEngine")
void GUILayoutUtility::Bind(brisol::ClassBuilder<GUILayoutUtility>& c)
{
    c.Method<&GUILayoutUtility::SelectTree>("SelectTree");
    c.Method<&GUILayoutUtility::BeginLayout>("BeginLayout");
    c.Method<&GUILayoutUtility::BeginWindowLayout>("BeginWindowLayout");
    c.Method<&GUILayoutUtility::LayoutRoot>("LayoutRoot");
    c.Method<&GUILayoutUtility::LayoutRootToScreen>("LayoutRootToScreen");
    c.Method<&GUILayoutUtility::LayoutFreeBlocks>("LayoutFreeBlocks");
    c.Method<&GUILayoutUtility::LayoutOneBlock>("LayoutOneBlock");
    c.Method<&GUILayoutUtility::CreateBlock>("CreateBlock");
    c.Method<&GUILayoutUtility::BeginBlock>("BeginBlock");
    c.Method<&GUILayoutUtility::EndBlock>("EndBlock");
    c.Method<&GUILayoutUtility::BeginAreaBlock>("BeginAreaBlock");
    // Two overloads share one script name; the casts pick which function each registration binds.
    c.Method<static_cast<Rect (*)(brisol::Ref<GUIContent>, brisol::Ref<GUIStyle>, GUILayoutParams)>(
        &GUILayoutUtility::ReserveRect)>("ReserveRect");
    c.Method<static_cast<Rect (*)(float, float, brisol::Ref<GUIStyle>, GUILayoutParams)>(
        &GUILayoutUtility::ReserveRect)>("ReserveRect");
    c.Method<&GUILayoutUtility::ReserveSizedRect>("ReserveSizedRect");
    c.Method<&GUILayoutUtility::get_spacerStyle>("get_spacerStyle");
    c.Method<&GUILayoutUtility::Internal_GetWindowRect>("Internal_GetWindowRect");
    c.Method<&GUILayoutUtility::Internal_MoveWindow>("Internal_MoveWindow");
}

brisol::Ref<GUILayoutTree> GUILayoutUtility::get_current()
{
    // Made on first use rather than at load, since a tree's blocks need the
    // native styles.
    if (s_Current->IsNull())
        *s_Current = brisol::New<GUILayoutTree>();
    return *s_Current;
}

brisol::Ref<GUILayoutTree> GUILayoutUtility::SelectTree(int32_t id, bool isWindow)
{
    // Separate tables keep the two kinds of id apart: window 5 and a component with instance id 5
    // have different trees.
    TreeTable& table = isWindow ? **s_StoredWindows : **s_StoredLayouts;
    brisol::Ref<GUILayoutTree> tree;
    if (!table.TryGetValue(id, tree))
    {
        tree = brisol::New<GUILayoutTree>();
        table.Add(id, tree);
    }
    brisol::Ref<GUILayoutTree> current = get_current();
    // Only references are copied. The working tree remains one object, while pushes and appends
    // made through it reach the stored tree's own stack and blocks.
    current->topBlock = tree->topBlock;
    current->openBlocks = tree->openBlocks;
    current->windowsBlock = tree->windowsBlock;
    return tree;
}

namespace
{
// The new root and collector of a layout event, in the stored tree and the
// working tree alike (they share the stack).
void RebuildTree(GUILayoutTree& tree, brisol::Ref<GUILayoutBlock> root)
{
    brisol::Ref<GUILayoutTree> current = GUILayoutUtility::get_current();
    tree.topBlock = root;
    current->topBlock = root;
    // The stack is emptied in place because the working tree already refers to it after
    // SelectTree; a new stack here would leave the two trees with different ones. Clearing also
    // drops groups that an earlier event left open.
    tree.openBlocks->Clear();
    tree.openBlocks->Push(root);
    tree.windowsBlock = brisol::New<GUILayoutBlock>();
    current->windowsBlock = tree.windowsBlock;
}

// Makes nothing new: the blocks recorded by the last layout event stay in place for the coming
// requests to read.
void ReselectTree(GUILayoutTree& tree)
{
    brisol::Ref<GUILayoutTree> current = GUILayoutUtility::get_current();
    current->topBlock = tree.topBlock;
    current->openBlocks = tree.openBlocks;
    current->windowsBlock = tree.windowsBlock;
}
} // namespace

void GUILayoutUtility::BeginLayout(int32_t instanceID)
{
    brisol::Ref<GUILayoutTree> tree = SelectTree(instanceID, false);
    if (CurrentEventType() == kLayoutEventType)
        RebuildTree(*tree, brisol::New<GUILayoutBlock>());
    else
        ReselectTree(*tree);
}

// The style and parameters count only in a layout event; in others the root keeps what it was
// given when it was recorded.
void GUILayoutUtility::BeginWindowLayout(int32_t windowID, brisol::Ref<GUIStyle> style,
                                         GUILayoutParams params)
{
    brisol::Ref<GUILayoutTree> tree = SelectTree(windowID, true);
    if (CurrentEventType() != kLayoutEventType)
    {
        ReselectTree(*tree);
        return;
    }
    brisol::Ref<GUILayoutBlock> root = brisol::New<GUILayoutBlock>();
    // The style goes first because it sets the stretch behaviour, which the parameters may then
    // override.
    root->set_style(std::move(style));
    // An id other than -1 is what makes LayoutRoot hand this root to LayoutOneBlock instead of
    // fitting it to the screen.
    root->windowId = windowID;
    if (!params.IsNull())
        root->ApplyParams(std::move(params));
    RebuildTree(*tree, std::move(root));
}

// Widths are measured and placed before heights, because the height of wrapped text depends on the
// width it was given. The root's maxWidth is read after measuring: with a screen of 960 and a
// maximum of 300, the root gets 300.
void GUILayoutUtility::LayoutRoot()
{
    brisol::Ref<GUILayoutTree> current = get_current();
    brisol::Ref<GUILayoutBlock> root = current->topBlock;
    if (root->windowId == -1)
    {
        root->MeasureWidth();
        root->PlaceHorizontally(0.0f, std::min(ScreenWidth(), root->maxWidth));
        root->MeasureHeight();
        root->PlaceVertically(0.0f, std::min(ScreenHeight(), root->maxHeight));
    }
    else
    {
        LayoutOneBlock(root);
    }
    LayoutFreeBlocks(current->windowsBlock);
}

// Unlike LayoutRoot, this ignores the root's measured maximum and its windowId: on a screen 960
// wide, a root with a maximum of 300 still gets 960.
void GUILayoutUtility::LayoutRootToScreen()
{
    brisol::Ref<GUILayoutTree> current = get_current();
    brisol::Ref<GUILayoutBlock> root = current->topBlock;
    root->MeasureWidth();
    root->PlaceHorizontally(0.0f, ScreenWidth());
    root->MeasureHeight();
    root->PlaceVertically(0.0f, ScreenHeight());
    LayoutFreeBlocks(current->windowsBlock);
}

// Each child is laid out on its own, since the collector has no rectangle to share out. The final
// rewind lets the next event's first BeginAreaBlock find the first area.
void GUILayoutUtility::LayoutFreeBlocks(brisol::Ref<GUILayoutBlock> block)
{
    const int32_t count = block->items->get_Count();
    for (int32_t index = 0; index < count; ++index)
        LayoutOneBlock(CastTo<GUILayoutBlock>(block->items->get_Item(index)));
    block->Rewind();
}

void GUILayoutUtility::LayoutOneBlock(brisol::Ref<GUILayoutBlock> block)
{
    if (block->isWindow)
    {
        block->MeasureWidth();
        // The native side owns the window's position, and its size is only brought within the
        // measured limits: a native width of 500 with limits 100 to 300 becomes 300.
        const Rect windowRect = Internal_GetWindowRect(block->windowId);
        block->PlaceHorizontally(windowRect.x,
                                 LayoutClamp(windowRect.width, block->minWidth, block->maxWidth));
        block->MeasureHeight();
        block->PlaceVertically(windowRect.y,
                               LayoutClamp(windowRect.height, block->minHeight, block->maxHeight));
        // The clamp may have changed the size, so the native window is given the placed rectangle.
        Internal_MoveWindow(block->windowId, block->rect);
        return;
    }
    // The limits are saved first because measuring can replace them with those of the content. An
    // area fixed at 200 (both limits 200) whose content measures 350 is clamped back to 200. The
    // position already in rect is kept.
    const float savedMinWidth = block->minWidth;
    const float savedMaxWidth = block->maxWidth;
    block->MeasureWidth();
    block->PlaceHorizontally(block->rect.x, LayoutClamp(block->maxWidth, savedMinWidth, savedMaxWidth));
    const float savedMinHeight = block->minHeight;
    const float savedMaxHeight = block->maxHeight;
    block->MeasureHeight();
    block->PlaceVertically(block->rect.y, LayoutClamp(block->maxHeight, savedMinHeight, savedMaxHeight));
}

brisol::Ref<GUILayoutBlock> GUILayoutUtility::CreateBlock(brisol::Ref<brisol::Type> type)
{
    const brisol::Class* blockClass = GUILayoutBlock::StaticClass();
    // A null type leaves the class null and so raises the same ArgumentException as an unrelated
    // type.
    const brisol::Class* klass = type.IsNull() ? nullptr : type->GetRepresentedClass();
    if (klass == nullptr || !(klass == blockClass || klass->IsSubclassOf(blockClass, false)))
        brisol::Raise<brisol::ArgumentException>(kNotABlockMessage);
    // Allocation and construction are separate steps: the object is not usable until its default
    // constructor has run, and an exception from that constructor is raised on to the caller.
    brisol::Ref<brisol::Object> block = brisol::NewObject(klass);
    if (block.IsNull())
        brisol::RaiseOutOfMemory();
    if (brisol::Ref<brisol::Exception> raised = brisol::RunDefaultConstructor(block.Get()); !raised.IsNull())
        brisol::Raise(std::move(raised));
    return CastTo<GUILayoutBlock>(block);
}

brisol::Ref<GUILayoutBlock> GUILayoutUtility::BeginBlock(brisol::Ref<GUIStyle> style, GUILayoutParams params,
                                                         brisol::Ref<brisol::Type> type)
{
    brisol::Ref<GUILayoutTree> current = get_current();
    const int32_t eventType = CurrentEventType();
    // A used event builds a new block like a layout event. ReserveRect takes no recorded item in a
    // used event, so the parent's next item could be a control and RecordedBlock would raise.
    if (eventType != kLayoutEventType && eventType != kUsedEventType)
        return OpenBlock(RecordedBlock(*current->topBlock));
    brisol::Ref<GUILayoutBlock> block = CreateBlock(std::move(type));
    block->set_style(std::move(style));
    if (!params.IsNull())
        block->ApplyParams(std::move(params));
    // The block joins its parent before OpenBlock makes it the top; after that, topBlock would be
    // the block itself.
    current->topBlock->Append(block);
    return OpenBlock(std::move(block));
}

// Needs a matching begin call. After the pop, the new top of the stack is the enclosing block, so
// this closes groups and areas alike.
void GUILayoutUtility::EndBlock()
{
    brisol::Ref<GUILayoutTree> current = get_current();
    current->openBlocks->Pop();
    current->topBlock = CastTo<GUILayoutBlock>(current->openBlocks->Peek());
}

// The block is recorded in the collector and not in the open group, so it takes no room there. It
// still goes on the common stack, and requests land in it until EndBlock.
brisol::Ref<GUILayoutBlock> GUILayoutUtility::BeginAreaBlock(brisol::Ref<GUIStyle> style,
                                                             brisol::Ref<brisol::Type> type)
{
    brisol::Ref<GUILayoutTree> current = get_current();
    const int32_t eventType = CurrentEventType();
    if (eventType != kLayoutEventType && eventType != kUsedEventType)
        return OpenBlock(RecordedBlock(*current->windowsBlock));
    brisol::Ref<GUILayoutBlock> block = CreateBlock(std::move(type));
    block->set_style(std::move(style));
    current->windowsBlock->Append(block);
    return OpenBlock(std::move(block));
}

Rect GUILayoutUtility::ReserveRect(brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style,
                                   GUILayoutParams params)
{
    GUIUtility::AssertInsideGUI();
    const int32_t eventType = CurrentEventType();
    if (eventType == kLayoutEventType)
    {
        brisol::Ref<GUILayoutBlock> top = get_current()->topBlock;
        if (style->get_heightDependsOnWidth())
        {
            // The height cannot be known until the layout pass has set a width, so the entry keeps
            // the content and style for measuring later.
            top->Append(brisol::New<GUIWordWrapEntry>(style, content, params));
        }
        else
        {
            // The size is settled now and serves as both minimum and maximum: content of 80 by 20
            // gives limits of 80 to 80 and 20 to 20, before the parameters apply.
            const Vector2 size = style->CalcSizeWithConstraints(content, SizeLimits(params));
            top->Append(brisol::New<GUILayoutItem>(size.x, size.x, size.y, size.y, style, params));
        }
        return kDummyRect;
    }
    // Returns without calling NextItem, so the block's reading position does not move in a used
    // event.
    if (eventType == kUsedEventType)
        return kDummyRect;
    return get_current()->topBlock->NextItem()->rect;
}

// A fixed size is a range whose ends meet: a width of 50 is passed on as minimum 50 and maximum
// 50.
Rect GUILayoutUtility::ReserveRect(float width, float height, brisol::Ref<GUIStyle> style,
                                   GUILayoutParams params)
{
    return ReserveSizedRect(width, width, height, height, std::move(style), std::move(params));
}

Rect GUILayoutUtility::ReserveSizedRect(float minWidth, float maxWidth, float minHeight, float maxHeight,
                                        brisol::Ref<GUIStyle> style, GUILayoutParams params)
{
    const int32_t eventType = CurrentEventType();
    if (eventType == kLayoutEventType)
    {
        get_current()->topBlock->Append(brisol::New<GUILayoutItem>(minWidth, maxWidth, minHeight, maxHeight,
                                                                   std::move(style), std::move(params)));
        return kDummyRect;
    }
    if (eventType == kUsedEventType)
        return kDummyRect;
    // Takes the next recorded item whatever its kind; the sizes passed in this event play no part
    // in the answer.
    return get_current()->topBlock->NextItem()->rect;
}

// Returns the same object each time, which comparison by identity relies on. Width stretching is
// switched off at every call, so a change made to it through an earlier reference does not last.
brisol::Ref<GUIStyle> GUILayoutUtility::get_spacerStyle()
{
    if (s_SpacerStyle->IsNull())
        *s_SpacerStyle = brisol::New<GUIStyle>();
    (*s_SpacerStyle)->set_stretchWidth(false);
    return *s_SpacerStyle;
}

// Until the getter has first run there is no spacer style, and every style gives false.
bool GUILayoutUtility::IsSpacerStyle(const GUIStyle* style)
{
    return style != nullptr && style == s_SpacerStyle->Get();
}

Rect GUILayoutUtility::Internal_GetWindowRect(int32_t windowID)
{
    static InternalCall<void(int32_t, Rect*)> icall{
        "OrvexEngine.GUILayoutUtility::INTERNAL_CALL_Internal_GetWindowRect(System.Int32,OrvexEngine.Rect&)"};
    // The native call writes its answer through the pointer, so the rectangle starts at zero in
    // case nothing is written.
    Rect result(0.0f, 0.0f, 0.0f, 0.0f);
    icall(windowID, &result);
    return result;
}

void GUILayoutUtility::Internal_MoveWindow(int32_t windowID, Rect rect)
{
    static InternalCall<void(int32_t, const Rect*)> icall{
        "OrvexEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow(System.Int32,OrvexEngine.Rect&)"};
    // The native signature takes the rectangle by reference; the address is that of the by-value
    // parameter, which lasts only for this call.
    icall(windowID, &rect);
}

} // namespace OrvexEngine
