#pragma once

// Components that only tag scene objects for the scene's own bookkeeping:
// none of them acts. Some answer engine messages or text queries with
// nothing, so objects that send those find a receiver.

#include "platform/brisol/String.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
// Tags decoration that no code moves.
class DecorMarker : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(DecorMarker, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
};

// Tags a point others place things at.
class AnchorMarker : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(AnchorMarker, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
};

// Tags an object kept in the scene only as a note for its authors.
class AuthorNoteMarker : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(AuthorNoteMarker, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
};

// Receives the start and frame messages and does nothing with them.
class IdleMarker : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(IdleMarker, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
    void Start() {}
    void Update() {}
};

// Receives the enable and disable messages and does nothing with them.
class IdleToggleMarker : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(IdleToggleMarker, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
    void OnEnable() {}
    void OnDisable() {}
};

// Answers a text and a key query with the empty text.
class EmptyTextMarker : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(EmptyTextMarker, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
    brisol::Ref<brisol::String> GetText();
    brisol::Ref<brisol::String> GetKey();
};
} // namespace Game
