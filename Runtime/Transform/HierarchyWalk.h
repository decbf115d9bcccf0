#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>

// Depth-first walks over a hierarchy that hold their path in an explicit stack
// instead of the call stack, so a hierarchy of any depth fits (a chain of
// 100,000 transforms included).
//
// A frame is kept per node on the path from the root: the node, the index of
// its next child and what the walk wants to remember for the node (Memo,
// which must be trivially copyable). The first frames live on the call stack,
// so the common shallow walk (a transform change on a leaf, say) asks the
// heap for nothing; a deeper path moves to the heap. The child list is read
// again at every step, as an indexed loop over the children would: a visitor
// may add or remove children while the walk runs.
//
// Walk callbacks:
// - enter(node, parentMemo, memo) -> bool: the node is reached, before its
//   children; parentMemo is null for the root. False skips the node's
//   children and its leave.
// - nextChild(node, memo, index) -> Node*: the first child at or after
//   `index` the walk should go into, with `index` moved past it; null when
//   none is left (a walk whose visitors may destroy objects answers null for
//   a node that is gone, which memo can tell).
// - leave(node, memo): every child of the node is done.
template <class Node, class Memo, class Enter, class NextChild, class Leave>
void WalkHierarchy(Node& root, Enter&& enter, NextChild&& nextChild, Leave&& leave)
{
    struct Frame
    {
        Node* node;
        size_t nextChild;
        Memo memo;
    };
    Memo rootMemo{};
    if (!enter(root, static_cast<const Memo*>(nullptr), rootMemo))
        return;
    constexpr size_t kFramesOnStack = 16;
    Frame framesOnStack[kFramesOnStack];
    dynamic_array<Frame> path(kMemTempAlloc);
    path.assign_external(framesOnStack, kFramesOnStack);
    path.clear();
    path.push_back(Frame{&root, 0, rootMemo});
    while (!path.empty())
    {
        Node* child = nextChild(*path.back().node, path.back().memo, path.back().nextChild);
        if (child == nullptr)
        {
            const Frame done = path.back();
            path.pop_back();
            leave(*done.node, done.memo);
            continue;
        }
        const Memo parentMemo = path.back().memo;
        Memo memo{};
        if (enter(*child, &parentMemo, memo))
            path.push_back(Frame{child, 0, memo});
    }
}

// The pre-order walk with nothing to remember: visit(node) -> bool, false
// skips the node's children; nextChild(node, index) as above.
template <class Node, class Visit, class NextChild>
void WalkHierarchyPreOrder(Node& root, Visit&& visit, NextChild&& nextChild)
{
    struct Nothing
    {
    };
    WalkHierarchy<Node, Nothing>(
        root, [&](Node& node, const Nothing*, Nothing&) { return visit(node); },
        [&](Node& node, Nothing&, size_t& index) { return nextChild(node, index); }, [](Node&, Nothing) {});
}
