#pragma once
// A master OpenGL ES context of Mesa's software renderer, current on an
// offscreen pbuffer for the test's lifetime (headless, as in CI).

#include "platform/gles/EGLLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class GLTestContext
{
public:
    explicit GLTestContext(int api = 3, int width = 64, int height = 64)
    {
        gles::SetHeadless(true);
        std::string error;
        m_Context = gles::Context::Create(api, &error);
        if (m_Context)
            m_Surface = gles::Surface::Create(*m_Context, width, height, false, &error);
        m_Ready = m_Surface && m_Surface->MakeCurrent();
        if (!m_Ready)
            ADD_FAILURE() << "no OpenGL ES " << api << " context: " << error;
    }
    ~GLTestContext() { gles::Context::ClearCurrent(); }
    GLTestContext(const GLTestContext&) = delete;
    GLTestContext& operator=(const GLTestContext&) = delete;

    bool IsReady() const { return m_Ready; }
    gles::Context& GetContext() { return *m_Context; }
    // Back to this context after the test made another one current.
    bool MakeCurrent() { return m_Surface->MakeCurrent(); }

private:
    std::unique_ptr<gles::Context> m_Context;
    std::unique_ptr<gles::Surface> m_Surface;
    bool m_Ready = false;
};
