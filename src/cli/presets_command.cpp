// quillfire presets: the presets of the composite editor, the contour
// gradient and the marble dialogs, in their folders under the presets root.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/effect_args.h"
#include "cli/look_input.h"
#include "cli/ramp_arg.h"
#include "cli/render_args.h"
#include "cli/text_file.h"
#include "effects/background_settings.h"
#include "effects/effect_list.h"
#include "effects/marble_settings.h"
#include "host/plugin_suites.h"
#include "host/preset_folder.h"
#include "host/preset_store.h"
#include "hostapp/host_application.h"
#include "io/look_json.h"

namespace {

// Printed whole for -h or --help.
const char kPresetsUsage[] =
    "Usage: quillfire presets list KIND\n"
    "       quillfire presets show KIND NAME\n"
    "       quillfire presets save KIND NAME FILE [--replace]\n"
    "       quillfire presets save contour-gradient NAME --ramp RAMP [--replace]\n"
    "       quillfire presets save marble NAME [--set FIELD=VALUE]... [--ramp RAMP]\n"
    "                                          [--replace]\n"
    "       quillfire presets delete KIND NAME\n"
    "\n"
    "The named presets of the effect dialogs. KIND is composite (looks with\n"
    "their background), contour-gradient (colour ramps) or marble (marble\n"
    "parameters with a ramp). They live in $QUILLFIRE_PRESETS, else in\n"
    "$XDG_DATA_HOME/quillfire/Tinderloft (~/.local/share when unset), one\n"
    "folder per kind, one file per preset named as you name it.\n"
    "\n"
    "  list     the presets of a kind; contour-gradient and marble list their\n"
    "           special entry (Default, Latest) first\n"
    "  show     a composite as JSON, a ramp as POSITION:COLOR,... (as --ramp\n"
    "           takes it), a marble as its parameters and ramp\n"
    "  save     FILE is a look (JSON or effect list) or a composite preset file\n"
    "           for composite, a preset file of the kind otherwise. Instead of\n"
    "           FILE a ramp preset takes --ramp POS:COLOR,... (as render --ramp\n"
    "           takes it; preset files keep no transparency), and a marble preset\n"
    "           --set turbulence=, speed= or angle= (as render --effect marble\n"
    "           --set takes them) and --ramp, over the built-in values\n"
    "           (0.5 each, a dark red ramp). A name in use is replaced only with\n"
    "           --replace (composite, marble); a contour-gradient name in use is\n"
    "           never replaced\n"
    "  delete   removes a preset; Default and Latest cannot be deleted\n"
    "\n"
    "Names may not be empty, longer than 255 bytes, start with a dot, or hold\n"
    "'/' or control characters. 'quillfire render --preset NAME' renders a\n"
    "composite preset.\n";

// Exit status 2 marks a misuse of the command line; PresetsFail below uses 1 for a request that
// could not be carried out.
int PresetsUsage(const std::string& problem) {
  std::fprintf(stderr, "quillfire presets: %s (try 'quillfire presets --help')\n", problem.c_str());
  return 2;
}

int PresetsFail(const std::string& message) {
  std::fprintf(stderr, "quillfire: error: %s\n", message.c_str());
  return 1;
}

// The kind folder of a KIND word; null for an unknown word.
const char* KindFolder(const std::string& kind) {
  // The returned pointers are the kind constants themselves, and later code tells the kinds apart
  // by comparing these pointers.
  if (kind == "composite") return kCompositeKind;
  if (kind == "contour-gradient") return kContourGradientKind;
  if (kind == "marble") return kMarbleKind;
  return nullptr;
}

// Compares pointers, so the folder must be a constant that KindFolder returned; any other pointer
// gets the composite's name.
const char* SpecialName(const char* folder) {
  if (folder == kContourGradientKind) return kDefaultRamp;
  if (folder == kMarbleKind) return kLatestMarble;
  return kLatestComposite;
}

int List(const char* folder) {
  const std::string special = SpecialName(folder);
  // The composite list leaves its special file out; the others show it first.
  if (folder != kCompositeKind) std::printf("%s\n", special.c_str());
  // The special entry was already printed first, so it is skipped here and appears only once.
  for (const std::string& name : ListPresets(folder))
    if (name != special) std::printf("%s\n", name.c_str());
  return 0;
}

// The low byte of the colour is printed first as red: 0x00FF8000 prints as "#0080ff". Eight bytes
// hold the '#', six digits and the NUL.
std::string Hex(std::uint32_t colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFF, colour >> 8 & 0xFF,
                colour >> 16 & 0xFF);
  return text;
}

