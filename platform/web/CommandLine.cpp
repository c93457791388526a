/*
 * Parses the program's arguments against a table of declared options and answers queries about
 * what was given. The constructor takes the table, Process fills a map from option name to the
 * values given, and IsSet and Value read that map, so before Process they find nothing. Bad input
 * goes through Fail, which ends the process, so code after a call to it can rely on the check
 * having passed.
 */
#include "CommandLine.h"
#include "Console.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#ifndef GABLETON_VERSION
#define GABLETON_VERSION "0"
#endif

// The page's address gives each option as --name=value, or --name for a switch.
struct TCommandLine::TParser
{
    std::string Description;
    std::map<std::string, std::vector<std::string>> Given;
};

TCommandLine::TCommandLine(std::string description, std::vector<TCommandLineOption> options)
    : Options(std::move(options)), Parser(std::make_unique<TParser>())
{
    Parser->Description = std::move(description);
}

TCommandLine::~TCommandLine() = default;

// A page has no Qt, so no option is Qt's.
std::optional<std::string> QtOptionValue(int, char**, std::string_view)
{
    return std::nullopt;
}

void TCommandLine::Process(int argc, char** argv)
{
    ProgramName = argc > 0 ? argv[0] : "";
    bool help = false, version = false;
    std::vector<std::string> unknown;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (!argument.starts_with("-"))
            Fail("unexpected argument '" + Printable(argument, LongestShownWord) + "'");
        // One dash and two mean the same, so "-help" and "--help" both give the name "help".
        argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
        // Only the first '=' splits: "--out=a=b" gives the name "out" and the value "a=b". Without
        // one, find returns npos and substr takes the whole argument as the name.
        const auto equals = argument.find('=');
        const std::string name(argument.substr(0, equals));
        if (name == "help" || name == "h") {
            help = true;
            continue;
        }
        if (name == "version" || name == "v") {
            version = true;
            continue;
        }
        const auto option = std::find_if(Options.begin(), Options.end(),
                                         [&](const auto& known) { return known.Name == name; });
        if (option == Options.end()) {
            // Unknown names are gathered so that one message can list them all.
            unknown.push_back(Printable(name, LongestShownWord));
            continue;
        }
        std::string value;
        if (equals != std::string_view::npos) {
            if (option->ValueName.empty() && !option->MayHaveValue)
                Fail("Unexpected value after '--" + name + "'.");
            // An empty value, as in "--out=", is accepted here; only options that name a file
            // refuse it, after the loop.
            value = argument.substr(equals + 1);
        } else if (!option->ValueName.empty()) {
            if (i + 1 >= argc)
                Fail("Missing value after '--" + name + "'.");
            // Takes the next argument whatever it looks like, even one that starts with a dash,
            // and steps past it. An option with only MayHaveValue set never gets here: its value
            // must follow '='.
            value = argv[++i];
        }
        // A bare switch stores an empty string, so each list in the map has at least one entry and
        // front() is valid.
        Parser->Given[name].push_back(value);
    }
    if (!unknown.empty()) {
        std::string names;
        for (const std::string& name : unknown)
            names += (names.empty() ? "" : ", ") + name;
        Fail(unknown.size() == 1 ? "Unknown option '" + names + "'."
                                 : "Unknown options: " + names + ".");
    }
    // Comes after the unknown names, which therefore win over help, and before the checks on
    // repeats, which help skips.
    if (help) {
        std::printf("Usage: %s [options]\n%s\n\nOptions:\n", ProgramName.c_str(),
                    Parser->Description.c_str());
        for (const TCommandLineOption& option : Options)
            std::printf("  --%s%s  %s\n", option.Name.c_str(),
                        option.ValueName.empty() ? "" : ("=" + option.ValueName).c_str(),
                        option.Description.c_str());
        std::printf("\n%s", Epilogue.c_str());
        std::exit(FinishOutput(0, ProgramName));
    }
    if (version) {
        std::printf("%s %s\n", ProgramName.c_str(), GABLETON_VERSION);
        std::exit(FinishOutput(0, ProgramName));
    }
    for (const TCommandLineOption& option : Options) {
        const auto given = Parser->Given.find(option.Name);
        if (given == Parser->Given.end())
            continue;
        if (given->second.size() > 1)
            Fail("--" + option.Name + " is given more than once; give it once");
        if (option.NamesAFile && given->second.front().empty())
            Fail("--" + option.Name + " needs a file name, not an empty one");
    }
}

bool TCommandLine::IsSet(const std::string& name) const
{
    return Parser->Given.contains(name);
}

std::optional<std::string> TCommandLine::Value(const std::string& name) const
{
    const auto given = Parser->Given.find(name);
    if (given == Parser->Given.end())
        return std::nullopt;
    // A switch given without a value yields an empty string, not nullopt.
    return given->second.front();
}

void TCommandLine::Fail(const std::string& message) const
{
    TellError(ProgramName, message);
    std::fprintf(stderr, "Try '%s --help' for more information.\n",
                 Printable(ProgramName, LongestShownWord).c_str());
    std::exit(ExitBadInput);
}
