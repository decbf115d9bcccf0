#pragma once
// One temporary home for every test of a program, set (as ORVEX_HOME) before
// the first test runs and kept for the whole process. The shell finds its
// folders, the persistent data path among them, and the preferences store
// opens its file once per process: a home a single test set would hold the
// files of every later test of the program, and be gone under them. A
// program that calls ProgramHome links it; its tests leave the home's files
// as they found them.

#include <string>

const std::string& ProgramHome();
