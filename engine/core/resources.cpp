/*
 * Finds resource files, reads them whole, and hands templates to the Runtime. File loads share one
 * path: SafeRelative() checks the name, Resolve() tries the extensions in order under root(), and
 * ReadAll() reads the first regular file found; a miss on the way becomes nullopt. Setting the
 * root, templates and async loads go through Runtime::Require(), while direct file loads also work
 * with no current Runtime.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/game_object.h"
#include "engine/runtime/exceptions.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 3> kTextExtensions{".json", ".txt", ""};
constexpr std::array<std::string_view, 6> kByteExtensions{".bytes", ".bin", ".png", ".json", ".txt", ""};

bool IsDirectory(const fs::path& p) {
  // The error_code overload keeps a failed lookup from throwing; it then counts as no directory.
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}

// A relative path that stays inside the root, or nothing.
std::optional<fs::path> SafeRelative(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos)
    return std::nullopt;
  fs::path p{std::string(path)};
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return std::nullopt;
  for (const auto& part : p) {
    // Whole parts are compared, so "a..b" passes while "a/../b" and "./a" do not.
    if (part == ".." || part == ".") return std::nullopt;
  }
  return p;
}

template <std::size_t N>
std::optional<fs::path> Resolve(std::string_view path, const std::array<std::string_view, N>& extensions) {
  auto relative = SafeRelative(path);
  if (!relative) return std::nullopt;
  const fs::path root = Resources::root();
  for (std::string_view ext : extensions) {
    fs::path candidate = root / *relative;
    // Appends to the file name rather than replacing an extension: "Levels/1.2" is tried as
    // "Levels/1.2.json".
    if (!ext.empty()) candidate += std::string(ext);
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

}  // namespace

fs::path Resources::DefaultRoot() {
  // Taken as it is, even when no such directory exists; the later candidates must exist to be
  // chosen.
  if (const char* env = std::getenv("GAME_RESOURCES_DIR"); env && *env) return fs::path(env);
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path next = exe.parent_path() / "resources";
    if (IsDirectory(next)) return next;
  }
  if (const char* src = std::getenv("GAME_SOURCE_DIR"); src && *src) {
    fs::path inSource = fs::path(src) / "resources";
    if (IsDirectory(inSource)) return inSource;
  }
  // This file lives at <source root>/engine/core/.
  fs::path tree = fs::path(__FILE__).parent_path().parent_path().parent_path() / "resources";
  if (IsDirectory(tree)) return tree;
  return fs::path("resources");
}

fs::path Resources::root() {
  auto* world = Runtime::Current();
  return world ? world->resourcesRoot() : DefaultRoot();
}

void Resources::SetRoot(fs::path root) { Runtime::Require().SetResourcesRoot(std::move(root)); }

std::optional<fs::path> Resources::ResolveText(std::string_view path) { return Resolve(path, kTextExtensions); }

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = Resolve(path, kTextExtensions);
  if (!file) return std::nullopt;
  return ReadAll(*file);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
  auto file = Resolve(path, kByteExtensions);
  if (!file) return std::nullopt;
  auto data = ReadAll(*file);
  if (!data) return std::nullopt;
  // Converting each char to uint8_t keeps its bits, so a char of -1 becomes 255.
  return std::vector<std::uint8_t>(data->begin(), data->end());
}

std::optional<std::vector<Resources::NamedText>> Resources::LoadAllTexts(std::string_view folder) {
  auto relative = SafeRelative(folder);
  if (!relative) return std::nullopt;
  const fs::path directory = root() / *relative;
  if (!IsDirectory(directory)) return std::nullopt;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate code from ec, so that one entry whose type cannot be read is skipped without
    // ending the listing.
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    const fs::path file = it->path().filename();
    const std::string extension = file.extension().string();
    if (extension != ".json" && extension != ".txt" && !extension.empty()) continue;
    const std::string name = file.stem().string();
    // A file named just ".json" has an empty extension and the stem ".json", so it gets past the
    // extension test and is dropped here.
    if (name.empty() || name.front() == '.') continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  // unique() removes only neighbouring duplicates, so the sort must come first. Core.json and
  // Core.txt leave one "Core".
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::vector<NamedText> texts;
  for (const auto& name : names) {
    // Resolving the bare name again applies the same extension order as LoadText(), so Core.json
    // wins over Core.txt. A file that has gone since the listing is left out.
    auto file = Resolve((*relative / name).string(), kTextExtensions);
    if (!file) continue;
    if (auto text = ReadAll(*file)) texts.push_back({name, std::move(*text)});
  }
  return texts;
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
  // An empty builder is refused at registration, not at the first load.
  if (!builder) throw ArgumentNullException("builder");
  Runtime::Require().RegisterTemplate(std::move(path), std::move(builder));
}

Ref<GameObject> Resources::LoadTemplate(std::string_view path) {
  // The path is passed on as a plain key, without the path check or extension search used for
  // files.
  return Runtime::Require().LoadTemplate(std::string(path));
}

namespace {
// An async load: the request is filled and completed at the start of the next frame.
template <class Fill>
std::shared_ptr<ResourceRequest> PostRequest(std::string_view path, Fill fill) {
  auto request = std::make_shared<ResourceRequest>();
  // The caller's string_view may not outlive this call, so the path is copied. The captured
  // shared_ptr keeps the request alive even if the caller drops it.
  Runtime::Require().PostToNextFrame([request, fill, p = std::string(path)] {
    fill(*request, p);
    // Must follow fill, so that a completed request already holds its result.
    request->Complete();
  });
  return request;
}
}  // namespace

std::shared_ptr<ResourceRequest> Resources::LoadTextAsync(std::string_view path) {
  // The result fields are private to ResourceRequest, which befriends Resources; that is why the
  // filling lambdas are written in its members and not in PostRequest().
  return PostRequest(path, [](ResourceRequest& request, const std::string& p) { request.text_ = LoadText(p); });
}

std::shared_ptr<ResourceRequest> Resources::LoadBytesAsync(std::string_view path) {
  return PostRequest(path, [](ResourceRequest& request, const std::string& p) { request.bytes_ = LoadBytes(p); });
}

std::shared_ptr<ResourceRequest> Resources::LoadTemplateAsync(std::string_view path) {
  return PostRequest(path, [](ResourceRequest& request, const std::string& p) { request.asset_ = LoadTemplate(p); });
}

}  // namespace engine
