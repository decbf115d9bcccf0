#pragma once

#include <cstdint>

class Playable;

using PlayableVisitCallback = void (*)(void* userData, Playable* playable, Playable* parent, void* pass1,
                                       int32_t pass2, void* pass3);

// Walks a tree in pre-order, calling back every node whose accumulated weight
// is positive, and hashes the input layout of every node it enters. With
// descend set, a playing input of weight 0 is entered too (its layout joins
// the hash) though none of its nodes is called back.
struct PlayableVisitor
{
    PlayableVisitCallback callback = nullptr;
    bool descend = false;
    bool jobSafe = true;
    uint64_t hash = 0;
};

void VisitPlayableTree(PlayableVisitor& visitor, void* userData, Playable* playable, Playable* parent,
                       void* pass1, int32_t pass2, void* pass3, float weight);

// The PrepareFrame walk: userData is the frame data.
PlayableVisitor PreparePlayableTree(Playable* root, void* frameData);
