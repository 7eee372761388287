// Two numbers on the command line: "X,Y" (a direction or a position).
#pragma once

// Parses "X,Y", two finite decimal numbers separated by one comma. False
// when the text is not of that form.
bool ParsePointArg(const char* text, float* x, float* y);
