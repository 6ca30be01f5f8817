#pragma once

// The velmora executable: parses the command line and runs the chosen mode.
int RunProgram(int argc, char** argv);
