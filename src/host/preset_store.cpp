/*
 * Saves, loads and deletes presets as files of their kind folder; the file formats are left to the
 * Write and Read callbacks passed in. Saving a user-named preset goes through CheckedPath, then
 * the taken-name rule of its kind, then WriteWhole. Special files skip the messages and questions.
 * Loading opens files through ReadPresetFile, which refuses links and non-regular or oversized
 * files. Ramp and marble loads fall back from the named file to the special file to a built-in
 * value. Deleting keeps the special file readable, so those fallbacks end at a file.
 */
#include "host/preset_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "effects/background_settings.h"
#include "effects/composite_preset.h"
#include "effects/effect_list.h"
#include "host/messages.h"
#include "host/preset_folder.h"

namespace {

// Preset files are a few kilobytes; a larger file is no preset.
constexpr off_t kMaxPresetFileBytes = 1 << 20;

// What a taken name leads to for each kind.
enum class TakenName { kAskReplace, kAskNameUsed, kRefuse };

// The file of a preset, or empty after telling the user why the name cannot
// be one.
std::string CheckedPath(const char* kind, const std::string& name) {
  // A refused name is reported here with PresetNameProblem's reason. The later empty-path check
  // then fails only when no root is known.
  if (const char* problem = PresetNameProblem(name)) {
    ShowMessage(kErrorMessage, kErrorCaption, problem);
    return "";
  }
  const std::string path = PresetPath(kind, name);
  if (path.empty()) {
    ShowMessage(kErrorMessage, kErrorCaption,
                "no folder for presets is known (set HOME or QUILLFIRE_PRESETS)");
  }
  return path;
}

bool Exists(const std::string& path) {
  struct stat st;
  // lstat makes a link, even one whose target is gone, count as a taken name.
  return lstat(path.c_str(), &st) == 0;
}

// A new hidden file of the folder, opened for writing; -1 when none can be
// made. Created with mode 0666 so that the umask decides what a new preset
// gets, as for any file the user makes.
int CreateHiddenTemporary(const std::string& folder, std::string* name) {
  // Process id plus a counter shared by all threads gives each attempt a new name. A name already
  // present (EEXIST) moves on to the next number, any other failure returns -1 at once, and 100
  // clashes give up.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = folder + ".preset." + std::to_string(getpid()) + "." + std::to_string(counter++);
    const int fd = open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Flushes the folder's entries so that a rename in it reaches the disk; failures are ignored.
void SyncPresetFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Writes through a hidden temporary file of the folder renamed over the
// preset's file: the rename replaces a link itself, never what it points to.
// A preset replaced keeps its permissions. The file is on disk before the
// rename, and the rename once the folder is flushed.
bool WriteWhole(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  // Everything up to and including the last '/', e.g. "/r/Marble/" for "/r/Marble/Latest".
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  std::string temp;
  const int fd = CreateHiddenTemporary(folder, &temp);
  if (fd < 0) return false;
  struct stat old;
  // Only an existing regular file passes on its permission bits; masking with 07777 drops the
  // file-type bits. A link or a new name leaves the temporary at 0666 less the umask.
  const bool keepMode = lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // A failed fchmod gives up rather than replace the preset with other permissions. fdopen owns fd
  // only when it succeeds, so on null the descriptor is closed and the temporary removed here.
  std::FILE* f = keepMode && fchmod(fd, old.st_mode & 07777) != 0 ? nullptr : fdopen(fd, "w");
  if (!f) {
    close(fd);
    unlink(temp.c_str());
    return false;
  }
  // Each call below comes before "&& ok", so every step runs even after a failure and the stream
  // is always closed. ok ends true only if the writer, flush, fsync and close all succeeded.
  bool ok = write(f);
  ok = std::fflush(f) == 0 && ok;
  ok = fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  // The name is switched only to a file already synced to disk. On any failure the temporary is
  // removed and the old preset stays.
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  // Flushing the folder makes the rename itself last.
  if (ok) SyncPresetFolder(folder);
  return ok;
}

PresetSave Save(const char* kind, const std::string& name, TakenName taken,
                const std::function<bool(std::FILE*)>& write) {
  const std::string path = CheckedPath(kind, name);
  if (path.empty()) return PresetSave::kBadName;
  const bool replacing = Exists(path);
  if (replacing) {
    if (taken == TakenName::kRefuse) {
      ShowMessage(kPlainMessage, nullptr, kNameUsedMessage);
      return PresetSave::kNotSaved;
    }
    // kAskReplace asks with the replace text and kAskNameUsed with the name-used text. Cancel, or
    // no answer, keeps the old file.
    if (!AskOkCancel(taken == TakenName::kAskReplace ? kReplaceMessage : kNameUsedMessage))
      return PresetSave::kNotSaved;
  }
  // The folder is created only after the questions, so a refused save creates nothing. A creation
  // failure shows up as a failed write.
  EnsurePresetFolder(kind);
  if (!WriteWhole(path, write)) {
    ShowMessage(kPlainMessage, kCannotWriteCaption, kCannotWriteMessage);
    return PresetSave::kWriteFailed;
  }
  return replacing ? PresetSave::kReplaced : PresetSave::kSaved;
}

bool WriteSpecial(const char* kind, const char* name, const std::function<bool(std::FILE*)>& write) {
  const std::string path = PresetPath(kind, name);
  // Special names are constants, so no message is shown and a missing root simply fails. There is
  // no replace question: the special file is overwritten.
  if (path.empty()) return false;
  EnsurePresetFolder(kind);
  return WriteWhole(path, write);
}

}  // namespace

PresetSave SaveCompositePreset(const std::string& name, std::int32_t deleteOriginal,
                               const CBackgroundSettings& background, const CEffectSettings* list) {
  return Save(kCompositeKind, name, TakenName::kAskReplace, [&](std::FILE* f) {
    return WriteCompositePreset(f, deleteOriginal, background, list);
  });
}

PresetSave SaveRampPreset(const std::string& name, const RampPreset& ramp) {
  return Save(kContourGradientKind, name, TakenName::kRefuse,
              [&](std::FILE* f) { return WriteRampPreset(f, ramp); });
}

PresetSave SaveMarblePreset(const std::string& name, const MarblePreset& marble) {
  return Save(kMarbleKind, name, TakenName::kAskNameUsed,
              [&](std::FILE* f) { return WriteMarblePreset(f, marble); });
}

bool WriteSpecialRamp(const RampPreset& ramp) {
  return WriteSpecial(kContourGradientKind, kDefaultRamp,
                      [&](std::FILE* f) { return WriteRampPreset(f, ramp); });
}

bool WriteSpecialMarble(const MarblePreset& marble) {
  return WriteSpecial(kMarbleKind, kLatestMarble,
                      [&](std::FILE* f) { return WriteMarblePreset(f, marble); });
}

bool WriteSpecialComposite(std::int32_t deleteOriginal, const CBackgroundSettings& background,
                           const CEffectSettings* list) {
  return WriteSpecial(kCompositeKind, kLatestComposite, [&](std::FILE* f) {
    return WriteCompositePreset(f, deleteOriginal, background, list);
  });
}

bool ReadPresetFile(const char* kind, const std::string& name,
                    const std::function<bool(std::FILE*)>& read) {
  const std::string path = PresetPath(kind, name);
  if (path.empty()) return false;
  // No link is followed, and opening a pipe does not wait for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // The checks run on the opened descriptor, so the file tested is the file read.
  // kMaxPresetFileBytes is 1 << 20 = 1048576 bytes.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxPresetFileBytes) {
    close(fd);
    return false;
  }
  std::FILE* f = fdopen(fd, "r");
  if (!f) {
    close(fd);
    return false;
  }
  // The reader's result is the answer; a close error does not change it.
  const bool ok = read(f);
  std::fclose(f);
  return ok;
}

