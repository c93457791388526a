#include "Check.h"

#include <string>

namespace {

// The file's own name: where the program was built is nobody's business.
std::string_view FileName(std::string_view path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string CheckFailureText(std::string_view message, const std::source_location& where)
{
    return std::string(message) + " (" + std::string(FileName(where.file_name())) + ", line " +
           std::to_string(where.line()) + ")";
}

} // namespace

ECheckFailed::ECheckFailed(std::string_view message, const std::source_location& where)
    : std::runtime_error(CheckFailureText(message, where))
{
}
