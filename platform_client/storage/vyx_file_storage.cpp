/*
 * Reads and writes records as files, with each public operation on a path running under that
 * path's lock. Load repairs an interrupted write, tries the stored-file format, and falls back to
 * the older layout when the parser answers none. Save replaces the file atomically and then drops
 * the older sidecar.
 */
#include "platform_client/storage/vyx_file_storage.h"

#include "engine/platform/file_io.h"
#include "engine/runtime/int_parse.h"
#include "platform_client/records/atomic_file.h"

namespace {

// A text reader's ReadLine: a line ends at "\n", "\r" or "\r\n"; none at the end.
std::optional<std::string_view> ReadLine(std::string_view text, std::size_t& at) {
  if (at >= text.size()) return std::nullopt;
  std::size_t end = text.find_first_of("\r\n", at);
  if (end == std::string_view::npos) {
    std::string_view line = text.substr(at);
    at = text.size();
    return line;
  }
  std::string_view line = text.substr(at, end - at);
  at = end + 1;
  // CR LF counts as one line end; without this step the LF would be read as an extra empty line,
  // or become the first byte of the data.
  if (text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
  return line;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.remove_prefix(3);
  return text;
}

}  // namespace

std::optional<VyxRichData> VyxFileStorage::Load(const std::string& path) {
  return _contextLock.With(path, [&]() -> std::optional<VyxRichData> {
    // The repair has to come before any reading, since it may put the previous file back at the
    // path.
    if (!AtomicFile::ExistsAndRecoverFromAtomicWrite(path)) return std::nullopt;
    if (auto data = LoadData(path)) return data;
    return LoadDataLegacy(path);
  });
}

void VyxFileStorage::Save(const std::string& path, const std::string& data, std::int32_t formatVersion) {
  Save(path, VyxRichData(data, formatVersion));
}

void VyxFileStorage::Save(const std::string& path, const VyxRichData& data) {
  _contextLock.With(path, [&] {
    AtomicFile::WriteAllTextAtomic(path, data.Serialize(), engine::FileMode::Private);
    // Only after the write: if that throws, the older data still has its metadata beside it.
    CleanUpLegacyData(path);
  });
}

void VyxFileStorage::Delete(const std::string& path) {
  _contextLock.With(path, [&] {
    DeleteFileIfItExists(path);
    // A "._tt" left behind could be taken by the next Load for an interrupted write and bring the
    // deleted record back.
    DeleteFileIfItExists(GetTempFilePath(path));
    DeleteFileIfItExists(GetNewFilePath(path));
  });
}

bool VyxFileStorage::Exists(const std::string& path) {
  return _contextLock.With(path, [&] { return engine::FileExists(path); });
}

std::optional<VyxRichData> VyxFileStorage::LoadData(const std::string& path) {
  // The raw bytes: the reader skips one byte-order mark itself, as a text reader does.
  const auto bytes = engine::ReadAllBytes(path);
  return ParseStoredText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<VyxRichData> VyxFileStorage::ParseStoredText(std::string_view text) {
  text = WithoutByteOrderMark(text);
  constexpr std::string_view tag = VyxMetaData::QPX_META_DATA_TAG;
  if (text.size() < tag.size() || text.compare(0, tag.size(), tag) != 0) return std::nullopt;
  std::size_t at = tag.size();
  // The magic must be followed by a bare LF. CR LF here means the older layout, although the later
  // header lines accept it.
  if (at >= text.size() || text[at] != '\n') return std::nullopt;
  ++at;
  std::int32_t count = 0;
  auto countLine = ReadLine(text, at);
  // A missing or unreadable count becomes 0 and is turned away together with zero and negative
  // counts.
  if (!countLine || !engine::TryParseInt32(*countLine, count)) count = 0;
  if (count <= 0) return std::nullopt;
  std::string header;
  for (std::int32_t i = 0; i < count; ++i) {
    auto line = ReadLine(text, at);
    // A count of 5 with one line present is no valid header, so the whole file is left to the
    // older layout.
    if (!line) return std::nullopt;
    header.append(*line);
    header += '\n';
  }
  auto metaData = VyxMetaData::TryCreateFromString(header);
  if (!metaData) return std::nullopt;
  // Now at stands just behind the last header line, and the rest is the data as it is. For
  // "QPX_META_DATA_V1\n1\nformatVersion:4\nbody" it moves from 17 to 19 to 35, where "body"
  // starts.
  return VyxRichData(std::string(text.substr(at)), std::move(metaData));
}

std::optional<VyxRichData> VyxFileStorage::LoadDataLegacy(const std::string& path) {
  if (!engine::FileExists(path)) return std::nullopt;
  std::string data = engine::ReadAllText(path);
  const std::string sidecar = path + std::string(VyxMetaData::META_DATA_FILE_EXTENSION);
  if (engine::FileExists(sidecar)) {
    if (auto metaData = VyxMetaData::TryCreateFromString(engine::ReadAllText(sidecar)))
      return VyxRichData(std::move(data), std::move(metaData));
  }
  // Reached without a sidecar or with one that cannot be parsed.
  return VyxRichData(std::move(data), -1);
}

void VyxFileStorage::DeleteFileIfItExists(const std::string& path) {
  // Save and Delete call this under the path's lock, so no other operation of the same storage
  // comes between the check and the deletion.
  if (engine::FileExists(path)) engine::DeleteFile(path);
}

void VyxFileStorage::CleanUpLegacyData(const std::string& path) {
  DeleteFileIfItExists(path + std::string(VyxMetaData::META_DATA_FILE_EXTENSION));
}
