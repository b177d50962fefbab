// ZORElfSymbols.h
//
// Reads the dynamic symbol table of a shared library: the symbols that it
// defines and exports (global or weak binding, default visibility), with
// their mangled and demangled names.
#ifndef ZORElfSymbols_H
#define ZORElfSymbols_H

#include <string>
#include <vector>

struct ZORExportedSymbol {
  std::string Mangled;
  std::string Demangled;  // equal to Mangled for C names
  bool IsFunction = false;
};

// The exported symbols of the ELF file at iPath; false with oError set when
// the file cannot be read as a 64-bit ELF shared library.
bool ZORReadExportedSymbols(const char* iPath, std::vector<ZORExportedSymbol>& oSymbols, std::string& oError);

// "Class::Member" of a demangled name: the parameter list is dropped.
std::string ZORQualifiedName(const std::string& iDemangled);

#endif
