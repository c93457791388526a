// Writes the glyphs of the programs' picture font as Qt draws them, for the web backend's
// canvas: each printable ASCII character's pixels and advance, and the kerning between two,
// so that a label drawn on the page is the label the desktop draws, pixel for pixel. Run at
// build time; checks that every pair of characters drawn from the atlas is what Qt draws.

#include "platform/Graphics.h"
#include "platform/qt/QtBridge.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr char First = ' ';
constexpr char Last = '~';
constexpr int Margin = 8; // room around a glyph for its bearings

struct TGlyph
{
    int Advance = 0;
    std::vector<std::pair<int, int>> Dots; // from the pen's position on the baseline
};

QImage Drawn(const QFont& font, const QFontMetrics& metrics, const QString& text)
{
    QImage image(metrics.horizontalAdvance(text) + 2 * Margin, metrics.height() + 2 * Margin,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(Margin, Margin + metrics.ascent(), text);
    return image;
}

std::vector<std::pair<int, int>> DotsOf(const QImage& image, int ascent)
{
    std::vector<std::pair<int, int>> dots;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == qRgb(0, 0, 0))
                dots.emplace_back(x - Margin, y - Margin - ascent);
            else if (pixel != qRgb(255, 255, 255))
                throw std::runtime_error("the font is drawn smoothed; the atlas holds crisp glyphs");
        }
    return dots;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: MakeGlyphAtlas OUTPUT.inc\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QFont font = ToQFont(TFont{});
    const QFontMetrics metrics(font);

    std::vector<TGlyph> glyphs;
    for (char c = First; c <= Last; ++c) {
        const QString text(QChar::fromLatin1(c));
        glyphs.push_back({metrics.horizontalAdvance(text),
                          DotsOf(Drawn(font, metrics, text), metrics.ascent())});
    }
    // Kerning: what a pair's advance differs by from its two advances.
    std::vector<std::tuple<char, char, int>> kerning;
    for (char a = First; a <= Last; ++a)
        for (char b = First; b <= Last; ++b) {
            const QString pair = QString(QChar::fromLatin1(a)) + QChar::fromLatin1(b);
            const int kern = metrics.horizontalAdvance(pair) - glyphs[a - First].Advance -
                             glyphs[b - First].Advance;
            if (kern != 0)
                kerning.emplace_back(a, b, kern);
            // The pair from the atlas must be the pair as Qt draws it.
            std::vector<std::pair<int, int>> composed = glyphs[a - First].Dots;
            for (auto [x, y] : glyphs[b - First].Dots)
                composed.emplace_back(x + glyphs[a - First].Advance + kern, y);
            std::sort(composed.begin(), composed.end(), [](auto p, auto q) {
                return std::pair(p.second, p.first) < std::pair(q.second, q.first);
            });
            composed.erase(std::unique(composed.begin(), composed.end()), composed.end());
            if (composed != DotsOf(Drawn(font, metrics, pair), metrics.ascent())) {
                std::cerr << "MakeGlyphAtlas: \"" << a << b
                          << "\" drawn from the atlas differs from Qt's\n";
                return 1;
            }
        }

    std::ofstream out(argv[1]);
    out << "// Made by MakeGlyphAtlas from " << font.family().toStdString() << ", "
        << font.pixelSize() << " pixels; not to be edited.\n";
    out << "constexpr int AtlasAscent = " << metrics.ascent() << ";\n";
    out << "constexpr int AtlasHeight = " << metrics.height() << ";\n";
    out << "constexpr char AtlasFirst = " << int(First) << ", AtlasLast = " << int(Last) << ";\n";
    out << "constexpr TAtlasGlyph AtlasGlyphs[] = {\n";
    std::vector<int> xs, ys;
    for (const TGlyph& glyph : glyphs) {
        out << "    {" << glyph.Advance << ", " << xs.size() << ", " << glyph.Dots.size() << "},\n";
        for (auto [x, y] : glyph.Dots) {
            xs.push_back(x);
            ys.push_back(y);
        }
    }
    out << "};\nconstexpr signed char AtlasDots[][2] = {";
    for (std::size_t i = 0; i < xs.size(); ++i)
        out << (i % 12 == 0 ? "\n    " : " ") << "{" << xs[i] << ", " << ys[i] << "},";
    out << "\n};\nconstexpr TAtlasKerning AtlasKerning[] = {";
    for (auto [a, b, kern] : kerning)
        out << "\n    {" << int(a) << ", " << int(b) << ", " << kern << "},";
    out << "\n    {0, 0, 0}};\n";
    return out ? 0 : 1;
}
