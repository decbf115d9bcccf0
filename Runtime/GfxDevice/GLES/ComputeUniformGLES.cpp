/*
 * Sends a uniform array to a GL program by folding its shape into one integer and switching on it
 * to the matching setter. SendComputeUniform routes single-row shapes to SendVector and the
 * others, for base type 0 only, to SendMatrix. A true result means that a setter was called, not
 * that GL accepted the values, since no GL error is read here.
 */
#include "Runtime/GfxDevice/GLES/ComputeUniformGLES.h"

#include "Runtime/GfxDevice/GLES/GLApi.h"

namespace
{
bool SendVector(GLFunctions& gl, GLuint program, const ComputeUniform& u, const void* data)
{
    const auto* f = static_cast<const GLfloat*>(data);
    const auto* i = static_cast<const GLint*>(data);
    const auto* ui = static_cast<const GLuint*>(data);
    const GLint at = u.location;
    // Counts array elements, not scalars: an array of 4 with 3 columns reads 12 values, 48 bytes,
    // from `data`, which has to hold them tightly packed.
    const GLsizei n = u.arraySize;
    // Four keys per base type, 0 for float, 1 for int and 2 for unsigned. Base type 1 with 3
    // columns gives 1 * 4 + 3 - 1 = 6, the three-component int setter.
    switch (u.baseType * 4 + u.columns - 1)
    {
    case 0:
        gl.ProgramUniform1fv(program, at, n, f);
        return true;
    case 1:
        gl.ProgramUniform2fv(program, at, n, f);
        return true;
    case 2:
        gl.ProgramUniform3fv(program, at, n, f);
        return true;
    case 3:
        gl.ProgramUniform4fv(program, at, n, f);
        return true;
    case 4:
        gl.ProgramUniform1iv(program, at, n, i);
        return true;
    case 5:
        gl.ProgramUniform2iv(program, at, n, i);
        return true;
    case 6:
        gl.ProgramUniform3iv(program, at, n, i);
        return true;
    case 7:
        gl.ProgramUniform4iv(program, at, n, i);
        return true;
    case 8:
        gl.ProgramUniform1uiv(program, at, n, ui);
        return true;
    case 9:
        gl.ProgramUniform2uiv(program, at, n, ui);
        return true;
    case 10:
        gl.ProgramUniform3uiv(program, at, n, ui);
        return true;
    case 11:
        gl.ProgramUniform4uiv(program, at, n, ui);
        return true;
    default:
        return false;
    }
}

bool SendMatrix(GLFunctions& gl, GLuint program, const ComputeUniform& u, const void* data)
{
    const auto* f = static_cast<const GLfloat*>(data);
    const GLint at = u.location;
    const GLsizei n = u.arraySize;
    // Columns are the tens digit, matching GL's names, which put columns first: 2 columns of 3
    // rows give 23, the 2x3 setter. GL_FALSE in the calls means the floats are read column by
    // column.
    switch (u.columns * 10 + u.rows)
    {
    case 22:
        gl.ProgramUniformMatrix2fv(program, at, n, GL_FALSE, f);
        return true;
    case 33:
        gl.ProgramUniformMatrix3fv(program, at, n, GL_FALSE, f);
        return true;
    case 44:
        gl.ProgramUniformMatrix4fv(program, at, n, GL_FALSE, f);
        return true;
    case 23:
        gl.ProgramUniformMatrix2x3fv(program, at, n, GL_FALSE, f);
        return true;
    case 32:
        gl.ProgramUniformMatrix3x2fv(program, at, n, GL_FALSE, f);
        return true;
    case 24:
        gl.ProgramUniformMatrix2x4fv(program, at, n, GL_FALSE, f);
        return true;
    case 42:
        gl.ProgramUniformMatrix4x2fv(program, at, n, GL_FALSE, f);
        return true;
    case 34:
        gl.ProgramUniformMatrix3x4fv(program, at, n, GL_FALSE, f);
        return true;
    case 43:
        gl.ProgramUniformMatrix4x3fv(program, at, n, GL_FALSE, f);
        return true;
    default:
        return false;
    }
}
} // namespace

bool SendComputeUniform(GLApi& api, GLuint program, const ComputeUniform& uniform, const void* data)
{
    // The column range has to be checked before SendVector: 5 float columns would give key 4 there
    // and be sent as single ints.
    if (uniform.rows == 1)
        return uniform.columns >= 1 && uniform.columns <= 4 && SendVector(api.gl, program, uniform, data);
    return uniform.baseType == 0 && SendMatrix(api.gl, program, uniform, data);
}