bool LoadCompositePreset(const std::string& name, std::int32_t* deleteOriginal,
                         CBackgroundSettings* background, CEffectSettings** list) {
  // Reading into locals leaves every output as it was when the read fails.
  CBackgroundSettings readBackground;
  CEffectSettings* readList = nullptr;
  std::int32_t readFlag = 0;
  const bool ok = ReadPresetFile(kCompositeKind, name, [&](std::FILE* f) {
    return ReadCompositePreset(f, &readFlag, &readBackground, &readList);
  });
  if (!ok) {
    DeleteEffectList(&readList);
    return false;
  }
  // The caller's old effect lists are freed only once a replacement is in hand. Ownership of both
  // read lists then passes to the outputs.
  DeleteEffectList(&background->effects);
  background->kind = readBackground.kind;
  background->color = readBackground.color;
  background->boundaryWidth = readBackground.boundaryWidth;
  background->boundaryHeight = readBackground.boundaryHeight;
  background->effects = readBackground.effects;
  // Nulled so that readBackground no longer points at the list now owned by *background.
  readBackground.effects = nullptr;
  DeleteEffectList(list);
  *list = readList;
  *deleteOriginal = readFlag;
  return true;
}

PresetSource LoadRampPreset(const std::string& name, RampPreset* ramp) {
  auto read = [&](const std::string& n) {
    return ReadPresetFile(kContourGradientKind, n, [&](std::FILE* f) { return ReadRampPreset(f, ramp); });
  };
  // Tries the named file, then the special "Default" file, then BuiltInRamp(); the result tells
  // which one filled *ramp. E.g. a deleted name with a readable Default gives kSpecial.
  if (read(name)) return PresetSource::kNamed;
  if (read(kDefaultRamp)) return PresetSource::kSpecial;
  *ramp = BuiltInRamp();
  return PresetSource::kBuiltIn;
}

