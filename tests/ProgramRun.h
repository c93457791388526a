#pragma once

// Starting the built programs from a test, as a script would.

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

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

// Starts the program with no display, so it must manage without one.
std::unique_ptr<QProcess> StartUnseen(const QString& program, const QStringList& arguments);
TProgramResult Finish(QProcess& process);
TProgramResult RunUnseen(const QString& program, const QStringList& arguments);
