/*
 * Reads, writes, replaces and inspects files through POSIX calls, turning failures into the
 * engine's exceptions by way of ThrowFor. The plain writers truncate the target in place, whereas
 * ReplaceFileAtomically fills a temporary file beside it and renames that over it. The temporary
 * name carries the writer's process id, which RemoveStaleReplacementFiles later parses to tell
 * abandoned files from ones in use, so the two must agree on the format. Apart from the counter
 * behind those names, no state is kept between calls.
 */
#include "engine/platform/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/runtime/exceptions.h"

namespace engine {
namespace {

// Takes the error number as a value because the calls made here may change errno. Callers must
// pass errno before anything else can overwrite it.
[[noreturn]] void ThrowFor(int err, const std::string& path, std::string_view action) {
  if (err == ENOENT) {
    // Tell a missing file from a missing folder, as the platform's messages do.
    auto parent = std::filesystem::path(path).parent_path();
    // With an error code the folder check reports false instead of throwing an exception of its
    // own.
    std::error_code ec;
    if (parent.empty() || std::filesystem::is_directory(parent, ec))
      throw FileNotFoundException("Could not find file '" + path + "'.");
    throw DirectoryNotFoundException("Could not find a part of the path '" + path + "'.");
  }
  if (err == ENOTDIR) throw DirectoryNotFoundException("Could not find a part of the path '" + path + "'.");
  throw IOException("Could not " + std::string(action) + " '" + path + "': " + std::strerror(err));
}

// Owns a descriptor, so it is closed on every way out, exceptions included. Copying is barred
// because two owners would close the same number twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes and reports a failure of the close itself (lost delayed write errors).
  int Close() {
    int r = ::close(fd_);
    // Forgotten even when the close failed: on Linux the number is free by then and another thread
    // may already have it, so the destructor must not close it again.
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

// One write may take only part of the data, for example 4096 of 10000 bytes, so the loop goes on
// with the remaining 5904. A call interrupted by a signal before writing anything is repeated.
void WriteFully(int fd, const std::uint8_t* data, size_t size, const std::string& path) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFor(errno, path, "write");
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
}

void FsyncDirectoryOf(const std::string& path) { FlushFolder(FolderOf(path)); }

::mode_t FileBits(FileMode mode) { return mode == FileMode::Private ? 0600 : 0644; }
::mode_t FolderBits(FileMode mode) { return mode == FileMode::Private ? 0700 : 0755; }

// Keeps the temporary names of one process apart when several threads replace the same file at
// once.
std::atomic<unsigned> tempCounter{0};

}  // namespace

std::vector<std::uint8_t> ReadAllBytes(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowFor(errno, path, "open");
  Fd guard(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) ThrowFor(errno, path, "read");
  // Opening a folder read-only succeeds on Linux, so it has to be turned away here to get a clear
  // error.
  if (S_ISDIR(st.st_mode)) throw UnauthorizedAccessException("Access to the path '" + path + "' is denied.");
  std::vector<std::uint8_t> out;
  // The size is only a hint for the allocation. Files under /proc report 0 yet have content, and a
  // file may grow meanwhile, so the loop reads until the end.
  out.reserve(st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0);
  std::uint8_t buf[65536];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFor(errno, path, "read");
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  return out;
}

std::string ReadAllText(const std::string& path) {
  auto bytes = ReadAllBytes(path);
  size_t skip = 0;
  // A UTF-8 byte order mark is not part of the text.
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) skip = 3;
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
}

void WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  WriteAllBytes(path, bytes, FileMode::Shared);
}

void WriteAllText(const std::string& path, std::string_view text) { WriteAllText(path, text, FileMode::Shared); }

// The old content is gone as soon as the open succeeds, so a failure later leaves a partial file.
// The mode counts only when the file is created, less the umask; an existing file keeps its
// permissions.
void WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes, FileMode mode, bool flush) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, FileBits(mode));
  if (fd < 0) ThrowFor(errno, path, "create");
  Fd guard(fd);
  WriteFully(fd, bytes.data(), bytes.size(), path);
  if (flush && ::fsync(fd) != 0) ThrowFor(errno, path, "flush");
  // Closed by hand because the destructor ignores the result, and some file systems report a
  // failed write only at this point.
  if (guard.Close() != 0) ThrowFor(errno, path, "write");
}

void WriteAllText(const std::string& path, std::string_view text, FileMode mode, bool flush) {
  WriteAllBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), mode, flush);
}

// A read-only descriptor is enough: fsync covers the file's data, whichever descriptor wrote it.
void FlushFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowFor(errno, path, "open");
  Fd guard(fd);
  if (::fsync(fd) != 0) ThrowFor(errno, path, "flush");
}

void FlushFolder(const std::string& path) {
  std::string dir = path.empty() ? "." : path;
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowFor(errno, dir, "open the folder");
  Fd guard(fd);
  // Some file systems cannot flush a folder (EINVAL); their renames are durable anyway.
  if (::fsync(fd) != 0 && errno != EINVAL) ThrowFor(errno, dir, "flush the folder");
}

std::string FolderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

