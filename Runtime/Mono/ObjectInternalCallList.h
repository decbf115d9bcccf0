#pragma once

// The internal calls of Object, Component, GameObject and Transform, for the
// engine's one list (InternalCallList.h).

#include "Runtime/Mono/ObjectInternalCalls.h"

#define ORVEX_OBJECT_INTERNAL_CALLS(X)                                                                       \
    X("OrvexEngine.Object::Internal_CloneSingle", ObjectInternalCalls::Internal_CloneSingle)                 \
    X("OrvexEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle",                                        \
      ObjectInternalCalls::INTERNAL_CALL_Internal_InstantiateSingle)                                         \
    X("OrvexEngine.Object::DestroyImmediate", ObjectInternalCalls::DestroyImmediate)                         \
    X("OrvexEngine.Object::get_name", ObjectInternalCalls::get_name)                                         \
    X("OrvexEngine.Object::set_name", ObjectInternalCalls::set_name)                                         \
    X("OrvexEngine.Object::DontDestroyOnLoad", ObjectInternalCalls::DontDestroyOnLoad)                       \
    X("OrvexEngine.Object::get_hideFlags", ObjectInternalCalls::get_hideFlags)                               \
    X("OrvexEngine.Object::set_hideFlags", ObjectInternalCalls::set_hideFlags)                               \
    X("OrvexEngine.Object::ToString", ObjectInternalCalls::ToString)                                         \
    X("OrvexEngine.Object::DoesObjectWithInstanceIDExist", ObjectInternalCalls::DoesObjectWithInstanceIDExist)
