/*
 * Describes a house in English sentences, for use where the picture itself cannot be seen.
 * PictureWords has KindsOnShow group the windows and doors by the list that holds them, then goes
 * through the groups once, collecting their counts and, through ElementsWords, a sentence on each
 * element's place, material and frame colour. ColourWords puts a colour into words by its nearest
 * neighbour in a fixed table. Nothing is kept between calls. The red walls and aqua glass are
 * fixed words, not read from the house, so they must be changed by hand if the drawing changes.
 */
#include "uPictureWords.h"

#include "house/uParts.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

struct TNamedColour
{
    std::string_view Name;
    TColor Colour;
};

// The classic desktop's sixteen colours and a few everyday ones.
constexpr std::array NamedColours{
    TNamedColour{"black", RGB(0, 0, 0)},      TNamedColour{"white", RGB(255, 255, 255)},
    TNamedColour{"red", RGB(255, 0, 0)},      TNamedColour{"bright green", RGB(0, 255, 0)},
    TNamedColour{"blue", RGB(0, 0, 255)},     TNamedColour{"yellow", RGB(255, 255, 0)},
    TNamedColour{"aqua", RGB(0, 255, 255)},   TNamedColour{"fuchsia", RGB(255, 0, 255)},
    TNamedColour{"maroon", RGB(128, 0, 0)},   TNamedColour{"green", RGB(0, 128, 0)},
    TNamedColour{"navy", RGB(0, 0, 128)},     TNamedColour{"olive", RGB(128, 128, 0)},
    TNamedColour{"teal", RGB(0, 128, 128)},   TNamedColour{"purple", RGB(128, 0, 128)},
    TNamedColour{"grey", RGB(128, 128, 128)}, TNamedColour{"silver", RGB(192, 192, 192)},
    TNamedColour{"orange", RGB(255, 128, 0)}, TNamedColour{"brown", RGB(150, 75, 0)},
    TNamedColour{"pink", RGB(255, 192, 203)}, TNamedColour{"dark grey", RGB(64, 64, 64)},
};

// Red is the lowest byte, so shift 0 gives red, 8 green and 16 blue: for RGB(255, 128, 0), shift 8
// gives 128.
int Channel(TColor colour, int shift)
{
    return static_cast<int>(colour >> shift & 0xFF);
}

// The squared distance; no root is taken because results are merely compared with each other. The
// largest, black to white, is 3 * 255 * 255 = 195075, well within an int.
int Distance(TColor a, TColor b)
{
    int sum = 0;
    for (const int shift : {0, 8, 16}) {
        const int d = Channel(a, shift) - Channel(b, shift);
        sum += d * d;
    }
    return sum;
}

