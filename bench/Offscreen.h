#pragma once

// Qt without a display, for benchmarks that need fonts or windows. The private runtime
// folder keeps Qt from warning when run as root; it goes when this does.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

class TOffscreenSession
{
public:
    TOffscreenSession()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gableton-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a runtime folder in " + pattern);
        Runtime = pattern; // mkdtemp makes it 0700, as Qt wants
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("XDG_RUNTIME_DIR", Runtime.c_str(), 1);
    }
    ~TOffscreenSession()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Runtime, ignored);
    }
    TOffscreenSession(const TOffscreenSession&) = delete;
    TOffscreenSession& operator=(const TOffscreenSession&) = delete;

private:
    std::filesystem::path Runtime;
};
