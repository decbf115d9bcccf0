#pragma once

#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>

#include <string>

// A GLApi initialised on Mesa at level 2 with its state reset, as the
// device leaves it when a context becomes current.
class GLApiOnMesa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Context.IsReady());
        ASSERT_TRUE(api.Init(caps, 2));
        m_VertexArray = api.GenVertexArray();
        api.ResetGLState(0, m_VertexArray);
    }
    void TearDown() override
    {
        api.BindVertexArray(0);
        api.DeleteVertexArray(m_VertexArray);
        CurrentGLApi = nullptr;
    }

    // A linked program of the two ES 3.0 stage texts, or 0.
    GLuint LinkProgram(const char* vertexText, const char* fragmentText)
    {
        const GLuint program = api.gl.CreateProgram();
        for (const auto& [type, text] : {std::pair{GL_VERTEX_SHADER, vertexText}, {GL_FRAGMENT_SHADER, fragmentText}})
        {
            const GLuint shader = api.gl.CreateShader(type);
            api.gl.ShaderSource(shader, 1, &text, nullptr);
            api.gl.CompileShader(shader);
            api.gl.AttachShader(program, shader);
            api.gl.DeleteShader(shader);
        }
        api.gl.LinkProgram(program);
        GLint linked = 0;
        api.gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
        return linked != 0 ? program : 0;
    }

    GLTestContext m_Context{3};
    GraphicsCaps caps;
    GLApi api;
    GLuint m_VertexArray = 0;
};
