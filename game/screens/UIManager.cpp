#include "game/screens/UIManager.h"

namespace Game
{
BRISOL_REGISTER(RunEventHandler, "Bilm", "Game")
void RunEventHandler::Bind(brisol::ClassBuilder<RunEventHandler>&) {}

BRISOL_REGISTER(UIManager, "Bilm", "Game")
void UIManager::Bind(brisol::ClassBuilder<UIManager>& c)
{
    c.Method<&UIManager::add_RunViewShown>("add_RunViewShown");
    c.Method<&UIManager::remove_RunViewShown>("remove_RunViewShown");
    c.Method<&UIManager::add_RunPaused>("add_RunPaused");
    c.Method<&UIManager::remove_RunPaused>("remove_RunPaused");
    c.Method<&UIManager::add_RunResumed>("add_RunResumed");
    c.Method<&UIManager::remove_RunResumed>("remove_RunResumed");
}

void UIManager::add_RunViewShown(brisol::Ref<RunEventHandler> handler)
{
    RunViewShown.Add(handler);
}

void UIManager::remove_RunViewShown(brisol::Ref<RunEventHandler> handler)
{
    RunViewShown.Remove(handler);
}

void UIManager::add_RunPaused(brisol::Ref<RunEventHandler> handler)
{
    RunPaused.Add(handler);
}

void UIManager::remove_RunPaused(brisol::Ref<RunEventHandler> handler)
{
    RunPaused.Remove(handler);
}

void UIManager::add_RunResumed(brisol::Ref<RunEventHandler> handler)
{
    RunResumed.Add(handler);
}

void UIManager::remove_RunResumed(brisol::Ref<RunEventHandler> handler)
{
    RunResumed.Remove(handler);
}
} // namespace Game
