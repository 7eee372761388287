// quillfire: the command-line renderer.
#include "cli/commands.h"

int main(int argc, char** argv) { return RunQuillfire(argc, argv); }