std::string RampText(const RampPreset& ramp) {
  std::string text;
  for (int i = 0; i < ramp.count; ++i) {
    char position[32];
    // %g drops trailing zeros, so 0.5 prints as "0.5" and 1 as "1", the form that --ramp reads.
    std::snprintf(position, sizeof position, "%g", static_cast<double>(ramp.positions[i]));
    if (i > 0) text += ',';
    text += position;
    text += ':';
    text += Hex(ramp.colours[i]);
  }
  return text;
}

int Show(const char* folder, const std::string& name) {
  const std::string unknown = "no " + std::string(folder) + " preset is named '" + name + "'";
  // The special entry of a ramp or marble kind is loaded through its own loader rather than read
  // as a file. Its read is therefore counted as a success.
  const bool special = name == SpecialName(folder) && folder != kCompositeKind;
  if (folder == kCompositeKind) {
    CBackgroundSettings background;
    CEffectSettings* list = nullptr;
    std::int32_t flag = 0;
    if (!LoadCompositePreset(name, &flag, &background, &list)) return PresetsFail(unknown);
    std::fputs(LookToJson(list, &background, flag).c_str(), stdout);
    DeleteEffectList(&list);
    return 0;
  }
  if (folder == kContourGradientKind) {
    RampPreset ramp;
    // The comma operator runs the loader and then yields true.
    const bool read = special ? (LoadRampPreset(name, &ramp), true)
                              : ReadPresetFile(folder, name, [&](std::FILE* f) {
                                  return ReadRampPreset(f, &ramp);
                                });
    if (!read) return PresetsFail(unknown);
    std::printf("%s\n", RampText(ramp).c_str());
    return 0;
  }
  MarblePreset marble;
  const bool read = special ? (LoadMarblePreset(name, &marble), true)
                            : ReadPresetFile(folder, name, [&](std::FILE* f) {
                                return ReadMarblePreset(f, &marble);
                              });
  if (!read) return PresetsFail(unknown);
  std::printf("turbulence %g\nspeed %g\nangle %g\nramp %s\n", double(marble.turbulence),
              double(marble.speed), double(marble.angle), RampText(marble.ramp).c_str());
  return 0;
}

// Reads FILE as a preset of the kind into a string-checked value; false with
// a message.
template <class Preset>
bool ReadPresetText(const std::string& path, bool (*read)(std::FILE*, Preset*), Preset* preset,
                    std::string* error) {
  // The whole file is read first so that ReadTextFile reports an unreadable path with its own
  // message.
  std::string text;
  if (!ReadTextFile(path, &text, error)) return false;
  // fmemopen gives the preset reader the FILE* it takes over text held in memory. If fmemopen
  // fails, the read counts as failed.
  std::FILE* f = fmemopen(text.data(), text.size(), "r");
  const bool ok = f && read(f, preset);
  if (f) std::fclose(f);
  if (!ok) *error = path + ": not a valid preset file of that kind";
  return ok;
}

PresetSave SaveComposite(const std::string& name, const std::string& path, std::string* error,
                         bool* read) {
  LoadedLook look;
  std::string why;
  *read = ReadCompositeFile(path, &look, &why) || ReadLookFile(path, &look, error);
  if (!*read) return PresetSave::kNotSaved;
  CBackgroundSettings plain;
  // A look without a background is saved with a default-constructed one.
  return SaveCompositePreset(name, look.deleteOriginal, look.background ? *look.background : plain,
                             look.list);
}

// A preset's values given on the command line instead of a file.
struct GivenValues {
  RampArg ramp;  // --ramp (count 0 when not given)
  std::vector<std::pair<std::string, std::string>> fields;  // --set FIELD=VALUE
  // True when either --ramp or --set was given; it tells a save from values apart from a save from
  // a FILE.
  bool Any() const { return ramp.count > 0 || !fields.empty(); }
};