// The order carries the guarantee: the content is flushed before the rename, so the new name
// cannot lead to unwritten data after a crash. The target gets the new file's permissions (0644
// less the umask), not those it had before.
void ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  // Beside the target, since rename works only within one file system. ReplacementWriter parses
  // this name, so change both together.
  std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter.fetch_add(1));
  // O_EXCL makes the open fail if the name exists, so another writer's file is never overwritten.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) ThrowFor(errno, path, "create a file beside");
  try {
    Fd guard(fd);
    WriteFully(fd, bytes.data(), bytes.size(), temp);
    if (::fsync(fd) != 0) ThrowFor(errno, temp, "flush");
    if (guard.Close() != 0) ThrowFor(errno, temp, "write");
    if (::rename(temp.c_str(), path.c_str()) != 0) ThrowFor(errno, path, "replace");
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  // Outside the try block because the rename is done: if this throws, the new content is already
  // in place and there is no temporary file to remove.
  FsyncDirectoryOf(path);
}

void ReplaceFileAtomically(const std::string& path, std::string_view text) {
  ReplaceFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

namespace {

// The writer's process id from "<name>.tmp-<pid>-<n>", or 0 when the name is not one.
pid_t ReplacementWriter(std::string_view fileName, std::string_view targetName) {
  // For target "save.dat", the name "save.dat.tmp-1234-7" leaves "1234-7"; the dash is at 4 and
  // the result is 1234.
  const std::string prefix = std::string(targetName) + ".tmp-";
  if (fileName.size() <= prefix.size() || fileName.substr(0, prefix.size()) != prefix) return 0;
  std::string_view rest = fileName.substr(prefix.size());
  auto dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return 0;
  auto allDigits = [](std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; };
  // At most nine digits are accepted, so the largest id, 999999999, fits in pid_t and the
  // conversion cannot overflow.
  if (!allDigits(rest.substr(0, dash)) || !allDigits(rest.substr(dash + 1)) || dash > 9) return 0;
  return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

// Signal 0 delivers nothing and only checks the target. EPERM means the process exists but may not
// be signalled by this user, so it counts as running.
bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

int RemoveStaleReplacementFiles(const std::string& path, long maxAgeSeconds) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const std::string targetName = target.filename().string();
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return 0;
  const auto now = fs::file_time_type::clock::now();
  int removed = 0;
  for (const auto& entry : it) {
    const pid_t writer = ReplacementWriter(entry.path().filename().string(), targetName);
    // Skips unrelated names, and folders or other entries that merely look like a replacement
    // file.
    if (writer <= 0 || !entry.is_regular_file(ec)) continue;
    const auto written = entry.last_write_time(ec);
    if (ec) continue;
    // Age counts whoever the writer is, because process ids are reused and an unrelated process
    // may now hold the old one.
    const bool old = now - written > std::chrono::seconds(maxAgeSeconds);
    // A save of this process may be writing its file right now.
    const bool abandoned = writer != ::getpid() && !ProcessRuns(writer);
    if ((old || abandoned) && fs::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

void DeleteFile(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return;
  // Saved at once, as the folder check below can change errno.
  int err = errno;
  if (err == ENOENT) {
    auto parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (parent.empty() || std::filesystem::is_directory(parent, ec)) return;
  }
  ThrowFor(err, path, "delete");
}

void MoveFile(const std::string& from, const std::string& to) {
  // A rename cannot cross file systems; such a move fails with IOException and is not turned into
  // a copy.
  if (::rename(from.c_str(), to.c_str()) != 0) ThrowFor(errno, from, "move");
}

// Follows symbolic links, so a dangling one does not exist here. Anything that is not a folder
// counts, devices and pipes included.
bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void CreateDirectory(const std::string& path, FileMode mode) {
  if (path.empty() || DirectoryExists(path)) return;
  // Parents first, each created with the mode (an existing one keeps its own).
  auto parent = std::filesystem::path(path).parent_path().string();
  // The comparison ends the recursion at "/", whose parent is itself.
  if (!parent.empty() && parent != path) CreateDirectory(parent, mode);
  // Another process or thread may create the folder between the check and this call, so EEXIST is
  // accepted if a folder is there now. It also covers "a/b/", whose parent "a/b" was just created.
  if (::mkdir(path.c_str(), FolderBits(mode)) != 0 && !(errno == EEXIST && DirectoryExists(path)))
    ThrowFor(errno, path, "create the folder");
}

void DeleteDirectoryRecursive(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  if (ec) ThrowFor(ec.value(), path, "delete the folder");
}

std::optional<FileTimes> GetFileTimes(const std::string& path) {
  struct statx st {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &st) != 0) return std::nullopt;
  auto at = [](const struct statx_timestamp& t) {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::seconds(t.tv_sec) +
                                                                         std::chrono::nanoseconds(t.tv_nsec)));
  };
  FileTimes times;
  times.size = st.stx_size;
  times.lastAccess = at(st.stx_atime);
  times.lastWrite = at(st.stx_mtime);
  // The returned mask says which fields were filled in; the birth time must not be used without
  // its bit.
  times.creation = (st.stx_mask & STATX_BTIME) ? at(st.stx_btime) : times.lastWrite;
  return times;
}

std::string CombinePath(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  // An absolute second part replaces the first: "/data" and "/x" give "/x", while "/data/" and "x"
  // give "/data/x".
  if (b.front() == '/') return std::string(b);
  std::string out(a);
  if (out.back() != '/') out += '/';
  out += b;
  return out;
}

}  // namespace engine
