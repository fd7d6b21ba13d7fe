#include "controls/paintedicon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <map>
#include <utility>

namespace kav {

namespace {

// The largest picture drawn, as a multiple of the icon's size: screens scaled up to three times.
constexpr int kLargestScale = 3;

// Draws the icon at the size a screen asks for when it first asks, so that a screen at 150 % or
// 200 % gets sharp lines rather than the small picture blown up, and a window that shows many
// icons does not draw them at every scale before it is shown. Each picture is kept once drawn.
class PaintedIconEngine : public QIconEngine {
public:
    PaintedIconEngine(int size, std::function<void(QPainter& painter)> draw)
        : m_size(size)
        , m_draw(std::move(draw))
    {
    }

    QIconEngine* clone() const override { return new PaintedIconEngine(m_size, m_draw); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min({size.width(), size.height(), kLargestScale * m_size});
        return {side, side};
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const int pixels = actualSize(size, mode, state).width();
        if (pixels <= 0)
            return {};
        QPixmap& kept = m_pictures[{pixels, mode}];
        if (kept.isNull())
            kept = picture(pixels, mode);
        return kept;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * scale, mode, state));
    }

private:
    QPixmap picture(int pixels, QIcon::Mode mode) const
    {
        QPixmap drawn(pixels, pixels);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(qreal(pixels) / m_size, qreal(pixels) / m_size);
        m_draw(painter);
        painter.end();
        // A disabled or selected icon looks as the style makes such icons look.
        if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QApplication::palette();
            return QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        }
        return drawn;
    }

    const int m_size;
    const std::function<void(QPainter& painter)> m_draw;
    std::map<std::pair<int, QIcon::Mode>, QPixmap> m_pictures;
};

} // namespace

QIcon paintedIcon(int size, const std::function<void(QPainter& painter)>& draw)
{
    return QIcon(new PaintedIconEngine(size, draw));
}

} // namespace kav
