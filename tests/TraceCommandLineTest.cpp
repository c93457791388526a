// --trace from outside: whole presses on standard error, each walk inside the press that
// started it, the boxes' questions, answers and texts where they happened; --trace=mermaid
// the same as a diagram; and without --trace, nothing.

#include "ProgramRun.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TraceOption = EachProgram;

// The house's member that walks it: Gableton3's house has no Accept.
std::string WalkOfTheHouse(int program)
{
    return program == 3 ? "Walk" : "Accept";
}

std::vector<std::string> LinesAtDepth(const QStringList& lines, int depth)
{
    const QString indent(2 * depth, QLatin1Char(' '));
    std::vector<std::string> found;
    for (const QString& line : lines)
        if (line.startsWith(indent) && !line.startsWith(indent + QLatin1Char(' ')))
            found.push_back(line.mid(indent.size()).toStdString());
    return found;
}

// The lines of the nth press, without the press itself, one level less indented.
QStringList Press(const QStringList& lines, int n)
{
    QStringList press;
    int seen = -1;
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1Char(' ')))
            ++seen;
        else if (seen == n)
            press << line.mid(2);
    }
    return press;
}

TEST_P(TraceOption, TellsEachPressWithItsWalksBoxesAndAnswersInOrder)
{
    const TProgramResult result = RunUnseen(
        Program(), {"--trace", "--session", "draw paint=cancel sell=no sell=yes paint=#3a7bd5"});
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    const QStringList lines = result.Errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(LinesAtDepth(lines, 0),
              (std::vector<std::string>{"press \"Draw House\"", "press \"Paint House\"",
                                        "press \"Sell Double Glazing\"",
                                        "press \"Sell Double Glazing\"", "press \"Paint House\""}));

    const auto walk = [this](const char* visitor, bool failed = false) {
        const std::string walk =
            "THouse." + WalkOfTheHouse(GetParam()) + "(" + visitor + "): the walk ";
        return std::vector<std::string>{walk + "begins",
                                        walk + (failed ? "ends by the failure" : "ends")};
    };
    const auto concat = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::string question =
        "Confirm: \"Do you want to replace your wooden bits with plastic?\"";
    EXPECT_EQ(LinesAtDepth(Press(lines, 0), 0), walk("TDrawVisitor"));
    EXPECT_EQ(LinesAtDepth(Press(lines, 1), 0),
              std::vector<std::string>{"colour dialog: cancelled"});
    EXPECT_EQ(
        LinesAtDepth(Press(lines, 2), 0),
        concat({walk("TDoubleGlazingSalesman"), {question, "answer: No"}, walk("TDrawVisitor")}));
    EXPECT_EQ(LinesAtDepth(Press(lines, 3), 0), concat({walk("TDoubleGlazingSalesman"),
                                                        {question, "answer: Yes"},
                                                        walk("TDoubleGlazingInstaller"),
                                                        walk("TDrawVisitor")}));
    // The error box tells what the session saw in it.
    const QString shown =
        result.Output.trimmed().remove(QRegularExpression(QStringLiteral("^error: ")));
    EXPECT_EQ(LinesAtDepth(Press(lines, 4), 0),
              concat({{"colour dialog: #3a7bd5 chosen"},
                      walk("TPainter", true),
                      {"error box: \"" + shown.toStdString() + "\""}}));
    // Each walk that ends by itself tells its visitor's fields, then visits the house and
    // its six windows and doors.
    EXPECT_EQ(LinesAtDepth(Press(Press(lines, 0), 0), 0).size(), 8u);
    EXPECT_EQ(LinesAtDepth(Press(Press(lines, 0), 0), 0).front(),
              "TDrawVisitor: Canvas = a TCanvas");
    // The painter sets out with its colour, visits the house and stops at window 0.
    const std::vector<std::string> painting = LinesAtDepth(Press(Press(lines, 4), 1), 0);
    ASSERT_EQ(painting.size(), 3u);
    EXPECT_EQ(painting.front(), "TPainter: Colour = #3a7bd5, HasColour = true");
}

