#pragma once

// A visitor's fields as a watcher reads them (watch/uVisitorFields.h makes the reader).

#include <functional>
#include <string>
#include <vector>

struct TVisitorField
{
    std::string Name;
    std::string Value; // as the trace shows it: "true", "#ff0000", "3", "a TCanvas"
    bool operator==(const TVisitorField&) const = default;
};
using TVisitorFields = std::vector<TVisitorField>;

struct TFieldsReader
{
    std::function<TVisitorFields()> Read; // null when there is nothing to read
    bool Declared = false;                // false when it holds data it does not declare
    TVisitorFields operator()() const { return Read ? Read() : TVisitorFields{}; }
};
