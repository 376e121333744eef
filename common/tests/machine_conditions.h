// Conditions of the machine that some tests need and make for themselves: an
// unprivileged user, for whom permission bits count (root reads every file
// whatever its mode), a small file system that can be made read-only, and a
// file that cannot be deleted from a writable folder.
// Each fails the test loudly when the machine refuses it.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

namespace tarsel::testing {

// While it lives, the process acts as the user and group nobody (65534) when
// it runs as root; an unprivileged process is left as it is. The real user
// stays root, so the destructor can switch back.
class AsNobody {
 public:
  AsNobody() {
    if (::geteuid() != 0)
      return;
    if (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0) {
      ADD_FAILURE() << "cannot act as the user nobody: " << std::strerror(errno);
      return;
    }
    switched_ = true;
  }
  ~AsNobody() {
    if (switched_ && (::seteuid(0) != 0 || ::setegid(0) != 0))
      std::abort();  // every later test would run unprivileged
  }
  AsNobody(const AsNobody&) = delete;
  AsNobody& operator=(const AsNobody&) = delete;

  // Lets every user into the directory tree at `root` and write there, so
  // that only the modes a test sets on purpose keep nobody out.
  static void OpenTree(const std::string& root) {
    namespace stdfs = std::filesystem;
    stdfs::permissions(root, stdfs::perms::all);
    for (const auto& entry : stdfs::recursive_directory_iterator(root)) {
      if (entry.is_directory() && !entry.is_symlink())
        stdfs::permissions(entry.path(), stdfs::perms::all);
    }
  }

 private:
  static constexpr uid_t kNobody = 65534;
  bool switched_ = false;
};

// `source` mounted on the existing `target` while it lives (`options` as the
// file system takes them, "" for none).
class Mount {
 public:
  Mount(const std::string& source, std::string target, const char* type, unsigned long flags,
        const std::string& options)
      : target_(std::move(target)) {
    if (::mount(source.c_str(), target_.c_str(), type, flags,
                options.empty() ? nullptr : options.c_str()) != 0) {
      ADD_FAILURE() << "cannot mount " << source << " on " << target_ << ": "
                    << std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~Mount() {
    if (mounted_)
      ::umount2(target_.c_str(), MNT_DETACH);
  }
  Mount(const Mount&) = delete;
  Mount& operator=(const Mount&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Target() const { return target_; }

 private:
  std::string target_;
  bool mounted_ = false;
};

// A small tmpfs mounted on the existing directory `dir` while it lives;
// MakeReadOnly remounts it read-only, so that every write there fails (EROFS).
class ScratchFileSystem {
 public:
  explicit ScratchFileSystem(std::string dir, std::string size = "1m")
      : options_("size=" + size + ",mode=0777"),
        mount_("tmpfs", std::move(dir), "tmpfs", 0, options_) {}

  bool Mounted() const { return mount_.Mounted(); }
  bool MakeReadOnly() { return Remount(MS_RDONLY, "read-only"); }
  // Back to writable, for a test that fills it up next.
  bool MakeWritable() { return Remount(0, "writable"); }

 private:
  bool Remount(unsigned long flags, const char* what) {
    const std::string& dir = mount_.Target();
    if (::mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT | flags, options_.c_str()) == 0)
      return true;
    ADD_FAILURE() << "cannot remount " << dir << " " << what << ": " << std::strerror(errno);
    return false;
  }

  std::string options_;
  Mount mount_;
};

// While it lives, the file `source` is mounted on the existing file `target`:
// `target` can then be neither deleted nor replaced (EBUSY), as a file the
// system holds on to, while its folder stays writable.
class FileMountedOver : public Mount {
 public:
  FileMountedOver(const std::string& source, std::string target)
      : Mount(source, std::move(target), nullptr, MS_BIND, "") {}
};

// While it lives, the regular file at `path` (made empty when missing) is a
// file of a full file system of its own: it opens like any file, and every
// write to it fails (ENOSPC). It is the empty file of a one-page tmpfs that
// another file fills, bound over `path`.
class FullFile {
 public:
  explicit FullFile(const std::string& path)
      : dir_(MadeDirectory()),
        tmpfs_("tmpfs", dir_, "tmpfs", 0, "size=4k"),
        bound_(Filled() ? dir_ + "/empty" : std::string(), MadeFile(path), nullptr, MS_BIND, "") {}
  ~FullFile() {
    if (!dir_.empty())
      ::rmdir(dir_.c_str());
  }
  FullFile(const FullFile&) = delete;
  FullFile& operator=(const FullFile&) = delete;

  bool Bound() const { return bound_.Mounted(); }

 private:
  static std::string MadeDirectory() {
    char pattern[] = "/tmp/tarsel-full.XXXXXX";
    if (::mkdtemp(pattern) != nullptr)
      return pattern;
    ADD_FAILURE() << "cannot make a directory for a full file system: " << std::strerror(errno);
    return {};
  }
  static std::string MadeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0)
      ::close(fd);
    return path;
  }
  // Fills the tmpfs with one page and makes the empty file to bind.
  bool Filled() const {
    if (!tmpfs_.Mounted())
      return false;
    const int fd = ::open((dir_ + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
    const std::string page(4096, 'x');
    const bool filled = fd >= 0 && ::write(fd, page.data(), page.size()) == 4096;
    if (fd >= 0)
      ::close(fd);
    MadeFile(dir_ + "/empty");
    return filled;
  }

  // Declared in the order they are made; unmounted the other way round.
  std::string dir_;
  Mount tmpfs_;
  Mount bound_;
};

}  // namespace tarsel::testing
