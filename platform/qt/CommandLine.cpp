#include "CommandLine.h"
#include "Console.h"
#include "QtBridge.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#ifndef GABLETON_VERSION
#define GABLETON_VERSION "0"
#endif

namespace {

// Qt's parser takes text, and a command line is bytes. Each byte that is not part of
// valid UTF-8 travels as a lone surrogate, U+DC80 to U+DCFF, which valid UTF-8 never
// decodes to, so the exact bytes come back out.
QString DecodeArgument(std::string_view bytes)
{
    QString text;
    std::size_t run = 0; // where the current stretch of valid UTF-8 began
    for (std::size_t at = 0; at < bytes.size();) {
        if (const std::size_t length = Utf8SequenceLength(bytes.substr(at))) {
            at += length;
            continue;
        }
        text += QString::fromUtf8(bytes.data() + run, static_cast<qsizetype>(at - run));
        text += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[at])));
        run = ++at;
    }
    text += QString::fromUtf8(bytes.data() + run, static_cast<qsizetype>(bytes.size() - run));
    return text;
}

std::string EncodeArgument(const QString& text)
{
    std::string bytes;
    qsizetype run = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at].unicode();
        const bool afterHigh = at > 0 && text[at - 1].isHighSurrogate();
        if (unit < 0xDC80 || unit > 0xDCFF || afterHigh)
            continue;
        bytes += text.mid(run, at - run).toStdString();
        bytes += static_cast<char>(unit - 0xDC00);
        run = at + 1;
    }
    return bytes + text.mid(run).toStdString();
}

std::string OptionName(const std::string& name)
{
    return (name.size() == 1 ? "-" : "--") + name;
}

// The options Qt's application object reads for itself, each with "--" as with "-": with
// a value in the next argument, or also joined as "-style=fusion".
struct TQtOption
{
    std::string_view Name;
    bool TakesValue;
    bool TakesJoinedValue;
};
constexpr TQtOption QtOptions[] = {
    {"platform", true, false},        {"platformpluginpath", true, false},
    {"platformtheme", true, false},   {"plugin", true, false},
    {"qwindowgeometry", true, false}, {"geometry", true, false},
    {"qwindowtitle", true, false},    {"title", true, false},
    {"qwindowicon", true, false},     {"icon", true, false},
    {"display", true, false},         {"name", true, false},
    {"visual", true, false},          {"style", true, true},
    {"stylesheet", true, true},       {"qmljsdebugger", false, true},
    {"reverse", false, false},        {"widgetcount", false, false},
    {"nograb", false, false},         {"dograb", false, false},
    {"sync", false, false},           {"testability", false, false},
};

// How many arguments from this one on are one of Qt's options, and which: none, the
// option alone, or the option and its value.
std::pair<int, std::string_view> QtOptionAt(std::string_view argument, bool valueFollows)
{
    if (argument.starts_with("--"))
        argument.remove_prefix(1);
    if (!argument.starts_with("-"))
        return {0, {}};
    argument.remove_prefix(1);
    for (const TQtOption& option : QtOptions) {
        if (argument == option.Name && !option.TakesValue)
            return {1, option.Name};
        // Without its value Qt leaves it be, and so it is refused here as unknown.
        if (argument == option.Name && valueFollows)
            return {2, option.Name};
        if (option.TakesJoinedValue && argument.starts_with(option.Name) &&
            argument.substr(option.Name.size()).starts_with('='))
            return {1, option.Name};
    }
    return {0, {}};
}

} // namespace

struct TCommandLine::TParser
{
    QCommandLineParser Qt;
};

TCommandLine::TCommandLine(std::string description, std::vector<TCommandLineOption> options)
    : Options(std::move(options)), Parser(std::make_unique<TParser>())
{
    Parser->Qt.setApplicationDescription(QString::fromStdString(description));
    // Not addHelpOption(): its --help-all promises Qt's own options, which parsing here
    // refuses, and Process() would not answer it but open the window instead.
    Parser->Qt.addOption(
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                           QStringLiteral("Displays help on commandline options.")));
    Parser->Qt.addVersionOption();
    for (const TCommandLineOption& option : Options) {
        Parser->Qt.addOption(QCommandLineOption(QString::fromStdString(option.Name),
                                                QString::fromStdString(option.Description),
                                                QString::fromStdString(option.ValueName)));
        if (option.MayHaveValue)
            SwitchesWithValues.push_back(option.Name);
    }
}

TCommandLine::~TCommandLine() = default;

