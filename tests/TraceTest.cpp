// The trace of a walk, in each program: every step in order, and where a failure stops it.

#include "trace/uTracedHouse.h"
#include "uDrawVisitor.h"
#include "uPainter.h"

#include <QImage>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TTracedWalk : testing::Test
{
    std::vector<std::string> Lines;
    TTracedHouse House{[this](const std::string& line) { Lines.push_back(line); }};
    QImage Picture = WhitePicture();
    TCanvas Canvas{Picture};

    static QImage WhitePicture()
    {
        QImage picture(601, 453, QImage::Format_RGB32);
        picture.fill(Qt::white);
        return picture;
    }
};

#ifdef SINGLE_ENTRY_VISITING
const std::vector<std::string> DrawingTrace = {
    "THouse: THouse.Accept -> TDrawVisitor.Visit, is THouse: DrawWalls",
    "TWindow[0]: THoleStopper.Accept -> TDrawVisitor.Visit, is TWindow: DrawWindow",
    "TWindow[1]: THoleStopper.Accept -> TDrawVisitor.Visit, is TWindow: DrawWindow",
    "TWindow[2]: THoleStopper.Accept -> TDrawVisitor.Visit, is TWindow: DrawWindow",
    "TWindow[3]: THoleStopper.Accept -> TDrawVisitor.Visit, is TWindow: DrawWindow",
    "TDoor[0]: THoleStopper.Accept -> TDrawVisitor.Visit, is TDoor: DrawDoor",
    "TDoor[1]: THoleStopper.Accept -> TDrawVisitor.Visit, is TDoor: DrawDoor",
};
const std::vector<std::string> RefusedPaintingTrace = {
    "THouse: THouse.Accept -> TPainter.Visit, not a THoleStopper: nothing to paint",
    "TWindow[0]: THoleStopper.Accept -> TPainter.Visit, is THoleStopper, is TWindow: Paint",
    "  the walk stops in TPainter.Visit: TPainter - I can't paint plastic things (uPainter.cpp, "
    "line ",
};
#else
const std::vector<std::string> DrawingTrace = {
    "THouse: THouse.Accept -> TDrawVisitor.VisitHouse",
    "TWindow[0]: TWindow.Accept -> TDrawVisitor.VisitWindow",
    "TWindow[1]: TWindow.Accept -> TDrawVisitor.VisitWindow",
    "TWindow[2]: TWindow.Accept -> TDrawVisitor.VisitWindow",
    "TWindow[3]: TWindow.Accept -> TDrawVisitor.VisitWindow",
    "TDoor[0]: TDoor.Accept -> TDrawVisitor.VisitDoor",
    "TDoor[1]: TDoor.Accept -> TDrawVisitor.VisitDoor",
};
const std::vector<std::string> RefusedPaintingTrace = {
    "THouse: THouse.Accept -> TPainter.VisitHouse",
    "TWindow[0]: TWindow.Accept -> TPainter.VisitWindow",
    "  the walk stops in TPainter.VisitWindow: TPainter - I can't paint plastic windows "
    "(uPainter.cpp, line ",
};
#endif

TEST_F(TTracedWalk, DrawingTellsTheSevenVisitsInOrder)
{
    DrawHouse(House, Canvas);
    EXPECT_EQ(Lines, DrawingTrace);
}

TEST_F(TTracedWalk, TracingChangesNothingTheWalkDraws)
{
    DrawHouse(House, Canvas);
    THouse plain;
    QImage plainPicture = WhitePicture();
    TCanvas plainCanvas(plainPicture);
    DrawHouse(plain, plainCanvas);
    EXPECT_TRUE(Picture == plainPicture);
}

TEST_F(TTracedWalk, ARefusedPaintingEndsAtTheFailingVisit)
{
    for (auto& window : House.WindowList)
        window->Material = TMaterial::maPlastic;
    EXPECT_THROW(PaintHouse(House, clRed), std::exception);
    ASSERT_EQ(Lines.size(), RefusedPaintingTrace.size());
    EXPECT_EQ(Lines[0], RefusedPaintingTrace[0]);
    EXPECT_EQ(Lines[1], RefusedPaintingTrace[1]);
    EXPECT_EQ(Lines[2].rfind(RefusedPaintingTrace[2], 0), 0u) << Lines[2];
    EXPECT_EQ(House.WindowList[0]->Colour, clWhite);
}

} // namespace
