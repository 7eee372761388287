/*
 * Turns environment variables into the presets root and derives kind folders and preset file paths
 * under it. PresetNameProblem is the gate for every preset name: PresetPath refuses names it
 * rejects, and ListPresets leaves out entries it rejects as well as anything that is not a regular
 * file. EnsurePresetFolder creates only the folders along the root's path and the kind folder
 * itself.
 */
#include "host/preset_folder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one both read as empty.
  return value ? value : "";
}

}  // namespace

std::string PresetsRoot() {
  const std::string own = Environment("QUILLFIRE_PRESETS");
  if (!own.empty()) return own;
  std::string data = Environment("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored as if unset. E.g. with it unset and HOME=/h, the root is
  // /h/.local/share/quillfire/Tinderloft.
  if (data.empty() || data[0] != '/') {
    const std::string home = Environment("HOME");
    if (home.empty()) return "";
    data = home + "/.local/share";
  }
  return data + "/quillfire/Tinderloft";
}

std::string PresetFolder(const char* kind) {
  const std::string root = PresetsRoot();
  return root.empty() ? "" : root + "/" + kind;
}

void EnsurePresetFolder(const char* kind) {
  const std::string root = PresetsRoot();
  if (root.empty()) return;
  // Every missing folder of the root's path, then the kind folder.
  for (std::size_t slash = root.find('/', 1); slash != std::string::npos;
       slash = root.find('/', slash + 1))
    mkdir(root.substr(0, slash).c_str(), 0755);
  // The loop creates only prefixes that end before a '/', e.g. /h and /h/d for root /h/d/q, so the
  // root itself is made here. mkdir fails on folders that already exist, and that result is
  // ignored.
  mkdir(root.c_str(), 0755);
  mkdir(PresetFolder(kind).c_str(), 0755);
}

const char* PresetNameProblem(const std::string& name) {
  if (name.empty()) return "a preset name cannot be empty";
  if (name.size() > kMaxPresetNameBytes) return "a preset name is at most 255 bytes long";
  // This rule also refuses ".", ".." and hidden files.
  if (name[0] == '.') return "a preset name cannot start with a dot";
  // As unsigned char, bytes above 0x7F compare as large values, so UTF-8 names pass.
  for (unsigned char c : name) {
    if (c == '/') return "a preset name cannot hold '/'";
    if (c < 0x20 || c == 0x7F) return "a preset name cannot hold control characters";
  }
  return nullptr;
}

std::string PresetPath(const char* kind, const std::string& name) {
  const std::string folder = PresetFolder(kind);
  if (folder.empty() || PresetNameProblem(name)) return "";
  return folder + "/" + name;
}

std::vector<std::string> ListPresets(const char* kind) {
  std::vector<std::string> names;
  const std::string folder = PresetFolder(kind);
  if (folder.empty()) return names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) {
    // The count is checked before each further entry, so at most 64 names are returned and later
    // entries are never examined.
    if (static_cast<int>(names.size()) >= kMaxListedPresets) break;
    const std::string name = entry->d_name;
    // Entries such as ".", ".." and hidden temporaries are dropped here.
    if (PresetNameProblem(name)) continue;
    struct stat st;
    // lstat: a link is not followed out of the folder.
    if (lstat((folder + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    names.push_back(name);
  }
  closedir(dir);
  return names;
}
