#pragma once

// Typed visiting: one visit operation for each kind of element, and each kind's Accept
// calls its own.

class THouse;
class TWindow;
class TDoor;

class THouseVisitor
{
public:
    virtual ~THouseVisitor() = default;
    virtual void VisitHouse(THouse& house) = 0;
    virtual void VisitWindow(TWindow& window) = 0;
    virtual void VisitDoor(TDoor& door) = 0;
};