// The steps of a session that press every button of the window, as the program lists its
// steps (from its table of buttons): each once, a colour chosen, a question answered both
// ways, and Close last. The Walk window's steps are not the window's buttons.
QString EveryButtonsSession(const QString& program)
{
    const TProgramResult refused = RunUnseen(program, {"--session", "?"});
    const QString listed = QStringLiteral("the steps are ");
    const qsizetype at = refused.Errors.indexOf(listed);
    if (refused.ExitCode != 2 || at < 0)
        return {};
    QStringList steps = refused.Errors.mid(at + listed.size())
                            .section(QLatin1Char('\n'), 0, 0)
                            .replace(QStringLiteral(" and "), QStringLiteral(", "))
                            .split(QStringLiteral(", "));
    steps.removeIf([](const QString& step) {
        return step.endsWith(QStringLiteral("=cancel")) ||
               QStringList{"step", "finish", "finish-press"}.contains(step);
    });
    steps.replaceInStrings(QStringLiteral("=#RRGGBB"), QStringLiteral("=#3a7bd5"));
    if (steps.removeAll(QStringLiteral("close")) > 0)
        steps << QStringLiteral("close");
    return steps.join(QLatin1Char(' '));
}

// Every walk a button of the window starts: its visitor's fields are declared, so the trace
// tells them as it sets out. A visitor added to the programs, with a button of its own, that
// holds data it does not declare is told as "fields not declared" and fails here; so does
// one told as if it held nothing.
TEST_P(TraceOption, EveryVisitorOfTheWindowsButtonsDeclaresItsFields)
{
    const QString session = EveryButtonsSession(Program());
    ASSERT_TRUE(session.contains(QStringLiteral("draw")) && session.endsWith(QStringLiteral("close")))
        << "the program's steps, as it lists them: " << session.toStdString();
    SCOPED_TRACE("--session \"" + session.toStdString() + "\"");
    const TProgramResult result = RunUnseen(Program(), {"--trace", "--session", session});
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    const QStringList lines = result.Errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QRegularExpression begins(QStringLiteral(R"(^ *THouse\.\w+\((\w+)\): the walk begins$)"));
    QStringList walked;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QRegularExpressionMatch walk = begins.match(lines[i]);
        if (!walk.hasMatch())
            continue;
        const QString visitor = walk.captured(1);
        walked << visitor;
        const QString next = lines[i + 1].trimmed();
        EXPECT_FALSE(next.endsWith(QStringLiteral("fields not declared"))) << next.toStdString();
        // The installer holds nothing, so has nothing to tell.
        if (visitor != QStringLiteral("TDoubleGlazingInstaller")) {
            EXPECT_TRUE(next.startsWith(visitor + QStringLiteral(": ")) && next.contains(" = "))
                << visitor.toStdString() << " sets out without its fields: " << next.toStdString();
        }
    }
    // Each of the window's visitors walked, the salesman's question answered Yes once.
    for (const char* visitor : {"TDrawVisitor", "TPainter", "TDoubleGlazingSalesman",
                                "TDoubleGlazingInstaller"})
        EXPECT_TRUE(walked.contains(QLatin1String(visitor))) << visitor << " never walked";
    EXPECT_FALSE(result.Errors.contains(QStringLiteral("not declared")));
    EXPECT_TRUE(result.Errors.contains(
        QStringLiteral("TDoubleGlazingSalesman.FoundWood: false -> true")));
}

TEST_P(TraceOption, MermaidTellsTheSameAsASequenceDiagram)
{
    const TProgramResult result =
        RunUnseen(Program(), {"--trace=mermaid", "--session", "draw paint=#3a7bd5"});
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    const QStringList lines = result.Errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("sequenceDiagram"));
    EXPECT_EQ(
        lines.mid(1, 9),
        (QStringList{"    participant TfrmMain", "    participant THouse",
                     "    participant TWindow0 as TWindow[0]",
                     "    participant TWindow1 as TWindow[1]",
                     "    participant TWindow2 as TWindow[2]",
                     "    participant TWindow3 as TWindow[3]", "    participant TDoor0 as TDoor[0]",
                     "    participant TDoor1 as TDoor[1]", "    participant TDrawVisitor"}));
    // Only the statements the diagram is made of, and no '#' or ';' but in entity codes,
    // which would end a Mermaid message early.
    const QRegularExpression statement(QStringLiteral(
        R"(^    (participant \w+( as \S+)?|(de)?activate \w+|Note over \w+: .+|\w+(->>\+?|-->>|--x)\w+: .+)$)"));
    const QRegularExpression stray(QStringLiteral(R"(#(?!\d+;|quot;)|(?<!#\d\d);)"));
    int visits = 0;
    for (const QString& line : lines.mid(1)) {
        EXPECT_TRUE(statement.match(line).hasMatch()) << line.toStdString();
        EXPECT_FALSE(stray.match(line).hasMatch()) << line.toStdString();
        visits += line.contains(QStringLiteral("->>+TDrawVisitor: ")) ? 1 : 0;
    }
    EXPECT_EQ(visits, 14); // two drawing walks, seven visits each
    EXPECT_TRUE(lines.contains(QString::fromStdString(
        "    TfrmMain->>+THouse: " + WalkOfTheHouse(GetParam()) + "(TPainter)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    Note over TfrmMain: press Paint House<br/>"
                                              "colour dialog: #35;3a7bd5 chosen")));
}

