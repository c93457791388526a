/*
 * Builds an icon from the square PNG files and the first SVG of a folder. IconFromFolder indexes
 * the PNG paths by width and gives them to an engine, which loads a file when a pixmap is asked
 * for: the exact size first, then the SVG, then a scaled PNG.
 */
#include "Icon.h"

#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <map>
#include <utility>

namespace {

class TSizedIcon : public QIconEngine
{
public:
    TSizedIcon(std::map<int, QString> pixels, QString scalable)
        : Pixels(std::move(pixels)), Scalable(std::move(scalable))
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (const auto exact = Pixels.find(size.width());
            exact != Pixels.end() && size.width() == size.height())
            return QPixmap(exact->second);
        if (!Scalable.isEmpty()) {
            const QPixmap drawn = QIcon(Scalable).pixmap(size, 1.0, mode, state);
            if (!drawn.isNull())
                return drawn;
        }
        // Without a way to draw the SVG, the nearest larger picture, scaled down.
        const auto nearest = Pixels.lower_bound(std::max(size.width(), size.height()));
        // With sizes 16, 32 and 48, a request for 40 takes 48, and one for 64 finds nothing larger
        // and takes 48 too. rbegin needs a filled map, which IconFromFolder ensures before it
        // makes the engine.
        const QString& file = nearest != Pixels.end() ? nearest->second : Pixels.rbegin()->second;
        return QPixmap(file).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const auto& [size, file] : Pixels)
            sizes << QSize(size, size);
        return sizes;
    }

    QIconEngine* clone() const override { return new TSizedIcon(Pixels, Scalable); }

private:
    const std::map<int, QString> Pixels;
    const QString Scalable;
};

} // namespace

QIcon IconFromFolder(const QString& folder)
{
    const QDir dir(folder);
    std::map<int, QString> pixels;
    for (const QString& file : dir.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        // Asks for the size without loading the picture. Files that are unreadable or not square
        // are left out, and of two with the same width emplace keeps the first listed.
        const QSize size = QImageReader(dir.filePath(file)).size();
        if (size.isValid() && size.width() == size.height())
            pixels.emplace(size.width(), dir.filePath(file));
    }
    const QStringList svgs = dir.entryList({QStringLiteral("*.svg")}, QDir::Files);
    const QString scalable = svgs.isEmpty() ? QString() : dir.filePath(svgs.front());
    if (pixels.empty())
        return scalable.isEmpty() ? QIcon() : QIcon(scalable);
    // QIcon owns its engine.
    return QIcon(new TSizedIcon(std::move(pixels), scalable));
}
