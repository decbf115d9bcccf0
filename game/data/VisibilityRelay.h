#pragma once

// VisibilityRelay: on an object with a renderer, tells the parent object
// whether that renderer is seen by a camera ("OnRelayVisible" and
// "OnRelayInvisible", which a parent without such methods ignores).

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class VisibilityRelay : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(VisibilityRelay, OrvexEngine::MonoBehaviour)

public:
    // Raises a null reference without a renderer or a parent.
    void Start();
    void OnBecameVisible();
    void OnBecameInvisible();

private:
    void Tell(const char* message);
};

inline constexpr char kRelayVisibleMessage[] = "OnRelayVisible";
inline constexpr char kRelayInvisibleMessage[] = "OnRelayInvisible";
} // namespace Game