// Words up to ten, digits from 11 on.
std::string CountWords(std::size_t count)
{
    constexpr std::array<std::string_view, 11> words{
        "no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    return count < words.size() ? std::string(words[count]) : std::to_string(count);
}

// Adds a plain "s" for any count but one, zero included, so a noun with an irregular plural would
// come out wrong.
std::string Plural(std::size_t count, std::string_view noun)
{
    return CountWords(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

// Where an element stands among those of its kind: of two rows or columns, the first and
// the last; of three, a middle one too; of more, no word helps.
std::string Place(int value, std::vector<int> all, std::string_view first, std::string_view last)
{
    // Works on a copy, so the caller's order is kept. Duplicates go because elements in one row
    // share a value: tops of 10, 10, 40, 40 become 10, 40, which is two rows, and 40 is the last.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    if (all.size() < 2 || all.size() > 3)
        return "";
    if (value == all.front())
        return std::string(first);
    if (value == all.back())
        return std::string(last);
    return "middle";
}

// The elements of one of the house's lists: "window" for the WindowList.
struct TKindOnShow
{
    std::string Noun;
    // Points into the house, which must outlive this.
    std::vector<const THoleStopper*> Elements;
};

// Starts a new group whenever the list's name changes, so it relies on ForEachPart visiting the
// elements of one list in a row; interleaved lists would give several groups of the same kind.
std::vector<TKindOnShow> KindsOnShow(const THouse& house)
{
    std::vector<TKindOnShow> kinds;
    std::string_view list;
    ForEachPart(house, [&](const auto& part, const TPartPlace& place) {
        using TPart = std::remove_cvref_t<decltype(part)>;
        // The lambda is compiled for each type of part, and a part that is no THoleStopper could
        // not be stored in Elements.
        if constexpr (std::is_base_of_v<THoleStopper, TPart>) {
            if (place.List.empty()) // held by another part, which stands for it
                return;
            if (kinds.empty() || place.List != list) {
                // A view, not a copy: the name must stay alive until the next part is compared
                // with it.
                list = place.List;
                // "WindowList" is cut before "List" to "Window", and its first letter, taken to be
                // a capital, is lowered to give "window".
                std::string noun(list.substr(0, list.rfind("List")));
                noun[0] = static_cast<char>(noun[0] - 'A' + 'a');
                kinds.push_back({std::move(noun), {}});
            }
            kinds.back().Elements.push_back(&part);
        }
    });
    return kinds;
}

std::string ElementsWords(const TKindOnShow& kind)
{
    // All positions are gathered first, because Place can name one only by comparing it with the
    // rest.
    std::vector<int> tops, lefts;
    for (const THoleStopper* element : kind.Elements) {
        tops.push_back(element->Top);
        lefts.push_back(element->Left);
    }
    std::string text;
    for (std::size_t i = 0; i < kind.Elements.size(); ++i) {
        const THoleStopper& element = *kind.Elements[i];
        std::string place = Place(element.Top, tops, "top", "bottom");
        const std::string column = Place(element.Left, lefts, "left", "right");
        if (!column.empty())
            place += (place.empty() ? "" : " ") + column;
        // The place if there is one, as in "top left window"; the bare noun for a single element;
        // else a number from 1, as in "window 3" when five stand in one row.
        std::string name = !place.empty()              ? place + " " + kind.Noun
                           : kind.Elements.size() == 1 ? kind.Noun
                                                       : kind.Noun + " " + std::to_string(i + 1);
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        text += " " + name + ": " + (element.Material == TMaterial::maWood ? "wood" : "plastic") +
                ", " + ColourWords(element.Colour) + " frame.";
    }
    return text;
}

} // namespace

std::string NothingDrawnWords()
{
    return "Nothing drawn yet.";
}

std::string PictureWords(const THouse& house)
{
    const std::vector<TKindOnShow> kinds = KindsOnShow(house);
    std::string counts, elements;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Three kinds would read "a, b and c"; two are joined by "and" alone.
        counts += (i == 0                  ? ""
                   : i + 1 == kinds.size() ? " and "
                                           : ", ") +
                  Plural(kinds[i].Elements.size(), kinds[i].Noun);
        elements += ElementsWords(kinds[i]);
    }
    return "A house with red walls, " + counts +
           ", each with aqua glass and labelled with its material." + elements;
}

std::string ColourWords(TColor colour)
{
    // Drops the top byte, which RGB leaves at zero in the table, so that the equality test below
    // compares just the three channels.
    colour &= 0xFFFFFF;
    // On a tie the earlier table entry wins, so the table's order matters. The table is not empty,
    // so there is a nearest one.
    const auto nearest = std::min_element(
        NamedColours.begin(), NamedColours.end(), [&](const auto& a, const auto& b) {
            return Distance(a.Colour, colour) < Distance(b.Colour, colour);
        });
    if (nearest->Colour == colour)
        return std::string(nearest->Name);
    // Room for "#", six digits and the closing null. RGB(250, 0, 0) is 25 away from red and gives
    // "close to red (#FA0000)".
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", Channel(colour, 0), Channel(colour, 8),
                  Channel(colour, 16));
    return "close to " + std::string(nearest->Name) + " (" + hex + ")";
}
