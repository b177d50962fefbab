/*
 * Loads a library file into memory and walks its section headers to the first dynamic symbol
 * table, whose linked string table gives the names. Headers and symbols are copied out through one
 * bounds-checked reader, then filtered by definition, binding and visibility. Matches are appended
 * to the caller's vector in table order, with their demangled names, which can then be cut down to
 * plain qualified names.
 */
#include "ZORElfSymbols.h"

#include <cxxabi.h>
#include <elf.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace {
// A name that is not a mangled C++ one gives a nonzero status and comes back unchanged. The
// demangler allocates with malloc, hence std::free.
std::string Demangle(const std::string& iMangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(iMangled.c_str(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && text ? std::string(text.get()) : iMangled;
}

template <class T>
bool ReadAt(const std::vector<char>& iFile, std::size_t iOffset, T& oValue) {
  // Subtracting after the first test avoids the overflow that iOffset + sizeof(T) could have.
  if (iOffset > iFile.size() || iFile.size() - iOffset < sizeof(T)) return false;
  std::memcpy(&oValue, iFile.data() + iOffset, sizeof(T));
  return true;
}
}  // namespace

bool ZORReadExportedSymbols(const char* iPath, std::vector<ZORExportedSymbol>& oSymbols, std::string& oError) {
  std::ifstream stream(iPath, std::ios::binary);
  if (!stream) {
    oError = std::string("cannot open ") + iPath;
    return false;
  }
  std::vector<char> file((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  Elf64_Ehdr header;
  if (!ReadAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64) {
    oError = "not a 64-bit ELF file";
    return false;
  }
  for (unsigned section = 0; section < header.e_shnum; ++section) {
    Elf64_Shdr symbols;
    if (!ReadAt(file, header.e_shoff + section * sizeof(Elf64_Shdr), symbols)) break;
    if (symbols.sh_type != SHT_DYNSYM) continue;
    Elf64_Shdr strings;
    // For a symbol table, sh_link is the section index of its string table.
    if (!ReadAt(file, header.e_shoff + symbols.sh_link * sizeof(Elf64_Shdr), strings)) break;
    for (std::size_t offset = symbols.sh_offset; offset + sizeof(Elf64_Sym) <= symbols.sh_offset + symbols.sh_size;
         offset += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol;
      if (!ReadAt(file, offset, symbol)) break;
      unsigned char binding = ELF64_ST_BIND(symbol.st_info);
      bool exported = symbol.st_shndx != SHN_UNDEF &&
                      (binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE) &&
                      ELF64_ST_VISIBILITY(symbol.st_other) == STV_DEFAULT;
      if (!exported || symbol.st_name >= strings.sh_size) continue;
      std::string name(file.data() + strings.sh_offset + symbol.st_name);
      oSymbols.push_back({name, Demangle(name), ELF64_ST_TYPE(symbol.st_info) == STT_FUNC});
    }
    return true;
  }
  // Also reached when a section header cannot be read.
  oError = "no dynamic symbol table";
  return false;
}

// Overloads end up with the same name: "A::B(int)" and "A::B(char)" both give "A::B".
std::string ZORQualifiedName(const std::string& iDemangled) {
  std::size_t parenthesis = iDemangled.find('(');
  return parenthesis == std::string::npos ? iDemangled : iDemangled.substr(0, parenthesis);
}
