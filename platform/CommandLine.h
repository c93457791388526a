#pragma once

// The program's command line, read before the desktop is opened.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TCommandLineOption
{
    std::string Name;
    std::string ValueName; // empty for a switch
    std::string Description;
    // A file name must be given, and in UTF-8: Qt names files in UTF-8, and a name it
    // cannot decode would be written under another name.
    bool NamesAFile = false;
    bool MayHaveValue = false; // a switch that may also be given as --name=value
};

// The value of one of Qt's own options that take one ("platform", "display"), as Qt will
// read it from the command line; nullopt when it is not given.
std::optional<std::string> QtOptionValue(int argc, char** argv, std::string_view name);

class TCommandLine
{
public:
    TCommandLine(std::string description, std::vector<TCommandLineOption> options);
    ~TCommandLine();
    TCommandLine(const TCommandLine&) = delete;
    TCommandLine& operator=(const TCommandLine&) = delete;

    // Answers --help and --version on standard output and ends the program with 0; Qt's own
    // options are left to Qt. A bad command line, an option given twice among them, is told
    // on standard error and ends it with 2.
    void Process(int argc, char** argv);

    // Text for the end of --help, after the options.
    void SetEpilogue(std::string text) { Epilogue = std::move(text); }

    bool IsSet(const std::string& name) const;
    // The value exactly as given, byte for byte; for a switch that may have one, "" when it
    // was given without.
    std::optional<std::string> Value(const std::string& name) const;

    // The program's file name, as error lines start with it.
    const std::string& Program() const { return ProgramName; }

    // Ends the program with 2 after telling what is wrong with the command line.
    [[noreturn]] void Fail(const std::string& message) const;

private:
    struct TParser;
    std::string ProgramName;
    std::vector<TCommandLineOption> Options;
    std::string Epilogue;
    std::unique_ptr<TParser> Parser;
    std::vector<std::string> SwitchesWithValues;
    std::map<std::string, std::string> SwitchValues;
};
