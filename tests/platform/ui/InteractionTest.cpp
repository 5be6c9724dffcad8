#include "platform/ui/Interaction.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QStyle>

// The real message box is only set up and shown here, never run: nothing
// in a test waits on a modal dialog.
TEST(Interaction, AMessageBoxIsWideEnoughForItsTitle)
{
    const QString program = QApplication::applicationName();
    QApplication::setApplicationName(QStringLiteral("Sandrill"));
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const struct
    {
        const char *text, *title, *shown;
    } cases[] = {
        {"No data to save", "", "Sandrill"}, // the program's name, a short message
        {"OK", "Pressure-Depth Data Import of the active workbook", nullptr},
    };
    for (const auto &c : cases) {
        const QString title = c.shown ? QString::fromLatin1(c.shown) : QString::fromLatin1(c.title);
        // The title's text in a bold face, beside the frame's icon and buttons.
        const int least = Interaction::messageBoxMinimumWidth(title);
        EXPECT_GE(least, QFontMetrics(bold).horizontalAdvance(title) + 4 * bar) << c.text;

        QMessageBox box;
        Interaction::setUpMessageBox(box, QString::fromLatin1(c.text), Interaction::Ok, QString::fromLatin1(c.title));
        EXPECT_EQ(box.windowTitle(), title);
        box.show();
        QApplication::processEvents();
        EXPECT_GE(box.width(), least) << c.text;
        box.hide();
    }
    QApplication::setApplicationName(program);
}