// Only the first count entries are copied; the rest keep RampPreset's defaults.
RampPreset ToRampPreset(const RampArg& arg) {
  RampPreset ramp;
  ramp.count = arg.count;
  std::copy(arg.positions, arg.positions + arg.count, ramp.positions);
  std::copy(arg.colours, arg.colours + arg.count, ramp.colours);
  return ramp;
}

// The built-in marble values changed by --set (the fields and ranges of the
// marble effect) and --ramp; false with a message.
bool GivenMarble(const GivenValues& given, MarblePreset* marble, std::string* error) {
  *marble = BuiltInMarble();
  // The values go through a CMarbleSettings so that SetEffectField checks names and ranges as it
  // does for the marble effect in render. The results are then copied back.
  CMarbleSettings settings;
  settings.turbulence = marble->turbulence;
  settings.speed = marble->speed;
  settings.angle = marble->angle;
  // The fields apply in command-line order, so a field set twice keeps its last value, and the
  // first bad field stops the save.
  for (const auto& [field, value] : given.fields) {
    if (!SetEffectField(&settings, field, value, error)) return false;
  }
  marble->turbulence = settings.turbulence;
  marble->speed = settings.speed;
  marble->angle = settings.angle;
  // A given ramp replaces the built-in ramp whole.
  if (given.ramp.count > 0) marble->ramp = ToRampPreset(given.ramp);
  return true;
}

int Save(const char* folder, const std::string& name, const std::string& path, const GivenValues& given) {
  std::string error;
  // read starts true so that a kind with nothing to read counts as read.
  bool read = true;
  PresetSave result = PresetSave::kNotSaved;
  if (folder == kCompositeKind) {
    result = SaveComposite(name, path, &error, &read);
  } else if (folder == kContourGradientKind) {
    RampPreset ramp = ToRampPreset(given.ramp);
    // The ramp comes from --ramp when it was given. Otherwise the FILE is read over the empty
    // ramp.
    if (!given.Any()) read = ReadPresetText(path, ReadRampPreset, &ramp, &error);
    if (read) result = SaveRampPreset(name, ramp);
  } else {
    MarblePreset marble;
    // Values from the command line and a FILE never meet here, because SaveProblem has already
    // refused the mix.
    read = given.Any() ? GivenMarble(given, &marble, &error)
                       : ReadPresetText(path, ReadMarblePreset, &marble, &error);
    if (read) result = SaveMarblePreset(name, marble);
  }
  // Only a failed read prints an error here. A refused save returns 1 without a message of its
  // own.
  if (!read) return PresetsFail(error);
  // Refusals were told through the message service.
  return result == PresetSave::kSaved || result == PresetSave::kReplaced ? 0 : 1;
}

// Takes --ramp and --set; false with a message for a value that is missing
// or does not parse.
bool ParseGiven(Option o, const std::vector<std::string>& args, std::size_t* i, GivenValues* given,
                std::string* error) {
  // With no inline "=value", the next argument is taken as the value and i moves past it. At the
  // end of the arguments the value stays empty and is refused below.
  if (!o.hasValue && *i + 1 < args.size()) o.value = args[++*i];
  if (o.value.empty()) {
    *error = o.name + " needs a value";
    return false;
  }
  if (o.name == "--ramp") return ParseRampArg(o.value, &given->ramp, error);
  const std::size_t eq = o.value.find('=');
  // An empty FIELD, as in "=3", is refused, but an empty VALUE passes through to SetEffectField.
  if (eq == std::string::npos || eq == 0) {
    *error = "--set: '" + o.value + "' is not FIELD=VALUE";
    return false;
  }
  given->fields.emplace_back(o.value.substr(0, eq), o.value.substr(eq + 1));
  return true;
}

// What of FILE, --ramp and --set the kind cannot take, or null.
const char* SaveProblem(const char* folder, std::size_t words, const GivenValues& given) {
  // Four words are "save KIND NAME FILE", so a FILE given together with --ramp or --set is a
  // conflict.
  if (words == 4 && given.Any()) return "save takes FILE or the values (--ramp, --set), not both";
  if (words == 4) return nullptr;
  if (folder == kCompositeKind) return "save composite takes a FILE";
  // Contour-gradient values come only from --ramp, so --set is refused here rather than ignored.
  if (folder == kContourGradientKind && !given.fields.empty()) return "--set: a ramp preset has only --ramp";
  // Reached with three words, where the values have to stand in for the FILE.
  if (!given.Any()) return "save takes FILE, or --ramp (and --set for marble)";
  return nullptr;
}