PresetSource LoadMarblePreset(const std::string& name, MarblePreset* marble) {
  auto read = [&](const std::string& n) {
    return ReadPresetFile(kMarbleKind, n, [&](std::FILE* f) { return ReadMarblePreset(f, marble); });
  };
  if (read(name)) return PresetSource::kNamed;
  if (read(kLatestMarble)) return PresetSource::kSpecial;
  *marble = BuiltInMarble();
  return PresetSource::kBuiltIn;
}

bool DeletePreset(const char* kind, const std::string& name) {
  // Only the ramp and marble kinds have a protected special file. It is refused before the name is
  // checked or anything is removed.
  const bool ramp = std::strcmp(kind, kContourGradientKind) == 0;
  const bool marble = std::strcmp(kind, kMarbleKind) == 0;
  if ((ramp && name == kDefaultRamp) || (marble && name == kLatestMarble)) {
    ShowMessage(kPlainMessage, nullptr, kCannotDeleteMessage);
    return false;
  }
  const std::string path = CheckedPath(kind, name);
  // An unlink failure is not shown to the user; the result is just false.
  if (path.empty() || unlink(path.c_str()) != 0) return false;
  // The list falls back to its special entry, which must then be readable.
  if (ramp) {
    RampPreset r;
    // Loading "Default" gives kBuiltIn only when that file cannot be read, since it is tried both
    // as the named file and as the special one. The built-in ramp is then written as the new
    // "Default".
    if (LoadRampPreset(kDefaultRamp, &r) == PresetSource::kBuiltIn) WriteSpecialRamp(r);
  }
  if (marble) {
    MarblePreset m;
    // The marble kind does the same with "Latest" and the built-in marble.
    if (LoadMarblePreset(kLatestMarble, &m) == PresetSource::kBuiltIn) WriteSpecialMarble(m);
  }
  return true;
}
