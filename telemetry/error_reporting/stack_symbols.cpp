/*
 * Turns code addresses of the running process into function, source file and line by reading the
 * ELF files it was loaded from. Resolve finds the loaded object around an address, subtracts that
 * object's load bias and asks its ObjectFile twice: FunctionAt searches a sorted symbol list built
 * when the file was mapped, while Lines decodes the DWARF line table anew for each batch of
 * addresses. The table is decoded through Reader, which checks bounds and remembers a failure.
 * Mapped files and finished results are kept in state shared by the callers of Resolve, under one
 * mutex.
 */
#include "telemetry/error_reporting/stack_symbols.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace Zintu::Services::ErrorAnalytics::StackSymbols {
namespace {

// --- bounded reading ------------------------------------------------------------------

struct Reader {
  const std::uint8_t* at;
  const std::uint8_t* end;
  // Once false it stays false: later reads return zero or empty text and do not move, so a parser
  // can read several fields and test ok once afterwards.
  bool ok = true;

  bool Has(std::size_t n) {
    // Compares n with the bytes left instead of computing at + n, which could overflow for a huge
    // length taken from the file.
    if (ok && static_cast<std::size_t>(end - at) >= n) return true;
    ok = false;
    return false;
  }
  template <class T>
  T Fixed() {
    T value{};
    if (!Has(sizeof(T))) return value;
    // Copied bytewise because the fields of a line table have no alignment.
    std::memcpy(&value, at, sizeof(T));
    at += sizeof(T);
    return value;
  }
  std::uint64_t Sized(std::size_t size) {
    switch (size) {
      case 1: return Fixed<std::uint8_t>();
      case 2: return Fixed<std::uint16_t>();
      case 4: return Fixed<std::uint32_t>();
      case 8: return Fixed<std::uint64_t>();
      // A size with no matching integer type is stepped over and read as 0, so that the fields
      // behind it stay in place.
      default: Skip(size); return 0;
    }
  }
  std::uint64_t Uleb() {
    std::uint64_t value = 0;
    for (int shift = 0; Has(1); shift += 7) {
      const std::uint8_t byte = *at++;
      // Seven bits a byte, lowest first: 0x80 0x01 gives 0 + (1 << 7) = 128. Bits from position 64
      // on are dropped, as shifting by 64 or more is undefined, but their bytes are still
      // consumed.
      if (shift < 64) value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) break;
    }
    return value;
  }
  std::int64_t Sleb() {
    std::int64_t value = 0;
    int shift = 0;
    std::uint8_t byte = 0;
    do {
      if (!Has(1)) return 0;
      byte = *at++;
      if (shift < 64) value |= static_cast<std::int64_t>(byte & 0x7f) << shift;
      shift += 7;
    } while (byte & 0x80);
    // Bit 0x40 of the last byte is the sign and is extended upwards: the single byte 0x7d is 125,
    // and 125 | -128 gives -3.
    if (shift < 64 && (byte & 0x40)) value |= -(static_cast<std::int64_t>(1) << shift);
    return value;
  }
  // The view points into the buffer being read and is valid only as long as that buffer. Text
  // without a terminating zero fails the reader and comes back empty, so callers tell it from a
  // real empty string by ok.
  std::string_view String() {
    const void* nul = ok ? std::memchr(at, 0, static_cast<std::size_t>(end - at)) : nullptr;
    if (!nul) {
      ok = false;
      return {};
    }
    std::string_view text(reinterpret_cast<const char*>(at), static_cast<const std::uint8_t*>(nul) - at);
    at = static_cast<const std::uint8_t*>(nul) + 1;
    return text;
  }
  void Skip(std::uint64_t n) {
    if (Has(n)) at += n;
  }
};

// --- one loaded object's file ---------------------------------------------------------

struct Symbol {
  // An address as the file numbers it, before the load bias is added.
  std::uint64_t address;
  std::uint64_t size;
  std::uint32_t name;  // offset in the string table
};

