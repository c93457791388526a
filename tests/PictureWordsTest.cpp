// The drawing area in words: what a screen reader reads of each picture.

#include "house/uHouse.h"
#include "window/uPictureWords.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compares the whole text, so the counts, the order of windows before doors, and the punctuation
// are all pinned along with the default colours.
TEST(PictureWords, AFreshHouseNamesTheWallsAndEachWindowAndDoorWhereItStands)
{
    const THouse house;
    EXPECT_EQ(PictureWords(house),
              "A house with red walls, four windows and two doors, each with aqua glass and "
              "labelled with its material. Top left window: wood, white frame. Top right window: "
              "wood, white frame. Bottom left window: wood, white frame. Bottom right window: "
              "wood, white frame. Left door: wood, black frame. Right door: wood, black frame.");
}

TEST(PictureWords, FollowTheMaterialAndColourOfEachElement)
{
    THouse house;
    // Index 1 is the window described as top right. Its neighbour at index 0 must keep its own
    // words, which shows that each element is read separately.
    house.WindowList[1]->Material = TMaterial::maPlastic;
    house.WindowList[1]->Colour = RGB(255, 128, 0);
    house.DoorList[0]->Colour = RGB(0x10, 0x20, 0x90);
    const std::string words = PictureWords(house);
    EXPECT_NE(words.find("Top right window: plastic, orange frame."), std::string::npos) << words;
    EXPECT_NE(words.find("Top left window: wood, white frame."), std::string::npos) << words;
    EXPECT_NE(words.find("Left door: wood, close to navy (#102090) frame."), std::string::npos)
        << words;
}

// Of three rows or three columns, the one between is the middle one.
TEST(PictureWords, ElementsInThreeRowsOrColumnsHaveAMiddleOne)
{
    THouse house;
    // Tops of 10, 100 and 200 make three rows, and lefts of 10, 100 and 200 make three columns.
    // The window at {200, 100} is therefore bottom middle, and the one at {100, 200} middle right.
    // The words follow list order, not position.
    const int places[4][2] = {{10, 10}, {100, 10}, {200, 100}, {100, 200}}; // top, left
    for (std::size_t i = 0; i < house.WindowList.size(); ++i) {
        house.WindowList[i]->Top = places[i][0];
        house.WindowList[i]->Left = places[i][1];
    }
    EXPECT_NE(PictureWords(house).find(
                  "Top left window: wood, white frame. Middle left window: wood, white frame. "
                  "Bottom middle window: wood, white frame. Middle right window: wood, white "
                  "frame. Left door:"),
              std::string::npos)
        << PictureWords(house);
}

// Where words for a place would mislead, the elements are numbered instead.
TEST(PictureWords, ElementsInMoreThanThreeColumnsAreNumbered)
{
    THouse house;
    for (std::size_t i = 0; i < house.WindowList.size(); ++i) {
        house.WindowList[i]->Top = 10;
        // The lefts become 0, 110, 220 and 330 in a single row: four columns, one more than left,
        // middle and right can name.
        house.WindowList[i]->Left = static_cast<int>(i) * 110;
    }
    const std::string words = PictureWords(house);
    EXPECT_NE(words.find("Window 1: wood"), std::string::npos) << words;
    EXPECT_NE(words.find("Window 4: wood"), std::string::npos) << words;
    // Numbers must replace the place words, not stand beside them.
    EXPECT_EQ(words.find("Top left window"), std::string::npos) << words;
}

TEST(PictureWords, NothingDrawnIsSaidSo)
{
    EXPECT_EQ(NothingDrawnWords(), "Nothing drawn yet.");
}

TEST(ColourWords, NamesAColourExactlyOrTheNearestNameAndTheValue)
{
    struct TCase
    {
        TColor Colour;
        const char* Words;
    };
    // Exact matches give the bare name; anything else gives the nearest name with its value
    // written red first. So 0x00FE0000, whose highest byte is blue, reads as #0000FE.
    const TCase cases[] = {
        {clWhite, "white"},
        {clBlack, "black"},
        {clRed, "red"},
        {clAqua, "aqua"},
        {RGB(255, 128, 0), "orange"},
        {RGB(192, 192, 192), "silver"},
        {RGB(250, 250, 250), "close to white (#FAFAFA)"},
        {RGB(0x10, 0x20, 0x90), "close to navy (#102090)"},
        // The byte order of a colour: red is the lowest.
        {0x000000FE, "close to red (#FE0000)"},
        {0x00FE0000, "close to blue (#0000FE)"},
    };
    // On failure the colour is printed as the raw number in hex, so its bytes read blue, green,
    // red, the reverse of the words.
    for (const TCase& test : cases)
        EXPECT_EQ(ColourWords(test.Colour), test.Words) << std::hex << test.Colour;
}

} // namespace
