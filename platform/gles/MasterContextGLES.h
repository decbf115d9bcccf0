#pragma once
// Stands in for the shell's master EAGL context record: the one context the
// OpenGL ES device renders with, the drawable it presents, and the frame
// report the shell receives with every present. The shell may hand in the
// context it made at API selection; otherwise the device's request creates
// one, current on an offscreen drawable until the display surfaces exist.

#include "platform/gles/EGLLayer.h"

#include <cstdint>
#include <string>

// What the shell receives with every presented frame.
struct GLESFrameReport
{
    int32_t drawCalls = 0;
    int32_t batches = 0;
    int32_t primitives = 0;
    int32_t vertices = 0;
    int32_t dynamicBatches = 0;
    int32_t dynamicBatchedDraws = 0;
    int32_t dynamicBatchedPrimitives = 0;
    int32_t dynamicBatchedVertices = 0;
    int64_t dynamicBatchingTicks = 0;
    float frameSeconds = 0.0f;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t antiAliasing = 0;
};

// The shell's own context (and drawable) becomes the master; the record
// does not own them. Null clears the record.
void SetShellMasterGLESContext(gles::Context* context, gles::Surface* surface);
// Where CreateMainGLESContext asks for the shell's main context when the
// record has none: the main display's context, current without a drawable.
// A source that answers null lets the device make a context of its own.
using ShellMainGLESContextSource = gles::Context* (*)();
void SetShellMainGLESContextSource(ShellMainGLESContextSource source);

// `apiHint` 2 or 3: the API of a context made here. Takes the shell's
// context or creates one with an offscreen drawable of `width` x `height`,
// makes it current and returns true when a context exists; false, with the
// reason in `error`, when none could be made.
bool CreateMainGLESContext(int apiHint, std::string* error = nullptr, int width = 64, int height = 64);
// Releases the record, destroying what CreateMainGLESContext created.
void DestroyMasterGLESContext();
// Makes the master context current again; false without one or when the
// platform refuses (a lost context).
bool MakeMasterGLESContextCurrent();

gles::Context* GetMasterGLESContext();
gles::Surface* GetMasterGLESSurface();

// Presents the master drawable with the frame's report; the last report is
// kept for the shell's frame statistics.
void PresentGLESFrame(const GLESFrameReport& report);
const GLESFrameReport& GetLastGLESFrameReport();
int GetPresentedGLESFrameCount();
