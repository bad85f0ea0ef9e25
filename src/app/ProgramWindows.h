#pragma once

// Every window of the program that the main menu (or another window) opens by class name.
namespace ProgramWindows {

// Fills the window catalogue; safe to call more than once.
void install();

} // namespace ProgramWindows