int Delete(const char* folder, const std::string& name) {
  const bool special = name == SpecialName(folder) && folder != kCompositeKind;
  // The probe's reader accepts any file, so it only checks that the named preset exists and can
  // report a missing one before deleting. Special names skip the probe and go straight to
  // DeletePreset.
  if (!special && !ReadPresetFile(folder, name, [](std::FILE*) { return true; }))
    return PresetsFail("no " + std::string(folder) + " preset is named '" + name + "'");
  return DeletePreset(folder, name) ? 0 : 1;
}

}  // namespace

// Options may come anywhere among the words and are all gathered before any word is checked, and
// help anywhere wins at once. The checks then run in order: action, kind, save conflicts, word
// count, name, presets root. Only after all of these is the host application started and the
// action run.
int RunPresetsCommand(const std::vector<std::string>& args) {
  std::vector<std::string> words;
  bool replace = false;
  GivenValues given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "--replace" is matched as a whole argument, so "--replace=x" falls through to the
    // unknown-option case.
    const Option o = SplitOption(a);
    if (a == "-h" || a == "--help") {
      std::fputs(kPresetsUsage, stdout);
      return 0;
    }
    std::string error;
    if (a == "--replace") {
      replace = true;
    } else if (o.name == "--ramp" || o.name == "--set") {
      if (!ParseGiven(o, args, &i, &given, &error)) return PresetsUsage(error);
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      return PresetsUsage("unknown option '" + a + "'");
    } else {
      words.push_back(a);
    }
  }
  if (words.empty()) return PresetsUsage("missing the action (list, show, save or delete)");
  const std::string& action = words[0];
  const bool values = action == "save" && given.Any();
  // The word count includes the action: list takes 2, save with a FILE takes 4, and show, delete
  // and save from values take 3. For example, "save marble M --ramp ..." has values, so it takes
  // 3.
  const std::size_t wanted = action == "list" ? 2 : action == "save" && !values ? 4 : 3;
  if (given.Any() && action != "save") return PresetsUsage("--ramp and --set belong to save");
  if (action != "list" && action != "show" && action != "save" && action != "delete")
    return PresetsUsage("unknown action '" + action + "'");
  if (words.size() < 2) return PresetsUsage("missing the KIND (composite, contour-gradient or marble)");
  const char* folder = KindFolder(words[1]);
  if (!folder) return PresetsUsage("unknown KIND '" + words[1] + "' (composite, contour-gradient or marble)");
  // The save checks run only when the count is 3 or 4, so that "save composite NAME" gets the
  // clearer "takes a FILE" message instead of a bare word count.
  if (action == "save" && (words.size() == 3 || words.size() == 4)) {
    if (const char* problem = SaveProblem(folder, words.size(), given)) return PresetsUsage(problem);
  }
  // The message counts the words after the action, so it reports one fewer than wanted.
  if (words.size() != wanted) return PresetsUsage(action + " takes " + std::to_string(wanted - 1) + " words");
  if (words.size() > 2) {
    if (const char* problem = PresetNameProblem(words[2])) return PresetsFail(problem);
  }
  // The presets root is checked before the host application is started.
  if (PresetsRoot().empty()) return PresetsFail("no folder for presets is known (set HOME or QUILLFIRE_PRESETS)");
  // Questions about replacing a preset are answered as --replace says.
  HostApplication app;
  app.SetMessageHandler([replace](const HostMessage& m) { return PrintMessage(m, replace); });
  // The scope object lasts until the function returns, so every action below runs inside it.
  SuiteScope scope(app.Basic());
  if (scope.Error() != kHostNoErr) return PresetsFail("the host application's services are missing");
  if (action == "list") return List(folder);
  if (action == "show") return Show(folder, words[2]);
  // A save from values passes an empty path, which Save never reads, because it takes the given
  // values instead.
  if (action == "save") return Save(folder, words[2], values ? std::string() : words[3], given);
  return Delete(folder, words[2]);
}
