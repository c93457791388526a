#include "Automation.h"
#include "Console.h"

EWriteError::EWriteError(const std::string& path, const std::string& reason)
    : std::runtime_error("cannot write " + PrintablePath(path) + ": " + reason), Path(path),
      Reason(reason)
{
}

