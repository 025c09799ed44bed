/*
 * Writes and parses the bundle container. BundleWriter collects checked entries, and Write lays
 * them out as header, index with running offsets, then the data in the same order.
 * BundleIndex::Read goes through that layout with a Cursor, first the index records, then, once
 * the start of the data area is known, each entry's range. Bytes later slices entries out of the
 * buffer and relies on that check.
 */
#include "engine/bundles/bundle_format.h"

#include <algorithm>
#include <unordered_set>

namespace engine {

namespace {
// Walks the buffer forward. at_ never passes the end, because Take compares before it advances, so
// remaining cannot wrap. Number and Name both go through Take.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t position() const { return at_; }
  std::size_t remaining() const { return bytes_.size() - at_; }

  std::span<const std::uint8_t> Take(std::size_t n, const char* what) {
    if (n > remaining()) Fail(std::string("The bundle ends inside its ") + what + ".");
    auto part = bytes_.subspan(at_, n);
    at_ += n;
    return part;
  }
  std::uint64_t Number(std::size_t width, const char* what) {
    auto part = Take(width, what);
    std::uint64_t v = 0;
    for (std::size_t i = width; i-- > 0;) v = (v << 8) | part[i];
    return v;
  }
  std::string Name(const char* what) {
    auto length = static_cast<std::size_t>(Number(2, what));
    auto part = Take(length, what);
    std::string name(reinterpret_cast<const char*>(part.data()), part.size());
    if (!BundleFormat::IsValidName(name)) Fail(std::string("The bundle holds an invalid ") + what + ".");
    return name;
  }
  [[noreturn]] static void Fail(std::string message) { throw BundleFormatException(std::move(message)); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

void PutNumber(std::vector<std::uint8_t>& out, std::uint64_t v, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Two bytes are enough for the length, as the writer lets in no name over 1024 bytes.
void PutName(std::vector<std::uint8_t>& out, std::string_view name) {
  PutNumber(out, name.size(), 2);
  out.insert(out.end(), name.begin(), name.end());
}

// Smallest index record: a one-byte name, the type and the two numbers.
constexpr std::size_t kMinEntryBytes = 2 + 1 + 1 + 8 + 8;
}  // namespace

bool BundleFormat::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameBytes) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up are negative and would count as control characters;
    // the cast lets UTF-8 names through.
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

bool BundleFormat::IsKnownType(std::uint8_t type) {
  // Relies on the types being consecutive from Text to Audio; a type added after Audio is refused
  // until this range is widened.
  return type >= static_cast<std::uint8_t>(BundleEntryType::Text) &&
         type <= static_cast<std::uint8_t>(BundleEntryType::Audio);
}

BundleWriter::BundleWriter(std::string bundleName) : bundleName_(std::move(bundleName)) {
  if (!BundleFormat::IsValidName(bundleName_)) throw ArgumentException("Invalid bundle name.", "bundleName");
}

void BundleWriter::Add(std::string name, BundleEntryType type, std::span<const std::uint8_t> bytes) {
  // The checks come before the entry is built, so a refused Add leaves the writer unchanged.
  if (!BundleFormat::IsValidName(name)) throw ArgumentException("Invalid entry name: " + name, "name");
  if (std::any_of(entries_.begin(), entries_.end(), [&](const Pending& p) { return p.entry.name == name; }))
    throw ArgumentException("The bundle already holds an entry named " + name, "name");
  if (entries_.size() >= BundleFormat::kMaxEntries) throw ArgumentException("Too many entries.", "name");
  Pending pending;
  pending.entry.name = std::move(name);
  pending.entry.type = type;
  pending.entry.size = bytes.size();
  // The writer keeps its own copy, so the caller's buffer may go away before Write.
  pending.bytes.assign(bytes.begin(), bytes.end());
  entries_.push_back(std::move(pending));
}

void BundleWriter::AddText(std::string name, std::string_view text) {
  Add(std::move(name), BundleEntryType::Text,
      {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void BundleWriter::AddScene(std::string sceneName, std::string_view builderName) {
  if (!BundleFormat::IsValidName(builderName)) throw ArgumentException("Invalid scene builder name.", "builderName");
  Add(std::move(sceneName), BundleEntryType::Scene,
      {reinterpret_cast<const std::uint8_t*>(builderName.data()), builderName.size()});
}

std::vector<std::uint8_t> BundleWriter::Write() const {
  std::vector<std::uint8_t> out(BundleFormat::kMagic.begin(), BundleFormat::kMagic.end());
  PutNumber(out, BundleFormat::kFormatVersion, 4);
  PutNumber(out, entries_.size(), 4);
  PutName(out, bundleName_);
  // Offsets count from the data area: entries of 3 and 5 bytes get 0 and 3. The data loop below
  // must keep the same order.
  std::uint64_t offset = 0;
  for (const auto& p : entries_) {
    PutName(out, p.entry.name);
    out.push_back(static_cast<std::uint8_t>(p.entry.type));
    PutNumber(out, offset, 8);
    PutNumber(out, p.bytes.size(), 8);
    offset += p.bytes.size();
  }
  for (const auto& p : entries_) out.insert(out.end(), p.bytes.begin(), p.bytes.end());
  return out;
}

BundleIndex BundleIndex::Read(std::span<const std::uint8_t> bytes) {
  Cursor in(bytes);
  auto magic = in.Take(BundleFormat::kMagic.size(), "header");
  if (!std::equal(magic.begin(), magic.end(), BundleFormat::kMagic.begin()))
    Cursor::Fail("The data is not an asset bundle.");
  auto version = in.Number(4, "header");
  if (version != BundleFormat::kFormatVersion)
    Cursor::Fail("Unsupported bundle format version " + std::to_string(version) + ".");
  auto count = in.Number(4, "header");
  BundleIndex index;
  index.bundleName = in.Name("bundle name");
  // Checked before reserve, so a huge count cannot ask for memory the data does not justify: 100
  // bytes left allow at most 100 / 20 = 5 entries.
  if (count > BundleFormat::kMaxEntries || count > in.remaining() / kMinEntryBytes)
    Cursor::Fail("The bundle's entry count does not fit its size.");
  index.entries.reserve(static_cast<std::size_t>(count));
  // Holds views of the names inside index.entries, so it is filled only in the second loop, when
  // that vector no longer grows or moves its strings.
  std::unordered_set<std::string_view> names;
  for (std::uint64_t i = 0; i < count; ++i) {
    BundleEntry entry;
    entry.name = in.Name("entry name");
    auto type = static_cast<std::uint8_t>(in.Number(1, "index"));
    if (!BundleFormat::IsKnownType(type)) Cursor::Fail("Unknown entry type " + std::to_string(type) + ".");
    entry.type = static_cast<BundleEntryType>(type);
    entry.offset = in.Number(8, "index");
    entry.size = in.Number(8, "index");
    index.entries.push_back(std::move(entry));
  }
  // Set before the loop below, since Bytes adds it to each offset.
  index.dataStart = in.position();
  const std::uint64_t dataSize = in.remaining();
  for (const auto& entry : index.entries) {
    if (!names.insert(entry.name).second) Cursor::Fail("The bundle names an entry twice: " + entry.name);
    // Written as a subtraction because offset + size may wrap. With 10 data bytes and offset 8,
    // size 3 fails as 3 > 2. Entries may overlap; only their bounds matter here.
    if (entry.offset > dataSize || entry.size > dataSize - entry.offset)
      Cursor::Fail("The entry " + entry.name + " lies outside the bundle.");
    if (entry.type == BundleEntryType::Scene) {
      auto builder = index.Bytes(bytes, entry);
      if (!BundleFormat::IsValidName({reinterpret_cast<const char*>(builder.data()), builder.size()}))
        Cursor::Fail("The scene entry " + entry.name + " names no scene builder.");
    }
  }
  return index;
}

// Makes no checks of its own: pass the buffer Read accepted and an entry of this index. The span
// points into that buffer and is valid no longer than it.
std::span<const std::uint8_t> BundleIndex::Bytes(std::span<const std::uint8_t> buffer, const BundleEntry& entry) const {
  return buffer.subspan(dataStart + static_cast<std::size_t>(entry.offset), static_cast<std::size_t>(entry.size));
}

}  // namespace engine
