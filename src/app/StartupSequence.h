#pragma once

#include <QStringList>

// The start of the program, from reading the local files to the running message loop. Returns the
// process exit code.
int runStartupSequence(int argc, char **argv);
