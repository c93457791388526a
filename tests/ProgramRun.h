#pragma once

// Starting the built programs from a test, as a script would.

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "QtPrinting.h"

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

// The programs under test, as named on the test's command line: Gableton2, Gableton1, then
// Gableton3.
struct TPrograms
{
    QString Gableton2;
    QString Gableton1;
    QString Gableton3;

    // By the program's number, 2, 1 or 3; none for another number.
    QString Numbered(int number) const
    {
        switch (number) {
        case 2:
            return Gableton2;
        case 1:
            return Gableton1;
        case 3:
            return Gableton3;
        default:
            return {};
        }
    }
};
TPrograms ProgramsUnderTest();

// Starts the program with no display, so it must manage without one; in the test's own
// environment unless given another.
std::unique_ptr<QProcess> StartUnseen(const QString& program, const QStringList& arguments);
std::unique_ptr<QProcess> StartUnseen(const QString& program, const QStringList& arguments,
                                      QProcessEnvironment environment);
TProgramResult Finish(QProcess& process);
TProgramResult RunUnseen(const QString& program, const QStringList& arguments);

// A test run once for each program: the parameter is the program's number, 2, 1 or 3.
class EachProgram : public testing::TestWithParam<int>
{
protected:
    QString Program() const { return ProgramsUnderTest().Numbered(GetParam()); }
    QString Name() const { return QStringLiteral("Gableton%1").arg(GetParam()); }
};

std::string ProgramTestName(const testing::TestParamInfo<int>& info);