// How a diagram tells a walk that did not run to its end: lines that follow one another.
struct TDiagramEnding
{
    const char* Name;
    QStringList Arguments;
    QStringList Lines; // regular expressions, each for a whole line
};

const TDiagramEnding DiagramEndings[] = {
    {"refused painting",
     {"--session", "sell=yes paint=#ff0000"},
     {R"(    Note over TPainter: .*<br/>failure: TPainter - I can't paint plastic (windows|things) \(uPainter\.cpp, line \d+\))",
      "    deactivate TPainter", "    THouse--xTfrmMain: the walk ends by the failure",
      "    deactivate THouse",
      R"(    Note over TfrmMain: error box: TPainter - I can't paint plastic (windows|things) .*)"}},
    // The session ends while the walk waits before window 0's visit.
    {"abandoned walk",
     {"--step", "--session", "draw step"},
     {R"(    TWindow0->>\+TDrawVisitor: .*)", "    THouse--xTfrmMain: the walk is abandoned",
      "    deactivate THouse"}},
};

TEST_P(TraceOption, MermaidTellsAWalkThatStoppedShortByHowItStopped)
{
    for (const TDiagramEnding& ending : DiagramEndings) {
        SCOPED_TRACE(ending.Name);
        const TProgramResult result =
            RunUnseen(Program(), QStringList{"--trace=mermaid"} + ending.Arguments);
        ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
        const QStringList lines = result.Errors.split(QLatin1Char('\n'));
        const auto followsAt = [&](qsizetype at) {
            for (qsizetype i = 0; i < ending.Lines.size(); ++i) {
                const QRegularExpression line(QRegularExpression::anchoredPattern(ending.Lines[i]));
                if (at + i >= lines.size() || !line.match(lines[at + i]).hasMatch())
                    return false;
            }
            return true;
        };
        bool found = false;
        for (qsizetype at = 0; at < lines.size() && !found; ++at)
            found = followsAt(at);
        EXPECT_TRUE(found) << result.Errors.toStdString();
    }
}

// The salesman asks only once his walk has found wood: the last press, on a house all of
// plastic, has no question, and its walk comes before any question of its press.
TEST_P(TraceOption, TheSalesmanAsksAfterHisWalkAndOnlyWhenItFoundWood)
{
    const TProgramResult result =
        RunUnseen(Program(), {"--trace", "--session", "sell=no sell=yes sell=yes"});
    ASSERT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
    const QStringList lines = result.Errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const std::string walkEnds =
        "THouse." + WalkOfTheHouse(GetParam()) + "(TDoubleGlazingSalesman): the walk ends";
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE(press);
        const std::vector<std::string> told = LinesAtDepth(Press(lines, press), 0);
        const auto asked = std::find_if(told.begin(), told.end(), [](const std::string& line) {
            return line.starts_with("Confirm: ");
        });
        EXPECT_EQ(asked != told.end(), press < 2) << result.Errors.toStdString();
        const auto walked = std::find(told.begin(), told.end(), walkEnds);
        EXPECT_TRUE(walked < asked) << result.Errors.toStdString();
    }
}

TEST_P(TraceOption, AnUnknownFormIsRefusedBeforeAnythingRuns)
{
    const TProgramResult result = RunUnseen(Program(), {"--trace=graph", "--session", "draw"});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_TRUE(result.Errors.contains(QStringLiteral("unknown trace form 'graph'")))
        << result.Errors.toStdString();
    EXPECT_FALSE(result.Errors.contains(QStringLiteral("press")));
}

