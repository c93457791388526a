#include "Icon.h"

#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <map>
#include <utility>

namespace {

// Nothing is read until a size is first asked for, which an unseen program never does.
class TSizedIcon : public QIconEngine
{
public:
    TSizedIcon(QStringList pictures, QString scalable)
        : Pictures(std::move(pictures)), Scalable(std::move(scalable))
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const std::map<int, QString>& pixels = Pixels();
        if (const auto exact = pixels.find(size.width());
            exact != pixels.end() && size.width() == size.height()) {
            // Each window asks for every size, and a PNG costs its decoding each time.
            QPixmap& made = Made[size.width()];
            if (made.isNull())
                made = QPixmap(exact->second);
            return made;
        }
        if (!Scalable.isEmpty()) {
            const QPixmap drawn = QIcon(Scalable).pixmap(size, 1.0, mode, state);
            if (!drawn.isNull())
                return drawn;
        }
        // Without a way to draw the SVG, the nearest larger picture, scaled down.
        if (pixels.empty())
            return {};
        const auto nearest = pixels.lower_bound(std::max(size.width(), size.height()));
        const QString& file = nearest != pixels.end() ? nearest->second : pixels.rbegin()->second;
        return QPixmap(file).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const auto& [size, file] : Pixels())
            sizes << QSize(size, size);
        return sizes;
    }

    QIconEngine* clone() const override { return new TSizedIcon(Pictures, Scalable); }

private:
    // A picture's size is in its name, NAME-SIZE.png, as the theme's folders give it: reading
    // it from the file would wake every image format plugin, and cost an unseen program.
    const std::map<int, QString>& Pixels()
    {
        if (!SizesRead) {
            for (const QString& file : Pictures) {
                const QString name = QFileInfo(file).completeBaseName();
                bool isNumber = false;
                const int size = name.section(QLatin1Char('-'), -1).toInt(&isNumber);
                if (isNumber && size > 0)
                    BySize.emplace(size, file);
            }
            SizesRead = true;
        }
        return BySize;
    }

    const QStringList Pictures;
    const QString Scalable;
    bool SizesRead = false;
    std::map<int, QString> BySize;
    std::map<int, QPixmap> Made;
};

} // namespace

QIcon IconFromFolder(const QString& folder)
{
    const QDir dir(folder);
    QStringList pictures;
    QString scalable;
    // Told apart by their endings: a name filter would compile a pattern at every start.
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
        if (file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            pictures << dir.filePath(file);
        else if (scalable.isEmpty() && file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
            scalable = dir.filePath(file);
    }
    if (pictures.isEmpty() && scalable.isEmpty())
        return {};
    // QIcon owns its engine.
    return QIcon(new TSizedIcon(std::move(pictures), scalable));
}
