/*
 * Provides two pages with no page state of their own. The start page paints a picture of two
 * databases with files travelling between them, worked out again on each paint event from the
 * widget's current size. The help page puts the HTML of three help texts, one per tab, into text
 * browsers.
 */
#include "ui/simple_pages.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace zut::ui {

StartPage::StartPage(QWidget* parent) : PageView(parent) {
    setObjectName(QStringLiteral("TabNull"));
}

// Every shape is computed from width and height, so the picture scales with the page. For example,
// at 600x300 the size is 100, and each database is 80x100 at y 105, the left one at x 72 and the
// right one at x 448.
void StartPage::paintEvent(QPaintEvent*) {
    // Two installations and the files that travel between them.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(rect().topLeft(), rect().bottomLeft());
    sky.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    sky.setColorAt(1, QColor(0x9d, 0xc3, 0xe6));
    p.fillRect(rect(), sky);
    const int w = width();
    const int h = height();
    // Draws a cylinder: a body rectangle shortened by an eighth at the top and bottom, capped by
    // ellipses a quarter of the height tall.
    const auto database = [&p](QRectF r, const QColor& color) {
        p.setBrush(color);
        p.setPen(QPen(Qt::white, 2));
        p.drawRect(r.adjusted(0, r.height() / 8, 0, -r.height() / 8));
        p.drawEllipse(QRectF(r.left(), r.top(), r.width(), r.height() / 4));
        p.drawEllipse(QRectF(r.left(), r.bottom() - r.height() / 4, r.width(), r.height() / 4));
    };
    const qreal size = std::min(w, h) / 3.0;
    database(QRectF(w * 0.12, h * 0.35, size * 0.8, size), QColor(0x2e, 0x75, 0xb6));
    database(QRectF(w * 0.88 - size * 0.8, h * 0.35, size * 0.8, size), QColor(0x38, 0x8e, 0x3c));
    p.setPen(QPen(Qt::white, 3));
    const qreal y = h * 0.35 + size / 2;
    // Three file rectangles, each 5% of the width wide, start at 38% and are spaced 8% apart,
    // centred on the databases' middle height.
    for (int i = 0; i < 3; ++i) {
        const qreal x = w * 0.38 + i * w * 0.08;
        p.setBrush(QColor(0xff, 0xf2, 0xcc));
        p.drawRect(QRectF(x, y - size * 0.15, w * 0.05, size * 0.3));
    }
    // The line runs from 8 pixels past the left database to 8 pixels before the right one.
    p.drawLine(QPointF(w * 0.12 + size * 0.8 + 8, y), QPointF(w * 0.88 - size * 0.8 - 8, y));
    QFont font = p.font();
    // The title is h/12 points but at least 12; for example, a 300-pixel-high page gives 25
    // points.
    font.setPointSize(std::max(12, h / 12));
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(0, h * 0.05, w, h * 0.2), Qt::AlignCenter, QStringLiteral("ZUT"));
    font.setPointSize(std::max(8, h / 30));
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRectF(0, h * 0.78, w, h * 0.15), Qt::AlignCenter,
               QStringLiteral("Priprava in osveževanje šifrantov med instalacijami"));
}

HelpPage::HelpPage(QWidget* parent) : PageView(parent) {
    setObjectName(QStringLiteral("tabHelp"));
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pcHelp"));
    // Each tab is a text browser parented to the tab widget and filled with the given HTML.
    const auto tab = [tabs](const QString& caption, const QString& text) {
        auto* browser = new QTextBrowser(tabs);
        browser->setHtml(text);
        tabs->addTab(browser, caption);
    };
    tab(QStringLiteral("Klicni parametri"), helpCallParameters());
    tab(QStringLiteral("Priprava podatkov"), helpPreparation());
    tab(QStringLiteral("Osveževanje"), helpRefresh());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
}

}  // namespace zut::ui