TEST_P(TraceOption, WithoutItNothingIsTold)
{
    const TProgramResult result = RunUnseen(Program(), {"--session", "draw sell=yes draw"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_TRUE(result.Errors.isEmpty()) << result.Errors.toStdString();
    EXPECT_TRUE(result.Output.isEmpty()) << result.Output.toStdString();
}

// Whether the process holds the signal back for its event loop to take, as the program does
// once it has started; sent before, it would end it at once.
bool HoldsBack(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigBlk:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1) & 1) != 0;
    return false;
}

TEST_P(TraceOption, ASignalEndsTheProgramAsCloseDoesAndTheDiagramIsWrittenWhole)
{
    const TProgramResult none = RunUnseen(Program(), {"--trace=mermaid", "--session", ""});
    ASSERT_EQ(none.ExitCode, 0) << none.Errors.toStdString();
    ASSERT_TRUE(none.Errors.startsWith(QStringLiteral("sequenceDiagram\n")));
    const struct
    {
        int Signal;
        int ExitCode;
        int Ignored = 0; // ignored from the start, as nohup starts a program; sent first
    } endings[] = {{SIGTERM, 143}, {SIGINT, 130}, {SIGHUP, 129}, {SIGTERM, 143, SIGHUP}};
    for (const auto& sent : endings) {
        SCOPED_TRACE(std::to_string(sent.Signal) + ", ignoring " + std::to_string(sent.Ignored));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setChildProcessModifier([ignored = sent.Ignored] {
            if (ignored != 0)
                std::signal(ignored, SIG_IGN);
        });
        process.start(Program(), {"--trace=mermaid"});
        ASSERT_TRUE(process.waitForStarted());
        const auto pid = static_cast<pid_t>(process.processId());
        for (int tries = 0; tries < 500 && !HoldsBack(pid, sent.Signal); ++tries)
            QThread::msleep(20);
        ASSERT_TRUE(HoldsBack(pid, sent.Signal));
        if (sent.Ignored != 0) {
            ::kill(pid, sent.Ignored);
            EXPECT_FALSE(process.waitForFinished(500)) << "ended by a signal it was to ignore";
        }
        ::kill(pid, sent.Signal);
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "killed by the signal";
        EXPECT_EQ(process.exitCode(), sent.ExitCode);
        // Ended with no press, the diagram is that of a session of none.
        EXPECT_EQ(QString::fromLocal8Bit(process.readAllStandardError()).toStdString(),
                  none.Errors.toStdString());
    }
}

std::size_t Count(const std::string& text, const std::string& words)
{
    std::size_t count = 0;
    for (auto at = text.find(words); at != std::string::npos; at = text.find(words, at + 1))
        ++count;
    return count;
}

