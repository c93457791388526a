#include "Automation.h"
#include "Console.h"

namespace {

// The reason may quote the path again, whole: it is cut there too.
std::string WithPathCut(std::string reason, const std::string& path)
{
    if (path.empty())
        return reason;
    const std::string shown = PrintablePath(path);
    for (auto at = reason.find(path); at != std::string::npos;
         at = reason.find(path, at + shown.size()))
        reason.replace(at, path.size(), shown);
    return reason;
}

} // namespace

EWriteError::EWriteError(const std::string& path, const std::string& reason)
    : std::runtime_error("cannot write " + PrintablePath(path) + ": " + WithPathCut(reason, path)),
      Path(path), Reason(reason)
{
}

