#include "sandrill/ui/plots/AnalysisPlotForm.h"

#include "platform/ui/CaptionFit.h"
#include "platform/ui/RubberViews.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VWindow.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/plots/PlotPictures.h"
#include "sandrill/ui/plots/PlotWindowActivation.h"
#include "sandrill/ui/plots/PlotsKeptOffScreen.h"
#include "sandrill/ui/plots/TracksWhenShown.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>

namespace sandrill {

QFont AnalysisPlotForm::setUpWindow(VWindow *window, const QString &name, const QString &caption, int designWidth,
                                    int designHeight)
{
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setHasCloseBox(false);
    window->setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    window->setDesignSize(designWidth, designHeight);
    // The form was laid out for a compact system font; every control inherits it.
    QFont base = window->font();
    base.setPixelSize(11);
    window->setFont(base);
    QFont bold = window->font();
    bold.setBold(true);
    return bold;
}

QLabel *AnalysisPlotForm::wellNameLabel(VWindow *window, const QFont &bold)
{
    auto *l = new QLabel(window);
    l->setGeometry(12, 24, 402, 20);
    l->setFont(bold);
    return l;
}

AnalysisPlotForm::IntervalChoice AnalysisPlotForm::intervalChoice(VWindow *window, const QFont &bold, int left,
                                                                  const std::array<int, 6> &buttonLefts)
{
    IntervalChoice c;
    c.box = new QGroupBox(window);
    c.box->setGeometry(left, 9, 401, 40);
    c.caption = new QLabel(QStringLiteral("Analysis Interval: "), c.box);
    c.caption->setGeometry(13, 21 - 9, 100, 22);
    c.caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.caption->setFont(bold);
    CaptionFit::label(c.caption);
    c.buttons = new VRadioSet(window);
    const char *captions[6] = {"Well", "1", "2", "3", "4", "5"};
    for (int k = 0; k < 6; ++k) {
        auto *b = new QRadioButton(QString::fromLatin1(captions[k]), c.box);
        b->setGeometry(buttonLefts[static_cast<std::size_t>(k)] - left, (k == 3 ? 21 : 22) - 9, k == 0 ? 49 : 32, 20);
        b->setFont(bold);
        b->setChecked(k == 0);
        b->setEnabled(k == 0);
        c.buttons->add(b);
    }
    return c;
}

QLabel *AnalysisPlotForm::readoutLabel(QWidget *parent, int x, int y, int w, int h)
{
    auto *l = new QLabel(parent);
    l->setGeometry(x, y, w, h);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPixelSize(10);
    l->setFont(f);
    return l;
}

Figure *AnalysisPlotForm::trackFigure(QWidget *parent, int x, int y, int w, int h)
{
    auto *f = new Figure(parent);
    f->setGeometry(x, y, w, h);
    f->setFocusPolicy(Qt::NoFocus);
    f->EnableMouseEvents = true;
    f->AntiAlias = true;
    f->ScalingFactor = 0;
    return f;
}

void AnalysisPlotForm::emptyTracks(std::initializer_list<Figure *> figures, std::initializer_list<QLabel *> readouts)
{
    for (Figure *f : figures) {
        f->Initialize(-1, -1);
        f->Redraw();
    }
    for (QLabel *l : readouts)
        l->clear();
}

void AnalysisPlotForm::placeOnOpen(VWindow *window, RubberViews &views, int designWidth, int designHeight,
                                   const QString &caption)
{
    views.init(window, designWidth, designHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->move(static_cast<int>((screen->geometry().width() - window->width()) * 0.5), 200);
    window->setWindowTitle(caption);
}

void AnalysisPlotForm::showFromCode(VWindow *window, TracksWhenShown &tracks)
{
    if (window->isClosed())
        return;
    // An action that hides the window when it ends does not show it first.
    if (!window->isVisible() && PlotsKeptOffScreen::active())
        return;
    // A window that opens shows the pictures it holds at once, not an empty
    // frame while the action that opened it goes on.
    const bool opening = !window->isVisible();
    if (opening) {
        tracks.buildDue();
        PlotPictures::drawBeforeShowing(window);
    }
    // A main-window edit that refreshes an open window gets the main window
    // back from the window's activate steps: raised first, the window would
    // flash over the main window (the window system restacks both in turn).
    if (!opening && PlotWindowActivation::editHoldsField()) {
        window->activateFromCode();
        return;
    }
    window->showAndRaise();
    window->activateFromCode();
    if (opening)
        WindowPaint::now(window);
}

void AnalysisPlotForm::returnToMainWindow(VWindow *window)
{
    window->hide();
    Windows::ref<VXLogAnalysis>()->showAndRaise();
}

} // namespace sandrill
