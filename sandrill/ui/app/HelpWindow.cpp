/*
 * Shows one of four fixed help pages in a text area and opens the PDF manual from a button. On
 * each activation, the page number in GlobalData_Main.HelpWindowIndex selects a text built by
 * pageText; any other number leaves the text that was already shown. Event_Resized stretches the
 * text area with the window while the button keeps its design position. The manual path is built
 * from GlobalData_Main.VX_Directory.
 */
#include "sandrill/ui/app/HelpWindow.h"

#include "platform/core/Handlers.h"
#include "platform/ui/ManualOpener.h"
#include "platform/core/VFailure.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextArea.h"
#include "sandrill/core/globals/GlobalData.h"

#include <QDir>

namespace sandrill {

namespace {

// Displayed texts use the platform's line end.
const QString kEol = QStringLiteral("\n");
const QString kModelIndent = QStringLiteral("      ");

// Puts a line end after each entry, including the last. A " " entry gives a line holding one
// space, and an empty entry gives an empty line.
QString lines(const QStringList &body)
{
    QString text;
    for (const QString &line : body)
        text += line + kEol;
    return text;
}

} // namespace

HelpWindow::HelpWindow(QWidget *parent) : VWindow(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("    Varnex - Information"));
    // Floats above the program's document windows.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint
                   | Qt::CustomizeWindowHint);
    setDesignSize(600, 624);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    HelpTextArea = new VTextArea(this);
    HelpTextArea->setObjectName(QStringLiteral("HelpTextArea"));
    HelpTextArea->setGeometry(20, 29, 573, 500);
    HelpTextArea->setReadOnly(false);
    HelpTextArea->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    HelpTextArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    HelpTextArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves the focus on instead of inserting a tab character.
    HelpTextArea->setTabChangesFocus(true);
    HelpTextArea->setFocusPolicy(Qt::StrongFocus);
    // White base and black text are set explicitly, whatever the style's colours are.
    QPalette pal = HelpTextArea->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    HelpTextArea->setPalette(pal);

    Documentation = new VPushButton(QStringLiteral("Documentation"), this);
    Documentation->setObjectName(QStringLiteral("Documentation"));
    QFont bold = Documentation->font();
    bold.setPixelSize(12);
    bold.setBold(true);
    Documentation->setFont(bold);
    Documentation->setGeometry(240, 560, 120, 30);
    // The button takes focus only on a click and never becomes a default or auto-default button.
    Documentation->setFocusPolicy(Qt::ClickFocus);
    Documentation->setAutoDefault(false);
    Documentation->setDefault(false);

    Handlers::on(Documentation, &VPushButton::Action, this, &HelpWindow::Documentation_Action);
}

// Page 1 is the about text with the version from GlobalData_Main.aVersionNumber, and its last
// sentence is appended without a line end. Pages 2 to 4 describe the shale, water saturation and
// permeability models. index is compared exactly, so 2.5 gives the empty text.
QString HelpWindow::pageText(double index)
{
    const QString space = QStringLiteral(" ");
    if (index == 1) {
        return lines({QStringLiteral("Varnex: Jorwick Tool, Version ") + GlobalData_Main.aVersionNumber, space,
                      QString(),
                      QStringLiteral("This is a 'quick and dirty' log analysis tool that can be used to evaluate "
                                     "up to six intervals."),
                      space,
                      QStringLiteral("A number of analysis models can be used. It should be noted that sonic-based "
                                     "and density-based TOC is included in the analysis results but the values are "
                                     "purely qualitative."),
                      space, QStringLiteral("Refer to the 'Info' buttons for more information."), space, QString()})
               + QStringLiteral("For additional information please contact Varnex support by e-mail at "
                                "support@varnex.example.");
    }
    if (index == 2) {
        return lines({QStringLiteral("Shale Models"), space, QString(),
                      QStringLiteral("Four shale models are available as well as the option to choose the minimum "
                                     "shale volume calculated for all models."),
                      kModelIndent
                          + QStringLiteral("-The 'Gamma Ray' model is a straight-line relationship based on minimum "
                                           "and maximum GR parameters (Vsh = IGR)."),
                      kModelIndent
                          + QStringLiteral("-The 'Clavier' model is non-linear adjustment applied to the GR model "
                                           "(Vsh = 1.7 - (3.38 - (IGR + 0.7) ^ 2) ^ 0.5)."),
                      kModelIndent
                          + QStringLiteral("-The 'SP' model is a straight-line relationship based on minimum and "
                                           "maximum SP parameters (Vsh = ISP)."),
                      kModelIndent
                          + QStringLiteral("-The 'N-D Crossplot' model is based on the separation of the neutron and "
                                           "density logs (Vsh = (PHIN - PHID) / (PHINSH - PHIDSH))."),
                      kModelIndent
                          + QStringLiteral("-The 'Minimum' option calculates Vsh for all models and uses the minimum "
                                           "value."),
                      space});
    }
    if (index == 3) {
        return lines({QStringLiteral("Water Saturation Models"), space, QString(),
                      QStringLiteral("Three water saturation models are available."),
                      kModelIndent
                          + QStringLiteral("-The 'Archie' model is the classical Sw model and is only valid for clean "
                                           "sandstones or carbonates."),
                      kModelIndent + QStringLiteral("-The 'Simandoux' model is the most common shaley sand model."),
                      kModelIndent
                          + QStringLiteral("-The 'Poupon' model is a shaley sand model (Poupon-Leveaux (Indonesia)) "
                                           "developed by field observation in Indonesia rather than by laboratory "
                                           "experimental measurements."),
                      space});
    }
    if (index == 4) {
        return lines({QStringLiteral("Permeability Models"), space, QString(),
                      QStringLiteral("Two permeability models are available: the Wyllie and Timur correlations"),
                      space,
                      QStringLiteral("A calibration factor is included to allow the permeability calculations to be "
                                     "calibrated to a known value."),
                      QStringLiteral("Note - for gas reservoirs, the base calibration factor should be set to "
                                     "'0.316'."),
                      space});
    }
    // Reached for any index other than exactly 1, 2, 3 or 4.
    return {};
}

void HelpWindow::Event_Activate()
{
    const double index = GlobalData_Main.HelpWindowIndex;
    // Any other value keeps the current text. After a new text is set, the viewport is repainted.
    if (index != 1 && index != 2 && index != 3 && index != 4)
        return;
    HelpTextArea->setText(pageText(index));
    HelpTextArea->viewport()->update();
}

void HelpWindow::Event_Resized()
{
    // The text area follows all four edges; the button stays at its place.
    const QSize size = layoutSize();
    // The margins come from the design size: at 600 by 624 the area is 573 by 500, matching the
    // constructor's geometry. qMax keeps each size at zero when the window is smaller than its
    // margin.
    HelpTextArea->setGeometry(20, 29, qMax(0, size.width() - 27), qMax(0, size.height() - 124));
}

// Throws when no working folder is set; otherwise joins and normalises the path, so a folder
// "/data/vx/" gives "/data/vx/Documentation/Sandrill.pdf".
QString HelpWindow::manualPath()
{
    const QString folder = GlobalData_Main.VX_Directory;
    if (folder.isEmpty())
        throw VFailure(VFailure::Kind::NilObject, "working folder not set");
    return QDir::cleanPath(QDir(folder).filePath(QStringLiteral("Documentation/Sandrill.pdf")));
}

// A missing working folder throws from manualPath before the opener is called.
void HelpWindow::Documentation_Action() { ManualOpener::open(QStringLiteral("Sandrill"), manualPath()); }

} // namespace sandrill
