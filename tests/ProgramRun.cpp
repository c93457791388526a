/*
 * Runs a built program without a display and gathers its exit code, output and errors for a test
 * to check. Starting and finishing are separate steps, so a test can act on the running process in
 * between; RunUnseen joins the two. The caller owns the process and must keep it alive until
 * Finish has returned.
 */
#include "ProgramRun.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

TPrograms ProgramsUnderTest()
{
    const QStringList arguments = QCoreApplication::arguments();
    return {arguments.value(1), arguments.value(2), arguments.value(3)};
}

std::unique_ptr<QProcess> StartUnseen(const QString& program, const QStringList& arguments)
{
    return StartUnseen(program, arguments, QProcessEnvironment::systemEnvironment());
}

std::unique_ptr<QProcess> StartUnseen(const QString& program, const QStringList& arguments,
                                      QProcessEnvironment environment)
{
    auto process = std::make_unique<QProcess>();
    // Removed from the copy last, so even an environment the caller supplies cannot bring a
    // display back.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process->setProcessEnvironment(environment);
    process->start(program, arguments);
    return process;
}

TProgramResult Finish(QProcess& process)
{
    TProgramResult result;
    // After 60 seconds the program is killed and counted as crashed, so a hang becomes a failed
    // result. The second wait lets the process end before its status and output are read.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        result.Crashed = true;
    }
    result.Crashed = result.Crashed || process.exitStatus() != QProcess::NormalExit;
    result.ExitCode = process.exitCode();
    result.Output = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.Errors = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

TProgramResult RunUnseen(const QString& program, const QStringList& arguments)
{
    const auto process = StartUnseen(program, arguments);
    return Finish(*process);
}

std::string ProgramTestName(const testing::TestParamInfo<int>& info)
{
    return "Gableton" + std::to_string(info.param);
}
