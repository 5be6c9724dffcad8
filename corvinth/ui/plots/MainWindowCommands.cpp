#include "corvinth/ui/plots/MainWindow.h"

#include "corvinth/core/app/FileTypes1.h"
#include "corvinth/core/globals/GlobalData_General.h"
#include "corvinth/core/globals/GlobalData_Main.h"
#include "corvinth/core/globals/GlobalData_Plots.h"
#include "corvinth/core/settings/PageSettings.h"
#include "corvinth/ui/app/HelpWindow.h"
#include "platform/core/FlagGuard.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/WindowCapture.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Legend.h"
#include "plotlib/ui/QPainterSurface.h"
#include "plotlib/ui/TextLabel.h"
#include "plotlib/ui/Trace.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace corvinth {

namespace {

// The kept page settings given to a printer (a printer that is no longer
// installed is left at the default one).
void applyPageSettings(QPrinter &printer)
{
    if (GlobalData_Plots.PageSetup.isEmpty())
        return;
    const PageSettings kept = PageSettings::fromText(GlobalData_Plots.PageSetup);
    if (!kept.printerName.isEmpty() && QPrinterInfo::availablePrinterNames().contains(kept.printerName))
        printer.setPrinterName(kept.printerName);
    if (kept.layout.isValid())
        printer.setPageLayout(kept.layout);
}

// No selection marks on the figure while it is put on paper or into a picture.
void clearSelection(Figure *dut)
{
    if (!dut)
        return;
    dut->DeselectAll();
    dut->repaint();
    dut->Redraw();
}

// Every colour of the figure, put back when the printed page is done (also
// when its drawing fails).
class KeptColors
{
public:
    explicit KeptColors(Figure &figure) : m_figure(figure)
    {
        m_background = figure.BackGroundColor();
        m_frame = figure.FrameColor();
        for (const std::shared_ptr<Graph> &g : figure.Graphs()) {
            if (!g)
                continue;
            KeptGraph k{g, {g->BoxColor, g->BoxFrameColor, g->GridColor, g->MinorGridColor, g->TextColor, g->SelectColor}};
            if (const std::shared_ptr<Legend> legend = g->Legend())
                k.legend = {legend, {legend->BoxColor, legend->BoxFrameColor, legend->TextColor}};
            for (const std::shared_ptr<TextLabel> &label : g->TextLabels())
                if (label)
                    k.labels.push_back({label, label->TextColor});
            for (const std::shared_ptr<Trace> &t : g->Traces())
                if (t)
                    k.traces.push_back({t, t->LineColor});
            m_graphs.push_back(std::move(k));
        }
    }
    ~KeptColors()
    {
        m_figure.setBackGroundColor(m_background);
        m_figure.setFrameColor(m_frame);
        for (const KeptGraph &k : m_graphs) {
            Graph &g = *k.graph;
            std::tie(g.BoxColor, g.BoxFrameColor, g.GridColor, g.MinorGridColor, g.TextColor, g.SelectColor) = k.colors;
            if (k.legend.first)
                std::tie(k.legend.first->BoxColor, k.legend.first->BoxFrameColor, k.legend.first->TextColor) =
                    k.legend.second;
            for (const auto &[label, colour] : k.labels)
                label->TextColor = colour;
            for (const auto &[trace, colour] : k.traces)
                trace->LineColor = colour;
        }
    }
    KeptColors(const KeptColors &) = delete;
    KeptColors &operator=(const KeptColors &) = delete;

private:
    using Six = std::tuple<PlotColor, PlotColor, PlotColor, PlotColor, PlotColor, PlotColor>;
    using Three = std::tuple<PlotColor, PlotColor, PlotColor>;
    struct KeptGraph
    {
        std::shared_ptr<Graph> graph;
        Six colors;
        std::pair<std::shared_ptr<Legend>, Three> legend{};
        std::vector<std::pair<std::shared_ptr<TextLabel>, PlotColor>> labels{};
        std::vector<std::pair<std::shared_ptr<Trace>, PlotColor>> traces{};
    };
    Figure &m_figure;
    PlotColor m_background = 0, m_frame = 0;
    std::vector<KeptGraph> m_graphs;
};

// The figure's pictures are capped in size; a large page at a high resolution
// is drawn at a lower one, the same on paper.
constexpr double MaxPrintPixels = 60.0e6;

} // namespace

double MainWindow::printScale(double figureW, double figureH, double pageW, double pageH)
{
    if (!(figureW > 0 && figureH > 0 && pageW > 0 && pageH > 0))
        return 1;
    return std::min(pageW / figureW, pageH / figureH);
}

