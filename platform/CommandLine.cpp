/*
 * Reads the command line through Qt's parser, with extra handling for switches that may carry a
 * value. The constructor declares the options; Process then takes argv, strips and stores the
 * values of such switches, hands the rest to Qt and answers help and version itself. IsSet and
 * Value read the outcome, so they are of use only after Process has returned. Bad input ends the
 * program through Fail.
 */
#include "CommandLine.h"
#include "QtBridge.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#ifndef GABLETON_VERSION
#define GABLETON_VERSION "0"
#endif

struct TCommandLine::TParser
{
    QCommandLineParser Qt;
};

TCommandLine::TCommandLine(std::string description, std::vector<TCommandLineOption> options)
    : Parser(std::make_unique<TParser>())
{
    Parser->Qt.setApplicationDescription(QString::fromStdString(description));
    // Not addHelpOption(): its --help-all promises Qt's own options, which parsing here
    // refuses, and Process() would not answer it but open the window instead.
    Parser->Qt.addOption(
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                           QStringLiteral("Displays help on commandline options.")));
    Parser->Qt.addVersionOption();
    for (const TCommandLineOption& option : options) {
        Parser->Qt.addOption(QCommandLineOption(QString::fromStdString(option.Name),
                                                QString::fromStdString(option.Description),
                                                QString::fromStdString(option.ValueName)));
        if (option.MayHaveValue)
            SwitchesWithValues.push_back(option.Name);
    }
}

// Defined here, where TParser is complete, as unique_ptr needs that to delete it.
TCommandLine::~TCommandLine() = default;

void TCommandLine::Process(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        QString argument = QString::fromLocal8Bit(argv[i]);
        // Qt's parser knows a switch or an option that needs a value, not one that may have it.
        for (const std::string& name : SwitchesWithValues) {
            const QString given = QStringLiteral("--%1=").arg(QString::fromStdString(name));
            if (i > 0 && argument.startsWith(given)) {
                SwitchValues[name] = argument.mid(given.size()).toStdString();
                // Cuts the equals sign along with the value, leaving a bare switch Qt accepts:
                // "--log=a" has 7 characters and "--log=" 6, so 2 go and "--log" stays.
                argument.chop(argument.size() - given.size() + 1);
            } else if (i > 0 && argument == given.chopped(1)) {
                // The last use wins: a bare switch drops the value an earlier one gave.
                SwitchValues.erase(name);
            }
        }
        arguments << argument;
    }
    // Set before parsing, as Fail starts its message with it; value(0) yields an empty string when
    // argc is 0.
    Program = QFileInfo(arguments.value(0)).fileName().toStdString();
    if (!Parser->Qt.parse(arguments))
        Fail(Parser->Qt.errorText().toStdString());
    if (Parser->Qt.isSet(QStringLiteral("help"))) {
        // The desktop is not open yet, so Qt cannot know the program's name by itself.
        QString help = Parser->Qt.helpText();
        help.replace(QStringLiteral("<executable_name>"), QString::fromStdString(Program));
        std::fputs(help.toLocal8Bit().constData(), stdout);
        std::exit(0);
    }
    if (Parser->Qt.isSet(QStringLiteral("version"))) {
        std::printf("%s %s\n", Program.c_str(), GABLETON_VERSION);
        std::exit(0);
    }
    // Checked last, so help and version are answered even beside a stray argument.
    if (!Parser->Qt.positionalArguments().isEmpty())
        Fail("unexpected argument '" + Parser->Qt.positionalArguments().first().toStdString() +
             "'");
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
        // Qt saw only the bare switch, so the value comes from the map; a switch given without one
        // yields "", while nullopt means it was not given.
        return given == SwitchValues.end() ? std::string() : given->second;
    }
    return Parser->Qt.value(QString::fromStdString(name)).toStdString();
}

void TCommandLine::Fail(const std::string& message) const
{
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", Program.c_str(),
                 message.c_str(), Program.c_str());
    std::exit(2);
}
