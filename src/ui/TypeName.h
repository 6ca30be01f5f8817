/*
 * Turns the mangled runtime type name into readable text and cuts everything up to the last "::";
 * if demangling fails, the mangled name is used.
 */
#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

// The class's own name for log lines, without its namespace ("ScreenObjManager").
template <class T>
std::string TypeNameOf() {
    int status = 0;
    // The demangler allocates with malloc, hence the free deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(typeid(T).name());
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}