// A place in the file as the section header states it. Nothing is checked when it is filled in, so
// InFile must accept it before its bytes are read.
struct Section {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  bool compressed = false;
};

// One mapped ELF file. If it cannot be opened, mapped or parsed, the object still exists with no
// symbols and empty sections, and its lookups find nothing.
class ObjectFile {
 public:
  explicit ObjectFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    // A file larger than the ELF header lets ReadSections copy that header without a further
    // check.
    if (::fstat(fd, &info) == 0 && info.st_size > static_cast<off_t>(sizeof(Elf64_Ehdr))) {
      void* map = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (map != MAP_FAILED) {
        data_ = static_cast<const std::uint8_t*>(map);
        size_ = static_cast<std::size_t>(info.st_size);
      }
    }
    ::close(fd);
    // The mapping outlives the closed descriptor, so no descriptor is held for a file that stays
    // mapped.
    if (data_) ReadSections();
  }
  ObjectFile(const ObjectFile&) = delete;
  ObjectFile& operator=(const ObjectFile&) = delete;
  // Kept for the life of the process (the symbol names are read from the mapping).

  std::string FunctionAt(std::uint64_t address) const {
    // Finds the last symbol starting at or below the address, which needs symbols_ sorted by
    // address. With a symbol at 0x1000 of size 0x40, 0x103f belongs to it, while 0x1040 falls in
    // the gap behind it and has no name.
    auto after = std::upper_bound(symbols_.begin(), symbols_.end(), address,
                                  [](std::uint64_t a, const Symbol& s) { return a < s.address; });
    if (after == symbols_.begin()) return {};
    const Symbol& symbol = *std::prev(after);
    // A symbol of size 0 counts as one byte long, so it matches its own start address.
    if (address >= symbol.address + std::max<std::uint64_t>(symbol.size, 1)) return {};
    if (symbol.name >= strings_.size) return {};
    const char* name = reinterpret_cast<const char*>(data_ + strings_.offset + symbol.name);
    // The length is limited to what is left of the string table, in case the last name has no
    // terminating zero.
    return std::string(name, strnlen(name, strings_.size - symbol.name));
  }

  // File and line of each address (sorted, unique) found in the line table.
  void Lines(const std::vector<std::uint64_t>& sorted, std::map<std::uint64_t, std::pair<std::string, int>>& out) const;

 private:
  // Written as a subtraction because offset + size could wrap around and pass the test.
  bool InFile(const Section& s) const { return s.offset <= size_ && s.size <= size_ - s.offset; }
  std::optional<std::vector<std::uint8_t>> Contents(const Section& s) const;
  void LetGo(const Section& s) const;
  void ReadSections();

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::vector<Symbol> symbols_;
  Section strings_;
  Section debugLine_;
  Section debugLineStr_;
};

