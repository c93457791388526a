#pragma once

#include <source_location>
#include <stdexcept>
#include <string_view>

// The failure of a run-time check: "message (file, line N)".
class ECheckFailed : public std::runtime_error
{
public:
    ECheckFailed(std::string_view message, const std::source_location& where);
};

// Raises ECheckFailed naming the caller's source file and line when condition is false.
inline void Check(bool condition, std::string_view message,
                  const std::source_location& where = std::source_location::current())
{
    if (!condition)
        throw ECheckFailed(message, where);
}
