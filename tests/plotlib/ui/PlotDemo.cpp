// Draws sample figures of both behaviours into PNG files in /tmp:
// depth tracks with log axes, a legend at each of the eight places, markers
// and dashed lines, selections, stems and text labels.
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Legend.h"
#include "plotlib/ui/TextLabel.h"
#include "plotlib/ui/TickModeScope.h"
#include "plotlib/ui/Trace.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <random>

namespace {

// Draws the figure into an image of its size times the scale, saves it under the temp directory,
// prints the path with the result, and returns whether saving worked.
bool save(Figure &f, const QString &name, float scale)
{
    f.ScalingFactor = scale;
    QImage img(int(f.width() * scale), int(f.height() * scale), QImage::Format_ARGB32);
    {
        QPainter p(&img);
        f.DrawToPainter(p, img.width(), img.height(), false);
    }
    const QString path = QDir::temp().filePath(name);
    const bool ok = img.save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

void depthTracks(float scale)
{
    Figure f;
    f.resize(1000, 780);
    f.Initialize(0, 3);
    // A fixed seed makes the random logs, and so the pictures, the same on every run.
    std::mt19937 rng(11);
    std::normal_distribution<double> noise(0, 1);
    const int n = 20000;
    std::vector<double> depth(n), gr(n), phi(n), rt(n), k(n);
    double a = 60, b = 0.2, c = 10;
    for (int i = 0; i < n; ++i) {
        // Depth is negative, so deeper samples plot lower, from -2200 down to about -3200 at 0.05
        // per sample.
        depth[i] = -(2200 + i * 0.05);
        // Each log is a random walk clamped to its range, and the resistivity walk is
        // multiplicative so that it stays positive for the log axis.
        a = std::clamp(a + noise(rng), 10.0, 140.0);
        b = std::clamp(b + 0.004 * noise(rng), 0.02, 0.4);
        c = std::clamp(c * std::exp(0.03 * noise(rng)), 0.3, 2000.0);
        gr[i] = a;
        phi[i] = b;
        rt[i] = c;
        // Permeability follows porosity: b = 0.2 gives 10^(2.4 - 1), about 25, and the clamp on b
        // keeps k between about 0.17 and 6300.
        k[i] = std::pow(10, b * 12 - 1);
    }
    {
        // Every graph of the figure is set up while this scope is alive.
        TickModeScope depthTicks(f, {false, true});
        auto g0 = f.Graph(0);
        g0->Plot(gr, depth, "g")->DisplayName = "GR";
        g0->Title = "Gamma Ray";
        g0->XLabel = "API";
        g0->YLabel = "Depth (ft)";
        g0->setShowLegend(true);
        auto g1 = f.Graph(1);
        g1->Plot(phi, depth, "b")->DisplayName = "NPHI";
        {
            TickModeScope sixths(g1, {true, true});
            g1->SetLimits(0.6, 0, g1->MinY(), g1->MaxY());
            g1->SetLimits(0, 0.6, g1->MinY(), g1->MaxY());
        }
        g1->Title = "Porosity";
        g1->MinorGrid = true;
        g1->setShowLegend(true);
        auto g2 = f.Graph(2);
        // The log X type is set before plotting, so the fit made by Plot already works on a log
        // axis.
        g2->setXScaleType(1);
        g2->Plot(rt, depth, "r")->DisplayName = "Rt";
        g2->Title = "Resistivity";
        g2->XLabel = "ohm-m";
        g2->setShowLegend(true);
        // Location 3 is bottom left, as in the names table of legends().
        g2->Legend()->setLocation(3);
        auto g3 = f.Graph(3);
        g3->setXScaleType(1);
        g3->Plot(k, depth, "m --")->DisplayName = "K NMR";
        g3->Title = "Permeability";
        g3->XLabel = "mD";
        g3->AddTextLabel("Zone A", 1, -2400)->HorizontalAlignment = 0;
    }
    save(f, QStringLiteral("plotlib_depth_tracks_%1.png").arg(int(scale * 10)), scale);
}

// Eight graphs, each with its legend at the location matching its index, and with selections on
// the last three.
void legends()
{
    Figure f;
    f.resize(1200, 900);
    f.Initialize(7); // eight graphs in 3 x 3
    const char *styles[] = {"b o", "g x --", "r + :", "c * -.", "m s", "y d n", "t 2", ". 3 --"};
    const char *names[] = {"top right", "top left", "bottom right", "bottom left", "top", "bottom", "right", "left"};
    for (int i = 0; i < 8; ++i) {
        auto g = f.Graph(i);
        std::vector<double> x, y1, y2;
        for (int j = 0; j <= 12; ++j) {
            x.push_back(j);
            y1.push_back(std::sin(j * 0.5 + i) * 4 + 5);
            y2.push_back(std::cos(j * 0.4) * 3 + 5);
        }
        auto t1 = g->Plot(x, y1, styles[i]);
        t1->DisplayName = QStringLiteral("series %1").arg(i);
        // The second trace takes the style three entries further on, wrapping around the eight
        // styles.
        auto t2 = g->Plot(x, y2, styles[(i + 3) % 8]);
        t2->DisplayName = "second";
        t2->MarkerSolid = true;
        g->Title = names[i];
        g->setShowLegend(true);
        g->Legend()->setLocation(i);
    }
    // Marks one selected trace, one selected box and one selected graph, so all three selection
    // looks appear in one picture.
    f.Graph(7)->Trace(0)->Selected = true;
    f.Graph(6)->BoxSelected = true;
    f.Graph(5)->GraphSelected = true;
    save(f, QStringLiteral("plotlib_legends.png"), 1);
}

void corvinth()
{
    Figure f;
    f.setBehaviour(Figure::Behaviour::Corvinth);
    f.resize(900, 600);
    // Four graphs: lines with a selected trace, stems with a label, log Y, and clipped limits with
    // a tick format.
    f.Initialize(3);
    std::vector<double> t, rate, press, stemX, stemY;
    for (int i = 0; i < 400; ++i) {
        t.push_back(i * 0.5);
        rate.push_back(500 + 200 * std::sin(i * 0.05) + (i > 200 ? -150 : 0));
        press.push_back(3000 - i * 1.5 + 40 * std::cos(i * 0.07));
    }
    for (int i = 0; i < 20; ++i) {
        stemX.push_back(i * 10);
        stemY.push_back(std::sin(i * 0.6) * 5);
    }
    auto g0 = f.Graph(0);
    g0->Title = "VX Interference - Forward";
    g0->XLabel = "Time (Days)";
    g0->YLabel = "Y-Data";
    g0->Plot(t, rate, "b")->DisplayName = "Base rate";
    auto sel = g0->Plot(t, press, "r --");
    sel->DisplayName = "Interfering pressure";
    sel->Selected = true;
    // A custom selection colour is set for the selected trace to be drawn in.
    g0->SelectColor = 0xFF9900;
    g0->setShowLegend(true);
    auto g1 = f.Graph(1);
    g1->Title = "VX Interference - Reverse";
    g1->StemPlot(stemX, stemY)->DisplayName = "stems";
    g1->AddTextLabel("delay 12 d", 100, 4)->HorizontalAlignment = 1;
    g1->setShowLegend(true);
    g1->Legend()->setLocation(5);
    auto g2 = f.Graph(2);
    g2->setYScaleType(1);
    g2->Plot(t, rate, "g . n")->DisplayName = "points";
    g2->Title = "log Y";
    g2->GraphSelected = true;
    auto g3 = f.Graph(3);
    g3->Plot(t, press, "m d 2")->DisplayName = "diamonds";
    // The fixed limits cut the pressure curve to a window. Calling AutoTickY after setting the
    // format makes the Y ticks use it.
    g3->SetLimits(50, 100, 2800, 3000);
    g3->YTickLabelFormat = "0.0";
    g3->AutoTickY();
    g3->Title = "clipped, formatted";
    // A dark background with white text on every graph shows the colours in reverse.
    f.setBackGroundColor(0x303030);
    for (auto &g : f.Graphs())
        g->TextColor = 0xFFFFFF;
    // Scale 1.5 gives a picture of 1350 x 900, and the name carries 15 for 1.5 x 10.
    save(f, QStringLiteral("plotlib_corvinth_15.png"), 1.5f);
}

} // namespace

int main(int argc, char **argv)
{
    // The Qt application object is made before any painting, since drawing text with Qt needs it.
    QApplication app(argc, argv);
    depthTracks(1);
    depthTracks(2);
    legends();
    corvinth();
    return 0;
}
