// The commands of the quillfire program and their dispatch.
#pragma once

#include <string>
#include <vector>

// Runs the command named by argv[1]; returns the process exit code.
int RunQuillfire(int argc, char** argv);
// `quillfire render ...` on the arguments after "render".
int RunRenderCommand(const std::vector<std::string>& args);
// `quillfire apply IN.svg -o OUT.svg ...`: a look applied to an SVG document.
int RunApplyCommand(const std::vector<std::string>& args);
// `quillfire presets list|show|save|delete KIND ...`: presets on disk.
int RunPresetsCommand(const std::vector<std::string>& args);
// `quillfire look print [--composite] FILE`: a look as JSON.
int RunLookCommand(const std::vector<std::string>& args);
// `quillfire effects [--all]`: the effects a look can use.
int RunEffectsCommand(const std::vector<std::string>& args);
// `quillfire tags DOC.svg list|add|assign|unassign|delete ...`: a document's tags.
int RunTagsCommand(const std::vector<std::string>& args);
// `quillfire render-tags DOC.svg [--select ID...] -o OUT.svg|OUT.png`: render by tag.
int RunRenderTagsCommand(const std::vector<std::string>& args);
