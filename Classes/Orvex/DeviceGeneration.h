#pragma once
// The engine's device generation codes, derived from the hardware model text,
// and the screen density that goes with each generation.

// 0 for a model of no known family; 10001 / 10002 / 10003 for an iPhone / iPad /
// iPod the table does not list.
int ComputeDeviceGeneration(const char* model);
// Dots per inch of the generation's screen; 0 when unknown.
float ComputeDeviceDPI(int generation);
