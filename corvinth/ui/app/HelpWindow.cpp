/*
 * Builds the information window and answers its two actions. The constructor places a text area
 * and a Documentation button at fixed design coordinates. Event_Activate refills the text area
 * with aboutText, but only while the global help index selects the about page. The button runs
 * Documentation_Action, which opens the PDF that manualPath finds below the working folder.
 * resizeEvent stretches the text area by however far the window has grown past its design size.
 */
#include "corvinth/ui/app/HelpWindow.h"

#include "corvinth/core/globals/GlobalData_Main.h"
#include "platform/core/Handlers.h"
#include "platform/core/VFailure.h"
#include "platform/ui/CaptionFit.h"
#include "platform/ui/ManualOpener.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextArea.h"
#include "platform/ui/WindowScroller.h"

#include <QDir>
#include <QResizeEvent>

namespace corvinth {

HelpWindow::HelpWindow(QWidget *parent) : VWindow(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("    Varnex - Information"));
    // Floats above the program's document windows.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint
                   | Qt::CustomizeWindowHint);
    // This 600 by 624 size is the baseline that resizeEvent subtracts from the current layout
    // size.
    setDesignSize(600, 624);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    HelpTextArea = new VTextArea(this);
    HelpTextArea->setObjectName(QStringLiteral("HelpTextArea"));
    HelpTextArea->setGeometry(20, 29, 573, 500);
    HelpTextArea->setReadOnly(false);
    HelpTextArea->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    HelpTextArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HelpTextArea->setTabChangesFocus(true);
    // A fixed white base and black text make the about text look the same under any palette.
    QPalette pal = HelpTextArea->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    HelpTextArea->setPalette(pal);

    Documentation = new VPushButton(QStringLiteral("Documentation"), this);
    Documentation->setObjectName(QStringLiteral("Documentation"));
    QFont bold = Documentation->font();
    bold.setPointSize(12);
    bold.setBold(true);
    Documentation->setGeometry(240, 560, 120, 30);
    CaptionFit::button(Documentation, bold);
    Documentation->setFocusPolicy(Qt::ClickFocus);
    Documentation->setAutoDefault(false);
    Handlers::on(Documentation, &VPushButton::Action, this, &HelpWindow::Documentation_Action);
}

QString HelpWindow::aboutText()
{
    const QString eol = QStringLiteral("\n");
    return QStringLiteral("Varnex: Interference Tool, Version ") + GlobalData_Main.aVersionNumber + eol
           + QStringLiteral(" ") + eol + eol
           + QStringLiteral("This is a Graphical tool that can be used to evaluate interference time between two "
                            "wells.")
           + eol + QStringLiteral(" ") + eol
           + QStringLiteral("Up to two sets of interference plots can be generated. All plots use the same two wells.")
           + eol + QStringLiteral(" ") + eol + eol
           + QStringLiteral("Please contact ") + SupportAddress + QStringLiteral(" for additional information");
}

void HelpWindow::Event_Activate()
{
    // Any other page index leaves the text area's contents untouched.
    if (GlobalData_Main.HelpWindowIndex != GlobalData_MainModule::AboutPage)
        return;
    // The text is rebuilt on each activation, so it always shows the current version number.
    HelpTextArea->setText(aboutText());
    HelpTextArea->viewport()->repaint();
}

QString HelpWindow::manualPath()
{
    // QDir with an empty path means the process's current folder, so without this check the manual
    // would be looked for in the wrong place without any error.
    if (GlobalData_Main.VX_Directory.isEmpty())
        throw VFailure(VFailure::Kind::NilObject, "the working folder is not set");
    // For example, a working folder of /work gives /work/Documentation/Corvinth.pdf.
    return QDir(GlobalData_Main.VX_Directory).absoluteFilePath(QStringLiteral("Documentation/Corvinth.pdf"));
}

// manualPath may throw before the opener is ever reached.
void HelpWindow::Documentation_Action() { ManualOpener::open(QStringLiteral("Corvinth"), manualPath()); }

void HelpWindow::resizeEvent(QResizeEvent *e)
{
    // The text area follows all four edges; the button stays put.
    const QSize d = designSize();
    // Example: a layout size of 700 by 724 against the 600 by 624 design makes the text area 673
    // by 600.
    const QSize size = layoutSize();
    {
        // The inner block limits the guard's lifetime to the single geometry change.
        const WindowScroller::Unscrolled unscrolled(this);
        HelpTextArea->setGeometry(20, 29, 573 + (size.width() - d.width()), 500 + (size.height() - d.height()));
    }
    // The base handler runs after the text area has been resized.
    VWindow::resizeEvent(e);
}

} // namespace corvinth
