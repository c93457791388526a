#pragma once

// Qt's text in a failing test's message as text, quoted and escaped as GoogleTest shows a
// std::string: it would print a QString as the bytes of each QChar, a QStringList as lists
// of those.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << testing::PrintToString(text.toStdString());
}

inline void PrintTo(QChar character, std::ostream* out)
{
    PrintTo(QString(character), out);
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << testing::PrintToString(bytes.toStdString());
}
