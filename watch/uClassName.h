#pragma once

// A class as the source names it, for whoever tells of the pattern's objects.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

inline std::string ClassName(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string text = status == 0 && name ? name.get() : type.name();
    // A class of one source file only, such as a test's, is still named as written there.
    const std::string anonymous = "(anonymous namespace)::";
    for (auto at = text.find(anonymous); at != std::string::npos; at = text.find(anonymous))
        text.erase(at, anonymous.size());
    return text;
}