// The program unseen, its trace on standard error going into a pipe that the test reads only
// when it says: until then the pipe fills, and the program waits to write there.
class TSlowlyRead
{
public:
    TSlowlyRead(const QString& program, const QStringList& arguments)
    {
        int ends[2] = {-1, -1};
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return;
        Read = ends[0];
        std::vector<std::string> words = {program.toStdString()};
        for (const QString& argument : arguments)
            words.push_back(argument.toStdString());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> settings = {"QT_QPA_PLATFORM=offscreen"};
        for (char** setting = environ; *setting != nullptr; ++setting)
            if (const std::string_view name(*setting); !name.starts_with("DISPLAY=") &&
                                                       !name.starts_with("WAYLAND_DISPLAY=") &&
                                                       !name.starts_with("QT_QPA_PLATFORM="))
                settings.emplace_back(name);
        std::vector<char*> envp;
        for (std::string& setting : settings)
            envp.push_back(setting.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&Pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
    }
    ~TSlowlyRead()
    {
        if (Pid > 0) {
            ::kill(Pid, SIGKILL);
            ::waitpid(Pid, nullptr, 0);
        }
        if (Read >= 0)
            ::close(Read);
    }
    TSlowlyRead(const TSlowlyRead&) = delete;
    TSlowlyRead& operator=(const TSlowlyRead&) = delete;

    bool Started() const { return Pid > 0; }
    void Send(int signal) const { ::kill(Pid, signal); }

    // Waits up to ten seconds for the pipe to fill: more than half full, and no more written
    // to it for a tenth of a second.
    bool WaitFull() const
    {
        int before = -1;
        for (int tries = 0; tries < 100; ++tries) {
            int queued = 0;
            if (::ioctl(Read, FIONREAD, &queued) != 0)
                return false;
            if (queued == before && queued > ::fcntl(Read, F_GETPIPE_SZ) / 2)
                return true;
            before = queued;
            QThread::msleep(100);
        }
        return false;
    }
    // Reads what the program writes until the text holds the words that many times, or it
    // ends.
    bool ReadUntil(const std::string& words, std::size_t times)
    {
        while (Count(Text, words) < times)
            if (!ReadSome())
                return false;
        return true;
    }
    // Reads all the program writes, then its wait status; nothing when it has not ended in
    // twenty seconds.
    std::optional<int> ReadToEnd()
    {
        for (int tries = 0; tries < 2000 && ReadSome(); ++tries) {
        }
        return Ended(1000);
    }
    // Its wait status once it has ended, reading nothing, or nothing after that long.
    std::optional<int> Ended(int milliseconds)
    {
        for (int waited = 0; waited <= milliseconds; waited += 10) {
            int status = 0;
            if (::waitpid(Pid, &status, WNOHANG) == Pid) {
                Pid = -1;
                return status;
            }
            QThread::msleep(10);
        }
        return std::nullopt;
    }

    std::string Text;

private:
    // False at the end of what it writes, or after ten seconds without a word.
    bool ReadSome()
    {
        pollfd wait = {Read, POLLIN, 0};
        if (::poll(&wait, 1, 10000) <= 0)
            return false;
        char buffer[65536];
        const ssize_t got = ::read(Read, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        Text.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    pid_t Pid = -1;
    int Read = -1;
};

QString Draws(int count)
{
    QStringList steps;
    for (int i = 0; i < count; ++i)
        steps << QStringLiteral("draw");
    return steps.join(QLatin1Char(' '));
}

// A session whose steps open no box runs no event loop between them, and a long one is ended
// by a signal at its next step all the same: read as it is written, or while the program
// waits for a reader that pauses.
TEST_P(TraceOption, ASignalEndsALongSessionAtItsNextStepAlsoWhileTheTraceWaitsForItsReader)
{
    const int steps = 20000;
    const QStringList session = {"--trace", "--session", Draws(steps)};
    for (const auto& [signal, exitCode] : {std::pair{SIGTERM, 143}, {SIGINT, 130}, {SIGHUP, 129}})
        for (const bool pause : {false, true}) {
            SCOPED_TRACE("signal " + std::to_string(signal) + (pause ? ", full pipe" : ""));
            TSlowlyRead run(Program(), session);
            ASSERT_TRUE(run.Started());
            if (pause)
                ASSERT_TRUE(run.WaitFull());
            else
                ASSERT_TRUE(run.ReadUntil("press \"", 10)) << run.Text;
            run.Send(signal);
            if (pause)
                QThread::msleep(200);
            const std::optional<int> status = run.ReadToEnd();
            ASSERT_TRUE(status.has_value()) << "still running";
            ASSERT_TRUE(WIFEXITED(*status)) << "killed by signal " << WTERMSIG(*status);
            EXPECT_EQ(WEXITSTATUS(*status), exitCode);
            EXPECT_LT(Count(run.Text, "press \"Draw House\""), 1000u);
            // The press under way ended whole, as under Close.
            EXPECT_TRUE(run.Text.ends_with("the walk ends\n")) << run.Text.substr(
                run.Text.size() - std::min<std::size_t>(run.Text.size(), 200));
        }
}

// Once a signal has come, the program still writes its trace whole, as it ends under Close;
// a second signal ends it at once, as a person who sends one wants when nobody reads.
TEST_P(TraceOption, ASecondSignalEndsAtOnceAProgramWaitingForItsReader)
{
    TSlowlyRead run(Program(), {"--trace", "--session", Draws(20000)});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitFull());
    run.Send(SIGTERM);
    QThread::msleep(200);
    run.Send(SIGTERM);
    EXPECT_TRUE(run.Ended(5000).has_value()) << "still running after a second signal";
}

INSTANTIATE_TEST_SUITE_P(Programs, TraceOption, testing::Values(2, 1, 3), ProgramTestName);

} // namespace
