#pragma once

// Starting the built programs from a test, as a script would.

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct TProgramResult
{
    int ExitCode = -1;
    bool Crashed = false;
    QString Output;
    QString Errors;
};

// The programs under test, as named on the test's command line: Gableton2, then Gableton1.
struct TPrograms
{
    QString Gableton2;
    QString Gableton1;
};
TPrograms ProgramsUnderTest();

// Starts the program with no display, so it must manage without one; in the test's own
// environment unless given another.
std::unique_ptr<QProcess> StartUnseen(const QString& program, const QStringList& arguments);
std::unique_ptr<QProcess> StartUnseen(const QString& program, const QStringList& arguments,
                                      QProcessEnvironment environment);
TProgramResult Finish(QProcess& process);
TProgramResult RunUnseen(const QString& program, const QStringList& arguments);

// A test run once for each program: the parameter is the program's number, 2 or 1.
class EachProgram : public testing::TestWithParam<int>
{
protected:
    QString Program() const
    {
        const TPrograms programs = ProgramsUnderTest();
        return GetParam() == 2 ? programs.Gableton2 : programs.Gableton1;
    }
    QString Name() const { return QStringLiteral("Gableton%1").arg(GetParam()); }
};

std::string ProgramTestName(const testing::TestParamInfo<int>& info);
