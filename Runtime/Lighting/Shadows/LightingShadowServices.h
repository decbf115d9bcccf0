#pragma once

// The shadow services the render loops draw shadows with, installed while
// the lighting hooks are.
void InstallShadowServices();
void RemoveShadowServices();
