#pragma once

// Answers the cameras' display questions from the platform's connected
// screens and the displays the shell has activated for rendering.
void InstallCameraDisplayQueries();