void ObjectFile::ReadSections() {
  Elf64_Ehdr header;
  std::memcpy(&header, data_, sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return;
  // The section count is compared by division, so that no product can overflow. The last test also
  // turns away a file with no sections, since no index is below 0.
  if (header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shoff > size_ ||
      header.e_shnum > (size_ - header.e_shoff) / sizeof(Elf64_Shdr) || header.e_shstrndx >= header.e_shnum)
    return;
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  std::memcpy(sections.data(), data_ + header.e_shoff, header.e_shnum * sizeof(Elf64_Shdr));
  const Elf64_Shdr& names = sections[header.e_shstrndx];
  auto name = [&](const Elf64_Shdr& s) -> std::string_view {
    if (names.sh_offset > size_ || s.sh_name >= names.sh_size || names.sh_size > size_ - names.sh_offset) return {};
    const char* text = reinterpret_cast<const char*>(data_ + names.sh_offset + s.sh_name);
    return {text, strnlen(text, names.sh_size - s.sh_name)};
  };
  const Elf64_Shdr* symbolTable = nullptr;
  for (const auto& s : sections) {
    const Section section{s.sh_offset, s.sh_size, (s.sh_flags & SHF_COMPRESSED) != 0};
    // The full symbol table wins whatever the order of the sections: SHT_SYMTAB replaces a dynamic
    // table found earlier, but the dynamic one is taken only while nothing has been chosen.
    if (s.sh_type == SHT_SYMTAB || (s.sh_type == SHT_DYNSYM && !symbolTable)) symbolTable = &s;
    if (name(s) == ".debug_line") debugLine_ = section;
    if (name(s) == ".debug_line_str") debugLineStr_ = section;
  }
  // The debug sections are already recorded here, so an object without a usable symbol table can
  // still give files and lines.
  if (!symbolTable || symbolTable->sh_link >= sections.size()) return;
  const Elf64_Shdr& strings = sections[symbolTable->sh_link];
  strings_ = {strings.sh_offset, strings.sh_size, false};
  const Section table{symbolTable->sh_offset, symbolTable->sh_size, false};
  // On this return symbols_ is still empty, so FunctionAt leaves before it uses the string table's
  // bounds.
  if (!InFile(table) || !InFile(strings_)) return;
  const std::size_t count = table.size / sizeof(Elf64_Sym);
  auto function = [&](std::size_t i, Elf64_Sym& symbol) {
    std::memcpy(&symbol, data_ + table.offset + i * sizeof(Elf64_Sym), sizeof symbol);
    return ELF64_ST_TYPE(symbol.st_info) == STT_FUNC && symbol.st_shndx != SHN_UNDEF && symbol.st_value != 0;
  };
  Elf64_Sym symbol;
  std::size_t functions = 0;
  // A first pass only counts, so that the list, kept as long as the process, is allocated once at
  // its final size.
  for (std::size_t i = 0; i < count; ++i) functions += function(i, symbol) ? 1 : 0;
  symbols_.reserve(functions);
  for (std::size_t i = 0; i < count; ++i)
    if (function(i, symbol)) symbols_.push_back({symbol.st_value, symbol.st_size, symbol.st_name});
  // The wanted fields have been copied into symbols_. The string table is not let go, as
  // FunctionAt reads names from it.
  LetGo(table);
  std::sort(symbols_.begin(), symbols_.end(), [](const Symbol& a, const Symbol& b) { return a.address < b.address; });
}

// The file's pages of a section read through leave the process's memory (they are read
// again from the file when needed).
void ObjectFile::LetGo(const Section& s) const {
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data_ + s.offset);
  // madvise needs a page-aligned start, so the range shrinks inwards to whole pages. With
  // 4096-byte pages, a section from 0x1100 to 0x4100 gives up 0x2000 to 0x4000.
  const std::uintptr_t from = (begin + page - 1) & ~(page - 1);
  const std::uintptr_t to = (begin + s.size) & ~(page - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

// Returns the section's bytes as an owned copy, inflated if compressed, or nullopt if it is
// absent, out of bounds or cannot be inflated. A compressed section starts with an Elf64_Chdr,
// which states the inflated size.
std::optional<std::vector<std::uint8_t>> ObjectFile::Contents(const Section& s) const {
  if (s.size == 0 || !InFile(s)) return std::nullopt;
  const std::uint8_t* at = data_ + s.offset;
  if (!s.compressed) return std::vector<std::uint8_t>(at, at + s.size);
  Elf64_Chdr chdr;
  if (s.size < sizeof chdr) return std::nullopt;
  std::memcpy(&chdr, at, sizeof chdr);
  // The size comes from the file and is allocated below, hence the limit of 2 GiB.
  if (chdr.ch_type != ELFCOMPRESS_ZLIB || chdr.ch_size > (1ull << 31)) return std::nullopt;
  std::vector<std::uint8_t> out(chdr.ch_size);
  uLongf length = static_cast<uLongf>(out.size());
  const bool inflated =
      uncompress(out.data(), &length, at + sizeof chdr, static_cast<uLong>(s.size - sizeof chdr)) == Z_OK &&
      length == out.size();
  LetGo(s);  // read once a lookup
  if (!inflated) return std::nullopt;
  return out;
}

// --- the DWARF line table (versions 2 to 5) --------------------------------------------

constexpr std::uint64_t DW_FORM_block = 0x09, DW_FORM_block1 = 0x0a, DW_FORM_data1 = 0x0b, DW_FORM_data2 = 0x05,
                        DW_FORM_data4 = 0x06, DW_FORM_data8 = 0x07, DW_FORM_data16 = 0x1e, DW_FORM_string = 0x08,
                        DW_FORM_strp = 0x0e, DW_FORM_line_strp = 0x1f, DW_FORM_udata = 0x0f, DW_FORM_sdata = 0x0d;
constexpr std::uint64_t DW_LNCT_path = 1, DW_LNCT_directory_index = 2;

// Version 5 describes its own tables: each entry is a run of attributes, and a list of these pairs
// says what each attribute means and how it is encoded.
struct EntryFormat {
  std::uint64_t content;
  std::uint64_t form;
};

// One attribute of a directory or file entry: its text or number.
bool ReadForm(Reader& r, std::uint64_t form, bool offset64, const std::vector<std::uint8_t>& lineStrings,
              std::string_view& text, std::uint64_t& number) {
  // Even an attribute nobody wants must be consumed at its exact size, or the next one would be
  // read from the wrong place. An unknown form has no known size, so it returns false and the unit
  // is given up.
  switch (form) {
    case DW_FORM_string: text = r.String(); return r.ok;
    case DW_FORM_line_strp: {
      const std::uint64_t at = r.Sized(offset64 ? 8 : 4);
      // An offset outside the string section leaves the text empty and reading goes on.
      if (at < lineStrings.size()) {
        const char* s = reinterpret_cast<const char*>(lineStrings.data() + at);
        text = {s, strnlen(s, lineStrings.size() - at)};
      }
      return r.ok;
    }
    case DW_FORM_strp: r.Skip(offset64 ? 8 : 4); return r.ok;  // .debug_str is not read
    case DW_FORM_udata: number = r.Uleb(); return r.ok;
    case DW_FORM_sdata: r.Sleb(); return r.ok;
    case DW_FORM_data1: number = r.Sized(1); return r.ok;
    case DW_FORM_data2: number = r.Sized(2); return r.ok;
    case DW_FORM_data4: number = r.Sized(4); return r.ok;
    case DW_FORM_data8: number = r.Sized(8); return r.ok;
    case DW_FORM_data16: r.Skip(16); return r.ok;
    case DW_FORM_block: r.Skip(r.Uleb()); return r.ok;
    case DW_FORM_block1: r.Skip(r.Sized(1)); return r.ok;
    default: return false;
  }
}

// Both views point into the buffers held by Lines. FullName makes the copy that outlives them.
struct FileName {
  std::string_view directory;
  std::string_view name;
};

// Directory "/src/engine" and name "foo.cpp" give "/src/engine/foo.cpp". An absolute name, or one
// without a directory, is used as it stands.
std::string FullName(const FileName& file) {
  if (file.name.starts_with('/') || file.directory.empty()) return std::string(file.name);
  return std::string(file.directory) + "/" + std::string(file.name);
}

// Reads one version-5 entry table (directories or files).
bool ReadEntries(Reader& r, bool offset64, const std::vector<std::uint8_t>& lineStrings,
                 const std::vector<std::string_view>* directories, std::vector<FileName>& files,
                 std::vector<std::string_view>* directoryOut) {
  const std::uint8_t formatCount = r.Fixed<std::uint8_t>();
  std::vector<EntryFormat> formats;
  // A braced initialiser evaluates from left to right, so the content type is read before the
  // form, as they are stored. A function call's arguments would not guarantee that order.
  for (int i = 0; i < formatCount && r.ok; ++i) formats.push_back({r.Uleb(), r.Uleb()});
  const std::uint64_t count = r.Uleb();
  for (std::uint64_t i = 0; i < count && r.ok; ++i) {
    FileName entry;
    std::uint64_t directory = 0;
    for (const auto& format : formats) {
      std::string_view text;
      std::uint64_t number = 0;
      if (!ReadForm(r, format.form, offset64, lineStrings, text, number)) return false;
      if (format.content == DW_LNCT_path) entry.name = text;
      if (format.content == DW_LNCT_directory_index) directory = number;
    }
    // The directory table is read first, into directoryOut. The file table then looks its
    // directory indexes up in that list.
    if (directoryOut) {
      directoryOut->push_back(entry.name);
    } else {
      // Directory 0 is the compilation's own: the file's name is kept relative to it.
      if (directories && directory > 0 && directory < directories->size()) entry.directory = (*directories)[directory];
      files.push_back(entry);
    }
  }
  return r.ok;
}

// Decodes one compilation unit: the header, the directory and file tables, then the line program,
// a byte code that rebuilds rows of address, file and line. The reader is passed by value, so
// nothing here moves the caller's position.
void RunUnit(Reader unit, std::uint16_t version, bool offset64, const std::vector<std::uint8_t>& lineStrings,
             const std::vector<std::uint64_t>& sorted, std::map<std::uint64_t, std::pair<std::string, int>>& out) {
  std::uint8_t addressSize = 8;
  if (version >= 5) {
    addressSize = unit.Fixed<std::uint8_t>();
    unit.Fixed<std::uint8_t>();  // segment selector size
  }
  const std::uint64_t headerLength = unit.Sized(offset64 ? 8 : 4);
  if (!unit.Has(headerLength)) return;
  // The header length counts from just behind its own field. The program's start is taken from it
  // now, before unit moves on, so header data that is not decoded cannot shift it.
  Reader program{unit.at + headerLength, unit.end};
  const std::uint8_t minLength = unit.Fixed<std::uint8_t>();
  if (version >= 4) unit.Fixed<std::uint8_t>();  // operations per instruction
  const bool defaultStmt = unit.Fixed<std::uint8_t>() != 0;
  const std::int8_t lineBase = unit.Fixed<std::int8_t>();
  const std::uint8_t lineRange = unit.Fixed<std::uint8_t>();
  const std::uint8_t opcodeBase = unit.Fixed<std::uint8_t>();
  // lineRange is a divisor below, and opcodeBase - 1 becomes a vector size, so neither may be 0.
  if (!unit.ok || lineRange == 0 || opcodeBase == 0) return;
  // One operand count for each standard opcode: a base of 13 gives 12 counts, for opcodes 1 to 12.
  std::vector<std::uint8_t> opcodeLengths(opcodeBase - 1);
  for (auto& length : opcodeLengths) length = unit.Fixed<std::uint8_t>();

  std::vector<std::string_view> directories;
  std::vector<FileName> files;
  if (version >= 5) {
    if (!ReadEntries(unit, offset64, lineStrings, nullptr, files, &directories)) return;
    if (!ReadEntries(unit, offset64, lineStrings, &directories, files, nullptr)) return;
  } else {
    directories.push_back({});  // 0: the compilation's directory
    // An empty string ends the list. A truncated one also reads as empty but clears ok, which is
    // tested after both lists.
    for (std::string_view d; unit.ok && !(d = unit.String()).empty();) directories.push_back(d);
    files.push_back({});  // numbered from 1
    for (std::string_view f; unit.ok && !(f = unit.String()).empty();) {
      const std::uint64_t directory = unit.Uleb();
      // Modification time and file length, read only to get past them.
      unit.Uleb();
      unit.Uleb();
      files.push_back({directory < directories.size() ? directories[directory] : std::string_view(), f});
    }
  }
  if (!unit.ok) return;

  // The line program's registers at the start of a sequence. They return to these values after
  // each end of sequence.
  struct Row {
    std::uint64_t address = 0;
    std::uint64_t file = 1;
    std::int64_t line = 1;
  };
  Row row, previous;
  bool havePrevious = false;
  (void)defaultStmt;
  // Every address between the previous row and this one lies on the previous row's line.
  auto emit = [&](bool endOfSequence) {
    if (havePrevious && row.address > previous.address) {
      for (auto it = std::lower_bound(sorted.begin(), sorted.end(), previous.address);
           it != sorted.end() && *it < row.address; ++it)
        if (previous.file < files.size() && previous.line > 0)
          out[*it] = {FullName(files[previous.file]), static_cast<int>(previous.line)};
    }
    previous = row;
    // Nothing joins the end of one sequence to the start of the next, so the gap between them is
    // not given a line.
    havePrevious = !endOfSequence;
    if (endOfSequence) row = Row{};
  };
  Reader& p = program;
  while (p.ok && p.at < p.end) {
    const std::uint8_t op = p.Fixed<std::uint8_t>();
    if (op >= opcodeBase) {
      // One byte moves both address and line, then emits a row. With base 13, line base -5, line
      // range 14 and minimum length 1, opcode 75 gives 62: the address moves by 62 / 14 = 4 and
      // the line by -5 + 62 % 14 = 1.
      const int adjusted = op - opcodeBase;
      row.address += static_cast<std::uint64_t>(adjusted / lineRange) * minLength;
      row.line += lineBase + adjusted % lineRange;
      emit(false);
      continue;
    }
    switch (op) {
      case 0: {
        const std::uint64_t length = p.Uleb();
        if (!p.Has(length) || length == 0) return;
        // The operation gets a reader of its own and p moves past its whole length, so sub-opcodes
        // not handled here are skipped correctly.
        Reader extended{p.at, p.at + length};
        p.at += length;
        const std::uint8_t sub = extended.Fixed<std::uint8_t>();
        if (sub == 1) emit(true);
        // The length includes the sub-opcode byte: a length of 9 means an 8-byte address.
        if (sub == 2) row.address = extended.Sized(length - 1 <= 8 ? length - 1 : addressSize);
        break;
      }
      case 1: emit(false); break;
      case 2: row.address += p.Uleb() * minLength; break;
      case 3: row.line += p.Sleb(); break;
      case 4: row.file = p.Uleb(); break;
      // Moves the address as special opcode 255 would, without a row: (255 - 13) / 14 = 17 units
      // with the numbers above.
      case 8: row.address += static_cast<std::uint64_t>((255 - opcodeBase) / lineRange) * minLength; break;
      // The one address step that is not multiplied by the minimum instruction length.
      case 9: row.address += p.Fixed<std::uint16_t>(); break;
      default:
        // Opcodes that affect neither address, file nor line are stepped over by the operand
        // counts from the header.
        for (int i = 0; i < opcodeLengths[op - 1]; ++i) p.Uleb();
        break;
    }
  }
}

// Adds an entry to out for each address covered by a row with a usable file and line, and leaves
// the others absent. The addresses must be sorted, as RunUnit searches them by bisection. The two
// section copies must live until the last unit has run, because file names are views into them.
void ObjectFile::Lines(const std::vector<std::uint64_t>& sorted,
                       std::map<std::uint64_t, std::pair<std::string, int>>& out) const {
  if (sorted.empty()) return;
  auto lines = Contents(debugLine_);
  if (!lines) return;
  const auto lineStrings = Contents(debugLineStr_).value_or(std::vector<std::uint8_t>{});
  Reader r{lines->data(), lines->data() + lines->size()};
  while (r.ok && r.at < r.end) {
    std::uint64_t length = r.Fixed<std::uint32_t>();
    // This value marks the 64-bit DWARF format: the real length follows in 8 bytes, and offsets
    // inside the unit take 8 bytes instead of 4.
    const bool offset64 = length == 0xffffffff;
    if (offset64) length = r.Fixed<std::uint64_t>();
    if (!r.Has(length)) return;
    Reader unit{r.at, r.at + length};
    // Moved on before the unit is decoded, so one that is given up or has another version does not
    // stop the units behind it.
    r.at += length;
    const std::uint16_t version = unit.Fixed<std::uint16_t>();
    if (version >= 2 && version <= 5) RunUnit(unit, version, offset64, lineStrings, sorted, out);
  }
}

// --- the process's loaded objects -----------------------------------------------------

struct Loaded {
  std::string path;
  // What the loader added to the file's addresses: runtime address minus bias is the address used
  // in the symbol and line tables.
  std::uintptr_t bias = 0;
};

std::optional<Loaded> ObjectOf(std::uintptr_t address) {
  struct Search {
    std::uintptr_t address;
    std::optional<Loaded> found;
  } search{address, std::nullopt};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto& s = *static_cast<Search*>(data);
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const auto& segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_LOAD) continue;
          const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
          if (s.address >= start && s.address < start + segment.p_memsz) {
            // The main program is listed with an empty name, so it is opened through
            // /proc/self/exe.
            const bool program = !info->dlpi_name || !*info->dlpi_name;
            s.found = Loaded{program ? std::string("/proc/self/exe") : std::string(info->dlpi_name), info->dlpi_addr};
            // A nonzero result ends the walk over the loaded objects.
            return 1;
          }
        }
        return 0;
      },
      &search);
  return search.found;
}

}  // namespace

