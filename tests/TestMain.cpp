// Test start: offscreen Qt with a private runtime folder, then GoogleTest.

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path PrivateRuntimeFolder()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "gableton-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern; // mkdtemp makes it 0700, as Qt wants
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path runtime = PrivateRuntimeFolder();
    // A test that runs on a real desktop names its platform; all others run offscreen.
    const char* const platform = std::getenv("GABLETON_TEST_PLATFORM");
    setenv("QT_QPA_PLATFORM", platform != nullptr && *platform != '\0' ? platform : "offscreen", 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        QApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::filesystem::remove_all(runtime);
    return result;
}
