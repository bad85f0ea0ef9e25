/*
 * Hands the command line to runStartupSequence() and returns its result as exit code.
 */
#include "app/StartupSequence.h"

int main(int argc, char **argv)
{
    return runStartupSequence(argc, argv);
}