// The lock is held for the whole lookup, so a second caller waits even if its addresses are
// already cached.
std::vector<Location> Resolve(const std::vector<std::uintptr_t>& addresses) {
  // Never destroyed: the detached text worker may still be resolving while the process
  // exits and runs its static destructors.
  struct Shared {
    std::mutex lock;
    // Held by pointer, so the ObjectFile addresses put into wanted stay valid when the map grows.
    std::unordered_map<std::string, std::unique_ptr<ObjectFile>> files;
    std::unordered_map<std::uintptr_t, Location> cache;
  };
  static Shared& shared = *new Shared;
  auto& files = shared.files;
  auto& cache = shared.cache;
  std::lock_guard guard(shared.lock);
  // Addresses not seen before, by object, as addresses in its file.
  std::map<std::string, std::pair<ObjectFile*, std::vector<std::pair<std::uintptr_t, std::uint64_t>>>> wanted;
  for (std::uintptr_t address : addresses) {
    if (cache.count(address)) continue;
    // The empty entry is made before the lookup: a repeat of the address in this call is skipped,
    // and an address that cannot be resolved is not tried again in later calls.
    cache[address] = {};
    auto object = ObjectOf(address);
    if (!object) continue;
    auto& file = files[object->path];
    // A file that could not be read is kept too, as an empty ObjectFile, so it is not opened again
    // for each new address.
    if (!file) file = std::make_unique<ObjectFile>(object->path);
    auto& entry = wanted[object->path];
    entry.first = file.get();
    // Runtime address 0x555555555234 with bias 0x555555554000 becomes 0x1234 in the file.
    entry.second.emplace_back(address, address - object->bias);
  }
  for (auto& [path, entry] : wanted) {
    auto& [file, pairs] = entry;
    std::vector<std::uint64_t> sorted;
    for (const auto& [address, inFile] : pairs) {
      cache[address].function = file->FunctionAt(inFile);
      sorted.push_back(inFile);
    }
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::map<std::uint64_t, std::pair<std::string, int>> lines;
    // One call serves all new addresses of this object, because each call inflates and decodes the
    // line table again.
    file->Lines(sorted, lines);
    for (const auto& [address, inFile] : pairs) {
      auto found = lines.find(inFile);
      // The function name found above stays, even when the address has no line.
      if (found == lines.end()) continue;
      cache[address].file = found->second.first;
      cache[address].line = found->second.second;
    }
  }
  std::vector<Location> out;
  out.reserve(addresses.size());
  // Built from the request, not from wanted, so order and duplicates match the input. Each address
  // has a cache entry by now.
  for (std::uintptr_t address : addresses) out.push_back(cache[address]);
  return out;
}

}  // namespace Zintu::Services::ErrorAnalytics::StackSymbols
