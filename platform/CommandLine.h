#pragma once

// The program's command line, read before the desktop is opened.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TCommandLineOption
{
    std::string Name;
    std::string ValueName; // empty for a switch
    std::string Description;
    bool MayHaveValue = false; // a switch that may also be given as --name=value
};

class TCommandLine
{
public:
    TCommandLine(std::string description, std::vector<TCommandLineOption> options);
    ~TCommandLine();
    TCommandLine(const TCommandLine&) = delete;
    TCommandLine& operator=(const TCommandLine&) = delete;

    // Answers --help and --version on standard output and ends the program with 0; a bad
    // command line is told on standard error and ends it with 2.
    void Process(int argc, char** argv);

    bool IsSet(const std::string& name) const;
    // An option's value; for a switch that may have one, "" when it was given without.
    std::optional<std::string> Value(const std::string& name) const;

    // Ends the program with 2 after telling what is wrong with the command line.
    [[noreturn]] void Fail(const std::string& message) const;

private:
    struct TParser;
    std::string Program;
    std::unique_ptr<TParser> Parser;
    std::vector<std::string> SwitchesWithValues;
    std::map<std::string, std::string> SwitchValues;
};
