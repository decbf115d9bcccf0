#pragma once

// The UI manager on the stepped player: its UI camera with the toolkit's
// event component (normal mask kNormalMask), woken with the parts a test
// puts under it beforehand.

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/CameraInternalCallList.h"
#include "game/common/LanguageNames.h"
#include "game/screens/UIManager.h"
#include "scriptapi/Transform.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "toolkit/ToolkitClasses.h"
#include "toolkit/UICamera.h"
#include "tween/TweenLibrary.h"

class ScreensFrameTest : public GameFrameTest
{
protected:
    template <typename T>
    using Ref = brisol::Ref<T>;
    static constexpr int32_t kNormalMask = 0x00ff;

    void SetUp() override
    {
        Toolkit::RegisterToolkitClasses();
        Tween::RegisterTweenClasses();
        RegisterCameraClasses();
        GameFrameTest::SetUp();
        RegisterCameraInternalCalls();
        // The game's project defines the tag of the objects that re-localise:
        // the first prompt sequence applies the language.
        TagManager* tags = FrameFixture::Make<TagManager>();
        SetManagerInTable(kTagManager, tags);
        tags->RegisterDefaultTag(TagManager::kFirstUserTag, Game::kLocalizeTag);
        m_Root = Make("UI");
        m_Root->SetActive(false);
        m_Manager = m_Root->AddComponent<Game::UIManager>();
        Ref<OrvexEngine::GameObject> cameraObject = Make("UICamera");
        m_Manager->uiCamera = cameraObject->AddComponent<OrvexEngine::Camera>();
        m_Events = cameraObject->AddComponent<Toolkit::UICamera>();
        m_Events->eventMask = kNormalMask;
    }

    // A part of class T on a child of the manager, as a scene places it.
    template <typename T>
    Ref<T> AddPart(const char* name)
    {
        Ref<OrvexEngine::GameObject> child = Make(name);
        child->get_transform()->set_parent(m_Root->get_transform());
        return child->AddComponent<T>();
    }

    // Wakes the manager (and, with a frame, starts it).
    void Wake(bool findParts)
    {
        m_Manager->findPartsOnStart = findParts;
        m_Root->SetActive(true);
        Frame(0.02);
    }

    Ref<OrvexEngine::GameObject> m_Root;
    Ref<Game::UIManager> m_Manager;
    Ref<Toolkit::UICamera> m_Events;
};
