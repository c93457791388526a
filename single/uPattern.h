#pragma once

// Single-entry visiting: every visitable object has one Accept, every visitor one Visit,
// and the visitor finds out what it was given by testing the object's class.

class TVisitor;

class TVisited
{
public:
    virtual ~TVisited() = default;
    virtual void Accept(TVisitor& visitor) = 0;
};

class TVisitor
{
public:
    virtual ~TVisitor() = default;
    virtual void Visit(TVisited& visited) = 0;
};
