#include "hostapp/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

// Links followed from the path given before giving up, as the system does.
constexpr int kMaxLinkHops = 40;
// Names tried for the temporary file before giving up.
constexpr int kMaxTemporaryNames = 100;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that writing to `path` replaces: the end of its chain of links,
// which need not exist yet. Empty when the chain does not end.
std::string LinkTarget(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || std::size_t(n) >= target.size()) return {};
    target.resize(std::size_t(n));
    // A relative link is relative to the folder that holds it.
    path = target[0] == '/' ? target : FolderOf(path) + "/" + target;
  }
  return {};
}

// A new file beside `target`, opened for writing; -1 when none can be made.
// It is created with mode 0666 so that the umask decides what a new file gets.
int CreateTemporary(const std::string& target, std::string* name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < kMaxTemporaryNames; ++attempt) {
    *name = target + ".tmp" + std::to_string(getpid()) + "." + std::to_string(counter++);
    const int fd = open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAllBytes(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    content.remove_prefix(std::size_t(n));
  }
  return true;
}

// Gives the new file the replaced one's owner and group, or at least its
// group when the process may not give files away.
void KeepOwner(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) == 0) return;
  if (fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0) return;
}

// The replaced file's owner and permissions; the owner first, since a change
// of owner clears set-id bits that the mode then sets again.
bool TakeOver(int fd, const struct stat& old) {
  KeepOwner(fd, old);
  return fchmod(fd, old.st_mode & 07777) == 0;
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool ReplaceFileContent(const char* path, std::string_view content, std::string* error) {
  const std::string target = LinkTarget(path);
  if (target.empty()) {
    *error = std::string("too many levels of links from ") + path;
    return false;
  }
  std::string temp;
  const int fd = CreateTemporary(target, &temp);
  if (fd < 0) {
    *error = "cannot create a file beside " + target;
    return false;
  }
  struct stat old;
  const bool replacing = stat(target.c_str(), &old) == 0;
  bool ok = (!replacing || TakeOver(fd, old)) && WriteAllBytes(fd, content) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok && std::rename(temp.c_str(), target.c_str()) == 0) {
    SyncFolder(FolderOf(target));
    return true;
  }
  std::remove(temp.c_str());
  *error = "cannot write " + target;
  return false;
}