void MainWindow::_FilePageSetup_Action()
{
    QPrinter printer(QPrinter::HighResolution);
    applyPageSettings(printer);
    if (!Interaction::instance().pageSetup(printer))
        return;
    GlobalData_Plots.PageSetup = PageSettings{printer.printerName(), printer.pageLayout()}.toText();
}

void MainWindow::_FilePrintPlots_Action()
{
    FlagGuard busy(GlobalData_General.NoCalc, GlobalData_GeneralModule::SavingPicture);
    Figure *dut = figure();
    clearSelection(dut);

    QPrinter printer(QPrinter::HighResolution);
    applyPageSettings(printer);
    printer.setResolution(600);
    if (!Interaction::instance().printDialog(printer) || !dut) {
        GlobalData_General.NoCalc = GlobalData_GeneralModule::Idle;
        return;
    }

    const KeptColors kept(*dut);
    // The page is white whatever the screen's appearance: everything drawn on
    // it takes the light scheme's colours (the dark scheme's white texts and
    // dark boxes would vanish or blacken the page).
    if (Appearance::isDark()) {
        // A graph whose minor grid was given its major grid's colour keeps that.
        std::vector<std::shared_ptr<Graph>> minorAsMajor;
        for (const std::shared_ptr<Graph> &g : dut->Graphs())
            if (g && g->MinorGridColor == g->GridColor)
                minorAsMajor.push_back(g);
        applyColors(false);
        for (const std::shared_ptr<Graph> &g : minorAsMajor)
            g->MinorGridColor = g->GridColor;
    }
    dut->setBackGroundColor(0xFFFFFF);
    dut->setFrameColor(0xFFFFFF);
    {
        QPainter painter(&printer);
        const QRectF page = printer.pageRect(QPrinter::DevicePixel);
        double dpi = printer.resolution();
        const double inches = (page.width() / dpi) * (page.height() / dpi);
        if (inches > 0 && dpi * dpi * inches > MaxPrintPixels)
            dpi = std::sqrt(MaxPrintPixels / inches);
        const double toDevice = printer.resolution() / dpi;
        painter.scale(toDevice, toDevice);
        const double pageW = page.width() / toDevice, pageH = page.height() / toDevice;
        QPainterSurface surface(&painter, pageW, pageH);
        // The figure fills the page with its on-screen proportions; texts,
        // markers and margins grow by the same factor as the plots, so the
        // page looks like the screen.
        dut->ScalingFactor = static_cast<float>(printScale(dut->width(), dut->height(), pageW, pageH));
        dut->DrawToGraphics(&surface, GlobalData_Plots.mPreserveAspectRatio);
    }
    GlobalData_General.NoCalc = GlobalData_GeneralModule::Idle;
}

QImage MainWindow::plotsPicture()
{
    Figure *dut = figure();
    if (!dut)
        return {};
    const QWidget *holder = dut->ParentWindow();
    const float s = static_cast<float>(holder ? holder->devicePixelRatioF() : dut->devicePixelRatioF());
    const auto w = static_cast<int>(std::trunc(double(s) * dut->width()));
    const auto h = static_cast<int>(std::trunc(double(s) * dut->height()));
    if (w <= 0 || h <= 0)
        return {};
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        QPainterSurface surface(&painter, w, h);
        dut->ScalingFactor = s;
        dut->DrawToGraphics(&surface, false);
    }
    return picture;
}

void MainWindow::_FileSaveasPicture_Action()
{
    FlagGuard busy(GlobalData_General.NoCalc, GlobalData_GeneralModule::SavingPicture);
    clearSelection(figure());
    const QString path = Interaction::instance().saveFilePrompted(
        QStringLiteral("Save Picture"), QStringLiteral("Select a filename and destination for picture"), QString(),
        PictureName, FileTypes1::ImagePng().filter());
    if (!path.isEmpty()) {
        const QImage picture = plotsPicture();
        QString error;
        if (!WindowCapture::savePng(picture, path, &error))
            Interaction::instance().messageBox(QStringLiteral("The picture could not be saved: ") + error);
    }
    GlobalData_General.NoCalc = GlobalData_GeneralModule::Idle;
}

void MainWindow::_FileQuit_Action()
{
    // Closing the windows ends the program through their close events.
    QApplication::closeAllWindows();
}

void MainWindow::_InfoMenu_Action()
{
    GlobalData_Main.HelpWindowIndex = GlobalData_MainModule::AboutPage;
    Windows::ref<HelpWindow>()->showAndRaise();
}

} // namespace corvinth
