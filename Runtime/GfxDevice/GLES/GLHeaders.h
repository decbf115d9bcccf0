#pragma once
// The OpenGL ES headers, included only by the GL layer (this folder and
// platform/gles). Everything else reaches GL through GLApi's table.

#include <GLES3/gl32.h>
// Extension names and types; included after the core headers on purpose.
#include <GLES2/gl2ext.h>

// Desktop-only entry points the table also holds; the ES headers do not
// declare them, and they stay null on OpenGL ES.
typedef void(GL_APIENTRYP PFNORVEXDRAWBUFFERPROC)(GLenum buffer);
typedef void(GL_APIENTRYP PFNORVEXPOLYGONMODEPROC)(GLenum face, GLenum mode);
typedef void(GL_APIENTRYP PFNORVEXCLEARDEPTHPROC)(double depth);
typedef void(GL_APIENTRYP PFNORVEXCLEARBUFFERDATAPROC)(GLenum target, GLenum internalformat, GLenum format,
                                                       GLenum type, const void* data);
typedef void(GL_APIENTRYP PFNORVEXCLEARBUFFERSUBDATAPROC)(GLenum target, GLenum internalformat, GLintptr offset,
                                                          GLsizeiptr size, GLenum format, GLenum type,
                                                          const void* data);
typedef void(GL_APIENTRYP PFNORVEXPATCHPARAMETERFVPROC)(GLenum pname, const GLfloat* values);
typedef void(GL_APIENTRYP PFNORVEXTEXPAGECOMMITMENTPROC)(GLenum target, GLint level, GLint xoffset, GLint yoffset,
                                                         GLint zoffset, GLsizei width, GLsizei height, GLsizei depth,
                                                         GLboolean commit);

// Values of desktop and vendor extensions the ES headers lack.
#ifndef GL_SCALED_RESOLVE_FASTEST_EXT
#define GL_SCALED_RESOLVE_FASTEST_EXT 0x90BA
#endif
#ifndef GL_MAX_SAMPLES_IMG
#define GL_MAX_SAMPLES_IMG 0x9135
#endif
#ifndef GL_VIRTUAL_PAGE_SIZE_X_EXT
#define GL_VIRTUAL_PAGE_SIZE_X_EXT 0x9195
#define GL_VIRTUAL_PAGE_SIZE_Y_EXT 0x9196
#endif
#ifndef GL_TEXTURE_SPARSE_EXT
#define GL_TEXTURE_SPARSE_EXT 0x91A6
#endif
#ifndef GL_NUM_SPARSE_LEVELS_EXT
#define GL_NUM_SPARSE_LEVELS_EXT 0x91AA
#endif
#ifndef GL_MAX_TRANSFORM_FEEDBACK_BUFFERS
#define GL_MAX_TRANSFORM_FEEDBACK_BUFFERS 0x8E70
#endif
