#pragma once
// Addresses in the program's code to function, source file and line, read from the loaded
// objects' own files: the function from the ELF symbol table (kept, mapped), file and line
// from the DWARF line table (.debug_line, decompressed for one lookup and let go). Only
// these two sections are read: the rest of the debug information, many times larger, is
// never touched. Results are cached by address.
//
// Not for the main thread: a lookup at a new address reads and decompresses the line table
// (tens of milliseconds for the game).
#include <cstdint>
#include <string>
#include <vector>

namespace Zintu::Services::ErrorAnalytics::StackSymbols {

struct Location {
  std::string function;  // mangled as in the symbol table; empty when unknown
  std::string file;      // as the compiler named it; empty when unknown
  int line = 0;
};

// One location per address (an address inside a call or instruction, not a return
// address), in the same order.
std::vector<Location> Resolve(const std::vector<std::uintptr_t>& addresses);

}  // namespace Zintu::Services::ErrorAnalytics::StackSymbols
