#include "app/OutputFiles.h"

#include "engine/platform/FilePaths.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <system_error>
#include <utility>

namespace app {
namespace {

// Where writing `file` would put the bytes, for files that do not exist yet: links
// followed one at a time (a link to a missing file leads to where it would be made).
std::filesystem::path resolved(const std::filesystem::path& file) {
  std::error_code absoluteError;
  std::filesystem::path at = std::filesystem::absolute(file, absoluteError);
  if (absoluteError) at = file;
  if (const std::filesystem::path target = engine::followSymlinks(at); !target.empty()) {
    at = target;
  }
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(at, ec);
  return ec ? at.lexically_normal() : canonical;
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat sa {};
  struct stat sb {};
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0) {
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }
  return resolved(a) == resolved(b);
}

int refuse(const std::string& option, const std::string& path, const std::string& why) {
  std::cerr << "sidestrike: " << option << " " << path << " " << why << "; nothing was written\n";
  return 2;
}

}  // namespace

std::optional<int> checkOutputs(const Options& options, const std::vector<KeptFile>& kept) {
  std::vector<std::pair<std::string, std::string>> outputs;
  if (!options.screenshotPath.empty()) outputs.emplace_back("--screenshot", options.screenshotPath);
  if (!options.recordPath.empty()) outputs.emplace_back("--record", options.recordPath);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const auto& [option, path] = outputs[i];
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
      // A fifo would hang the write, a device would swallow it (/dev/full, /dev/null).
      if (!S_ISREG(st.st_mode)) {
        return refuse(
            option, path,
            std::string("is ") + engine::fileKindName(st.st_mode) + ", not a regular file");
      }
    } else if (errno == ELOOP) {
      return refuse(option, path, "is reached through more symbolic links than the system follows");
    }
    for (const KeptFile& file : kept) {
      if (!file.path.empty() && sameFile(path, file.path)) {
        return refuse(option, path, "is " + file.what);
      }
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (sameFile(path, outputs[j].second)) {
        return refuse(option, path, "is also the file of " + outputs[j].first);
      }
    }
  }
  return std::nullopt;
}

}  // namespace app
