/*
 * Creates shaders and programs, reads back compile and link results, and logs the driver's
 * explanation when one fails. Creating an object and checking it are separate calls, so a handle
 * from CompileShader is not known to be good until CheckShaderCompiled has returned true. A failed
 * check deletes the object and sets the caller's handle to kNoName, which the delete and attach
 * code treats as no object.
 */
#include "Runtime/GfxDevice/GLES/GLApi.h"

#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"

#include <string>
#include <vector>

namespace
{
// Reads text through any GL getter with this signature, so it serves shader logs, program logs and
// shader source alike.
std::string ReadLog(GLint length, void (*read)(GLuint, GLsizei, GLsizei*, GLchar*), GLuint object)
{
    // The spare zeroed byte keeps the text terminated even if the getter fills all length
    // characters; the returned string ends at the first zero.
    std::vector<GLchar> text(static_cast<size_t>(length) + 1, '\0');
    read(object, length, nullptr, text.data());
    return std::string(text.data());
}
} // namespace

GLuint GLApi::CompileShader(int stage, const char* source)
{
    const GLuint shader = gl.CreateShader(TranslateShaderStage(stage));
    // With null lengths GL reads the source up to its terminating zero.
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    return shader;
}

bool GLApi::CheckShaderCompiled(GLuint& shader)
{
    GLint compiled = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return true;
    GLint logLength = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength > 0)
    {
        const std::string log = ReadLog(logLength, gl.GetShaderInfoLog, shader);
        GLint sourceLength = 0;
        gl.GetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &sourceLength);
        if (sourceLength > 0)
        {
            const std::string source = ReadLog(sourceLength, gl.GetShaderSource, shader);
            GLint type = 0;
            gl.GetShaderiv(shader, GL_SHADER_TYPE, &type);
            PrintConsole("-------- Shader compilation failed\n");
            PrintConsoleLines(source.c_str());
            PrintConsole("-------- failed compiling:\n");
            PrintConsole("%s\n", ShaderStageName(ShaderStageOfGLType(static_cast<GLenum>(type))));
        }
        PrintConsoleLines(log.c_str());
    }
    else
        ReportLogMessage("GLSL compilation failed, no infolog provided", 0, "", 0, kLogModeError);
    DeleteShader(shader);
    return false;
}

void GLApi::DeleteShader(GLuint& shader)
{
    if (shader == 0 || shader == kNoName)
        return;
    gl.DeleteShader(shader);
    shader = kNoName;
}

GLuint GLApi::CreateProgram(GLuint vertex, GLuint tessControl, GLuint tessEval, GLuint geometry, GLuint fragment)
{
    const GLuint program = gl.CreateProgram();
    // Absent stages may be given as 0 or kNoName. The stages are only attached here; linking is
    // left to the caller.
    for (GLuint stage : {vertex, tessControl, tessEval, geometry, fragment})
        if (stage != 0 && stage != kNoName)
            gl.AttachShader(program, stage);
    return program;
}

bool GLApi::CheckProgramLinked(GLuint& program)
{
    GLint linked = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE)
        return true;
    GLint logLength = 0;
    gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength > 0)
    {
        const std::string message =
            "-------- GLSL link error: " + ReadLog(logLength, gl.GetProgramInfoLog, program) + "\n\n";
        ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError);
    }
    else
        ReportLogMessage("-------- GLSL link failed, no info log provided.", 0, "", 0, kLogModeError);
    DeleteProgram(program);
    return false;
}

void GLApi::DeleteProgram(GLuint& program)
{
    if (program == 0 || program == kNoName)
        return;
    // GL keeps a program alive while it is in use, so it is released first. Clearing the cache
    // also stops UseProgram from skipping a later program that gets the same name.
    if (m_Program == program)
    {
        gl.UseProgram(0);
        m_Program = 0;
        m_ProgramHasPatches = false;
    }
    gl.DeleteProgram(program);
    program = kNoName;
}
