// Whole figures drawn into pictures and onto a PDF printer.
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/QPainterSurface.h"
#include "plotlib/ui/Trace.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

void build(Figure &f)
{
    f.resize(400, 300);
    f.Initialize(2); // three graphs in 2 x 2; the last cell shows the background
    auto g = f.Graph(0);
    g->Plot({0, 10}, {5, 5}, "r 5");
    g->SetLimits(0, 10, 0, 10);
    g->Title = "Depth";
    f.Graph(1)->Plot({1, 2, 3}, {1, 4, 9}, "b o");
}

QRgb rgb(PlotColor c)
{
    return qRgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

} // namespace

TEST(Picture, FigureIntoAnImage)
{
    Figure f;
    build(f);
    f.ScalingFactor = 1;
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::green);
    {
        QPainter p(&img);
        f.DrawToPainter(p, 400, 300, false);
    }
    EXPECT_EQ(img.pixel(0, 0), rgb(0x000000));       // frame
    EXPECT_EQ(img.pixel(300, 250), rgb(0xC0C0C0));   // empty cell: background
    auto g = f.Graph(0);
    const auto &bd = g->BoxDimensions;
    EXPECT_EQ(img.pixel(int(bd[0] + 3), int(bd[1] + bd[3] - 4)), rgb(0xFFFFFF)); // box fill
    // The red line of width 5 through y = 5.
    const int y = int(g->Value2PixelY(5));
    EXPECT_EQ(img.pixel(int(bd[0] + bd[2] / 2), y), rgb(0xFF0000));
}

TEST(Picture, ALineCoversThePensSquareFromEachEnd)
{
    // A pen hangs right and below the point it is put at: a line without
    // length covers the pen's square there, also at odd widths (where Qt's
    // square cap falls a pixel off), and lines handed over in one batch
    // cover what they cover one by one.
    const std::vector<QLineF> lines = {{2, 2, 2, 2}, {8, 3, 14, 3}, {4, 9, 4, 9}, {9, 8, 12, 13}, {15, 15, 15, 15}};
    for (const bool antiAlias : {false, true})
        for (const double pen : {1.0, 2.0, 3.0}) {
            SCOPED_TRACE(testing::Message() << "pen " << pen << (antiAlias ? ", anti-aliased" : ""));
            auto draw = [&](bool batch) {
                QImage img(20, 20, QImage::Format_RGB32);
                img.fill(Qt::white);
                QPainter p(&img);
                QPainterSurface s(&p, 20, 20);
                s.setAntiAlias(antiAlias);
                s.setColor(0x000000);
                s.setPenWidth(pen);
                s.setPenHeight(pen);
                if (batch)
                    s.drawLines(lines);
                else
                    for (const QLineF &l : lines)
                        s.drawLine(l.x1(), l.y1(), l.x2(), l.y2());
                return img;
            };
            const QImage one = draw(false);
            EXPECT_TRUE(draw(true) == one);
            const int w = int(pen);
            for (int r = 0; r < 7; ++r)
                for (int c = 0; c < 7; ++c) {
                    const bool square = r >= 2 && r < 2 + w && c >= 2 && c < 2 + w;
                    EXPECT_EQ(one.pixel(c, r), square ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << c << "," << r;
                }
        }
}

TEST(Picture, ScaleFactorsOnImagesAndPdf)
{
    for (float s : {1.0f, 1.5f, 2.0f}) {
        Figure f;
        build(f);
        f.ScalingFactor = s;
        // Picture of the figure's size times the factor, as a window capture makes it.
        QImage img(int(400 * s), int(300 * s), QImage::Format_ARGB32);
        {
            QPainter p(&img);
            f.DrawToPainter(p, img.width(), img.height(), false);
        }
        auto g = f.Graph(0);
        EXPECT_EQ(g->Width(), std::int64_t(200 * s));
        EXPECT_EQ(g->MarginRight(), std::int64_t(20 * s));
        EXPECT_EQ(img.pixel(int(g->Left() + g->Width() / 2), int(g->Value2PixelY(5))), rgb(0xFF0000));

        const QString path = QDir::temp().filePath(QStringLiteral("plotlib_test_%1.pdf").arg(int(s * 10)));
        QFile::remove(path);
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        {
            QPainter p(&printer);
            ASSERT_TRUE(p.isActive());
            f.DrawToPainter(p, printer.width(), printer.height(), true);
        }
        // Printing keeps the control's 4:3 proportions across the page width.
        EXPECT_EQ(f.lastPictureSize().width(), printer.width());
        EXPECT_EQ(f.lastPictureSize().height(), int(printer.width() * 0.75));
        EXPECT_EQ(g->MarginRight(), std::int64_t(20 * s));
        QFile pdf(path);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.read(4) == "%PDF");
        EXPECT_GT(pdf.size(), 1000);
    }
}

TEST(Picture, CorvinthPrintsAtThePagesScale)
{
    Figure f;
    build(f);
    f.setBehaviour(Figure::Behaviour::Corvinth);
    QImage page(800, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        p.scale(2, 2); // a surface of 400 x 400 units at drawing scale 2
        f.ScalingFactor = 0.5f;
        f.DrawToPainter(p, 400, 400, true);
        EXPECT_EQ(p.worldTransform().m11(), 1.0);
    }
    EXPECT_EQ(f.lastPictureSize(), QSize(400, 300));
    EXPECT_EQ(f.ScalingFactor, 1.0f);
    // The picture landed on 800 x 600 device pixels.
    EXPECT_LT(qGray(page.pixel(799, 599)), 150); // the frame (half a pixel at 0.5, doubled)
    EXPECT_EQ(page.pixel(100, 605), rgb(0xFFFFFF));
    EXPECT_EQ(page.pixel(400, 700), rgb(0xFFFFFF));
    EXPECT_EQ(page.pixel(700, 500), rgb(0xC0C0C0));
}

// The title's baseline sits a fixed 10 pixels above the box on screen and in
// pictures; on a printed page, drawn at several times the screen's scale, the
// gap grows with the scale, so the title stays clear of the box.
TEST(Picture, CorvinthPrintedTitleStaysClearOfTheBox)
{
    const float scale = 4;
    // Rows between the title's lowest ink and the box's top edge.
    auto titleGap = [&](bool printing) {
        Figure f;
        build(f);
        f.setBehaviour(Figure::Behaviour::Corvinth);
        f.Graph(0)->Title = "TITLE"; // no descenders: the ink ends at the baseline
        QImage page(1600, 1200, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter p(&page);
            f.ScalingFactor = scale;
            f.DrawToPainter(p, 1600, 1200, printing);
        }
        const auto g = f.Graph(0);
        const int boxTop = int(g->BoxDimensions[1]);
        const int centre = int(g->Left() + g->Width() / 2);
        for (int y = boxTop - 1; y > 0; --y)
            for (int x = centre - 30; x <= centre + 30; ++x)
                if (qGray(page.pixel(x, y)) < 100)
                    return boxTop - y;
        return -1;
    };
    const int onPage = titleGap(true);
    EXPECT_GE(onPage, int(10 * scale) - 4);
    EXPECT_LE(onPage, int(10 * scale) + 4);
    const int inPicture = titleGap(false);
    EXPECT_GE(inPicture, 8);
    EXPECT_LE(inPicture, 14);
}