std::optional<std::string> QtOptionValue(int argc, char** argv, std::string_view name)
{
    std::optional<std::string> value;
    for (int i = 1; i < argc; ++i) {
        const auto [length, found] = QtOptionAt(argv[i], i + 1 < argc);
        if (length == 2 && found == name)
            value = argv[i + 1]; // the last one given, as Qt takes it
        i += std::max(length, 1) - 1;
    }
    return value;
}

void TCommandLine::Process(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        // Qt's own options are Qt's, taken as every Qt program takes them.
        if (const int length = i > 0 ? QtOptionAt(argv[i], i + 1 < argc).first : 0) {
            i += length - 1;
            continue;
        }
        QString argument = DecodeArgument(argv[i]);
        // Qt's parser knows a switch or an option that needs a value, not one that may have it.
        for (const std::string& name : SwitchesWithValues) {
            const QString given = QStringLiteral("--%1=").arg(QString::fromStdString(name));
            if (i > 0 && argument.startsWith(given)) {
                SwitchValues[name] = EncodeArgument(argument.mid(given.size()));
                argument.chop(argument.size() - given.size() + 1);
            } else if (i > 0 && argument == given.chopped(1)) {
                SwitchValues.erase(name);
            }
        }
        arguments << argument;
    }
    ProgramName = EncodeArgument(QFileInfo(arguments.value(0)).fileName());
    if (!Parser->Qt.parse(arguments)) {
        // Qt's own words, but with each unknown name made printable and cut short.
        const QStringList unknown = Parser->Qt.unknownOptionNames();
        if (unknown.isEmpty())
            Fail(EncodeArgument(Parser->Qt.errorText()));
        std::string names;
        for (const QString& name : unknown)
            names +=
                (names.empty() ? "" : ", ") + Printable(EncodeArgument(name), LongestShownWord);
        Fail(unknown.size() == 1 ? "Unknown option '" + names + "'."
                                 : "Unknown options: " + names + ".");
    }
    if (Parser->Qt.isSet(QStringLiteral("help"))) {
        // The desktop is not open yet, so Qt cannot know the program's name by itself.
        QString help = Parser->Qt.helpText();
        help.replace(QStringLiteral("<executable_name>"), QString::fromStdString(ProgramName));
        help += QStringLiteral("\nQt's own options are taken too, as every Qt program takes them, "
                               "such as\n-style fusion, -platform xcb, -display :1, -reverse, "
                               "-name NAME and\n-qwindowgeometry 692x453+0+0.\n");
        if (!Epilogue.empty())
            help += QLatin1Char('\n') + QString::fromStdString(Epilogue);
        std::fputs(help.toLocal8Bit().constData(), stdout);
        std::exit(FinishOutput(0, ProgramName));
    }
    if (Parser->Qt.isSet(QStringLiteral("version"))) {
        std::printf("%s %s\n", ProgramName.c_str(), GABLETON_VERSION);
        std::exit(FinishOutput(0, ProgramName));
    }
    if (!Parser->Qt.positionalArguments().isEmpty())
        Fail("unexpected argument '" +
             Printable(EncodeArgument(Parser->Qt.positionalArguments().first()), LongestShownWord) +
             "'");
    // The last of two values would win unseen, and the first might never be checked.
    for (const TCommandLineOption& option : Options) {
        const QString name = QString::fromStdString(option.Name);
        if (Parser->Qt.optionNames().count(name) > 1)
            Fail(OptionName(option.Name) + " is given more than once; give it once");
        if (!option.NamesAFile || !IsSet(option.Name))
            continue;
        const std::string file = *Value(option.Name);
        if (file.empty())
            Fail(OptionName(option.Name) + " needs a file name, not an empty one");
        if (!IsUtf8(file))
            Fail(OptionName(option.Name) + ": the file name '" + PrintablePath(file) +
                 "' is not UTF-8; name the file in UTF-8");
    }
}

bool TCommandLine::IsSet(const std::string& name) const
{
    return Parser->Qt.isSet(QString::fromStdString(name));
}

std::optional<std::string> TCommandLine::Value(const std::string& name) const
{
    if (!IsSet(name))
        return std::nullopt;
    if (std::find(SwitchesWithValues.begin(), SwitchesWithValues.end(), name) !=
        SwitchesWithValues.end()) {
        const auto given = SwitchValues.find(name);
        return given == SwitchValues.end() ? std::string() : given->second;
    }
    return EncodeArgument(Parser->Qt.value(QString::fromStdString(name)));
}

void TCommandLine::Fail(const std::string& message) const
{
    TellError(ProgramName, message);
    std::fprintf(stderr, "Try '%s --help' for more information.\n",
                 Printable(ProgramName, LongestShownWord).c_str());
    std::exit(ExitBadInput);
}
